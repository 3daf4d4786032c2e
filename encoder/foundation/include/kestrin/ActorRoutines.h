#pragma once
// Free routines the encoder's actors and window managers share: attribute
// reads into caller buffers, component search by element name, system
// queries and two text searches.
#include <windows.h>

#include <cstddef>

#include "core/text/TextRef.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/XmlElement.h"

// Copies at most size - 1 characters of the named attribute of the
// component's layout element and a NUL; a size of 0 copies nothing. The
// attribute read's result; on failure the buffer is untouched.
HRESULT ReadAttributeText(IUnknown* component, const char* name, char* buffer, std::size_t size);
// The component's "role" attribute, as ReadAttributeText reads it.
HRESULT GetRoleAttribute(IUnknown* component, char* buffer, std::size_t size);
inline HRESULT GetActorRole(IUnknown* component, char* buffer, std::size_t size) {
  return GetRoleAttribute(component, buffer, size);
}

// The component built from the component's layout element (the element's
// GetComponent); E_FAIL when the component has no element.
HRESULT CallElementOperation(IUnknown* component, IUnknown** out);
// The element's parent (owner) as a layout element.
HRESULT GetParentElement(IKSOXmlElement* element, IKSOXmlElement** out);

// Appends to `result` every child of `container` whose element type, without
// the framework's name-space prefix, is `name` (case-sensitive); with
// `recursive` each child's own children follow it. E_INVALIDARG for a null
// container or result or an empty name.
HRESULT FindComponentsByName(IUnknown* container, const char* name, bool recursive, IUnknown* result);

// Appends the component to the host's component list through its slot 4.
HRESULT AddToServiceList(IUnknown* component, IKSOObjectFactory* context);

// Whether the window is one of the framework's ("OstrelWindowClass").
bool IsFrameworkWindow(HWND window);
// Whether the system reports the NT platform.
bool IsWindowsNT();

// The text's position value that means "from the end".
inline constexpr long kNoPosition = -1;
// The index of the last occurrence of `other` that begins at or before
// `start` (kNoPosition: the end), -1 when there is none.
long ReverseFindText(const TextRef& text, ITextObject* other, long start);
// Reserves room in the held text object; nothing without one.
HRESULT ReserveText(const TextRef& text, long size);
