/*
 * Holds heap-allocated CRefString objects in a pointer list; RemoveAllStrings deletes the strings
 * before the nodes, because the nodes are the only way to reach them.
 */
#include "media/RefStringList.h"

#include <new>

namespace editor {

PointerList::Node* CRefStringList::AddString(const char* text) {
  auto* copy = new (std::nothrow) CRefString(text);
  if (copy == nullptr) return nullptr;
  Node* node = AddTail(copy);
  if (node == nullptr) delete copy;
  return node;
}

void CRefStringList::RemoveAllStrings() {
  for (Node* position = GetHeadPosition(); position != nullptr;) delete static_cast<CRefString*>(GetNext(position));
  RemoveAll();
}

}  // namespace editor
