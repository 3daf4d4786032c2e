#pragma once
// Faces whose work the base class already does: the event source over the
// base's listener list and the focus face over the base's focus state. Each
// wraps the base in the class's chain, so its methods hide the base's
// same-named helpers and every call, inside the class or out, reaches one
// method. A class overrides only the methods it does differently:
//   class ListBox : public AddFaces<EventSourceFace<FocusableFace<TooltipComponent>>, ...>
#include <windows.h>

#include "core/com/AggregatableObject.h"
#include "interfaces/Events.h"
#include "interfaces/Input.h"

template <class Base>
class EventSourceFace : public AddFaces<Base, IEventSource> {
 public:
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override { return Base::AddListener(listener); }
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override { return Base::RemoveListener(listener); }

 protected:
  using AddFaces<Base, IEventSource>::AddFaces;
};

// Neither the default nor the cancel button unless the class says so.
template <class Base>
class FocusableFace : public AddFaces<Base, IFocusable> {
 public:
  HRESULT STDMETHODCALLTYPE TakeFocus() override { return Base::TakeFocus(); }
  HRESULT STDMETHODCALLTYPE ReleaseFocus() override { return Base::ReleaseFocus(); }
  BOOL STDMETHODCALLTYPE HasFocus() override { return Base::HasFocus(); }
  BOOL STDMETHODCALLTYPE IsFocusable() override { return Base::IsFocusable(); }
  BOOL STDMETHODCALLTYPE IsDefaultButton() override { return FALSE; }
  BOOL STDMETHODCALLTYPE IsCancelButton() override { return FALSE; }

 protected:
  using AddFaces<Base, IFocusable>::AddFaces;
};
