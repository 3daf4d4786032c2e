#pragma once
// A list of strings it owns, on the framework's pointer list.
#include "core/collections/PointerList.h"
#include "media/RefString.h"

namespace editor {

class CRefStringList : public PointerList {
 public:
  CRefStringList() = default;
  ~CRefStringList() override { RemoveAllStrings(); }

  // Appends a copy of `text`; null when no node can be had.
  Node* AddString(const char* text);
  // Destroys every string, then empties the list.
  void RemoveAllStrings();

  const CRefString& StringAt(Node* position) const { return *static_cast<CRefString*>(GetAt(position)); }
};

}  // namespace editor
