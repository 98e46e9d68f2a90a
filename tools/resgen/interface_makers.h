#pragma once
// The makers of the interface pictures, one per picture or family; run in
// order by MakeInterfaceArt.

namespace resgen {
namespace ui {

void MakeMatchBackground();   // general/dartboardbg.png
void MakeMessageBox();        // general/message.png
void MakeOptionsScreen();     // English/gameoptions.png
void MakeGameTypes();         // English/gametypes.png
void MakeBracket();           // English/tournament.png
void MakePlayerDialog();      // English/playeroptions.png
void MakeSkills();            // English/skills.png
void MakeTitleLogo();         // English/title.png
void MakeRoundButtons();      // play, cancel, continue, ok, icon-title-play, icon-title-exit
void MakeChangeButton();      // English/button-change.png
void MakeArrows();            // general/button-*-left/right.png
void MakePopupWords();        // bullseye, bust, doh, 180
void MakePublisherLogo();     // pelmaroc.png

}  // namespace ui
}  // namespace resgen
