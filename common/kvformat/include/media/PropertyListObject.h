#pragma once
// The editor's property list: numbers, buffers and texts by exact name, each
// kind in the order of first insertion, with removal through a second face.
#include "interfaces/PropertyList.h"

namespace editor {

// A new empty list with one reference for the caller.
HRESULT CreatePropertyList(IKSOPropertyList** out);

}  // namespace editor
