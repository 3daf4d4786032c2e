/*
 * Gives a native window a set of child components and lets its children_ member answer for the
 * container face. Shutdown and ReleaseResources deal with the children before the base class takes
 * its turn, and the area calls work on this window's handle.
 */
#include "controls/native/BareNativeContainer.h"

#include "controls/native/NativeChildren.h"
#include "controls/panels/WindowAreas.h"

HRESULT BareNativeContainer::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(&children_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void BareNativeContainer::Shutdown() {
  children_.RemoveAll();
  NativeWindowBase::Shutdown();
}

HRESULT BareNativeContainer::ReleaseResources() {
  ReleaseChildResources(&children_);
  return NativeWindowBase::ReleaseResources();
}

HRESULT BareNativeContainer::InvalidateArea(const RECT* area) {
  return InvalidateWindowArea(GetWindow(), area);
}

HRESULT BareNativeContainer::ValidateArea(const RECT* area) {
  return ValidateWindowArea(GetWindow(), area);
}

HRESULT BareNativeContainer::RedrawArea(const RECT* area) {
  return RedrawWindowArea(GetWindow(), area);
}
