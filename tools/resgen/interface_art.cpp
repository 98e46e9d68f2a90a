// Words, buttons, panels, logos, the match background and the announcement
// box.

#include "interface_makers.h"
#include "modules.h"

namespace resgen {

void MakeInterfaceArt() {
  ui::MakeMatchBackground();
  ui::MakeMessageBox();
  ui::MakeOptionsScreen();
  ui::MakeGameTypes();
  ui::MakeBracket();
  ui::MakePlayerDialog();
  ui::MakeSkills();
  ui::MakeTitleLogo();
  ui::MakePopupWords();
  ui::MakePublisherLogo();
  ui::MakeRoundButtons();
  ui::MakeChangeButton();
  ui::MakeArrows();
}

}  // namespace resgen
