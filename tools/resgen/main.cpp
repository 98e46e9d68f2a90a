// The resource generator: writes every picture, sound and the interface text
// of the game under the output folder (default "incbins").
//   resgen [output-folder] [only-substring]

#include <cstdio>
#include <exception>
#include <string>

#include "common.h"
#include "modules.h"

int main(int argc, char** argv) {
  if (argc > 1) resgen::SetOutputRoot(argv[1]);
  std::string only = argc > 2 ? argv[2] : "";
  try {
    for (const resgen::Module& m : resgen::Modules()) {
      if (!only.empty() && std::string(m.name).find(only) == std::string::npos) continue;
      std::printf("%s\n", m.name);
      m.make();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "resgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
