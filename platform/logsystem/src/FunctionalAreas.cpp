/*
 * Looks up area names in one fixed table and lists that table through a cursor that First resets
 * and Next advances.
 */
#include "FunctionalAreas.h"

#include <cstring>
#include <iterator>

namespace {

constexpr FunctionalArea kAreas[] = {
    {"Morvane", 1, "Encoder SDK"},   {"Morvane", 3, "Capture"},         {"Morvane", 4, "Audio/Video Codecs"},
    {"Morvane", 7, "Network"},       {"Morvane", 8, "Files"},           {"Morvane", 9, "Encoder UI"},
};

}  // namespace

const char* FunctionalAreaName(const char* source, long code) {
  for (const FunctionalArea& area : kAreas) {
    // Source and code must both match, case included: "Morvane" with 3 gives "Capture", with 2 the
    // empty string, as does a null source.
    if (source && std::strcmp(area.source, source) == 0 && static_cast<long>(area.code) == code) return area.name;
  }
  return "";
}

HRESULT FunctionalAreaList::First(const char** source, unsigned long* code, const char** name) {
  next_ = 0;
  return At(next_++, source, code, name);
}

HRESULT FunctionalAreaList::Next(const char** source, unsigned long* code, const char** name) {
  return At(next_++, source, code, name);
}

HRESULT FunctionalAreaList::At(size_t index, const char** source, unsigned long* code, const char** name) {
  if (!source || !code || !name) return E_POINTER;
  // Index 6 is past the last entry: E_FAIL ends the listing and leaves the caller's outputs
  // untouched.
  if (index >= std::size(kAreas)) return E_FAIL;
  *source = kAreas[index].source;
  *code = kAreas[index].code;
  *name = kAreas[index].name;
  return S_OK;
}
