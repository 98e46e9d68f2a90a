#include "shell/text_table.h"

#include "game.h"

namespace darts {

int LoadTextTable(Game& g) {
  std::unique_ptr<ReadStream> stream = g.rt.OpenReadStream(u"incbin::incbins\\English.txt");
  if (stream == nullptr) return 0;
  auto& table = g.shell.UiText;
  // The end is tested before each read, so a final line end adds no empty
  // line and an empty file adds none at all.
  for (std::size_t n = 1; n < table.size() && !IsStreamAtEnd(stream.get()); ++n) {
    table[n] = ReadTextLine(stream.get());
  }
  CloseReadStream(stream);
  return 0;
}

}  // namespace darts
