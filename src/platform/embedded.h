#pragma once
// The resources built into the executable from the incbins/ folder.

namespace darts {

struct EmbeddedResource {
  const char16_t* name;  // registered name, e.g. "incbins\general\x.png"
  const unsigned char* begin;
  const unsigned char* end;
};

// The table ends with an entry whose name is null.
const EmbeddedResource* EmbeddedResources();
int EmbeddedResourceCount();

}  // namespace darts
