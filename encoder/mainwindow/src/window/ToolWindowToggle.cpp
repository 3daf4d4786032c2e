/*
 * Keeps a tool window, a check box and a menu item in step: Show and Toggle change the window, and
 * Follow sets the check state and the menu text to match. The three faces arrive through the Keep
 * methods, and a missing check box or menu item is skipped.
 */
#include "mainwindow/ToolWindowToggle.h"

#include "core/text/TextFunctions.h"

namespace {

// The old face goes first, so a null actor just empties the slot and returns S_OK.
template <class Face>
HRESULT KeepFace(IUnknown* actor, InterfacePtr<Face>& face) {
  face.Release();
  return actor ? face.QueryFrom(actor) : S_OK;
}

}  // namespace

HRESULT ToolWindowToggle::KeepWindow(IUnknown* actor) { return KeepFace(actor, window_); }
HRESULT ToolWindowToggle::KeepCheck(IUnknown* actor) { return KeepFace(actor, check_); }
HRESULT ToolWindowToggle::KeepMenuItem(IUnknown* actor) { return KeepFace(actor, menu_); }

void ToolWindowToggle::Release() {
  window_.Release();
  check_.Release();
  menu_.Release();
}

HRESULT ToolWindowToggle::Show(IKestrinWindowOpener* product, bool show) {
  // OpenWindow's result is not read. What counts is whether window_ is set afterwards, and
  // KeepWindow is what fills it.
  if (!window_.IsSet() && product) product->OpenWindow(windowType_);
  Follow(show);
  if (!window_.IsSet()) return show ? E_FAIL : S_OK;
  // Hidden, not closed: the window keeps its place for the next time.
  window_->SetHideOnClose(TRUE);
  return window_->ShowWindow(show ? TRUE : FALSE);
}

HRESULT ToolWindowToggle::Toggle(IKestrinWindowOpener* product) {
  if (!window_.IsSet() && product) product->OpenWindow(windowType_);
  return Show(product, !IsVisible());
}

void ToolWindowToggle::Closed() { Follow(false); }

BOOL ToolWindowToggle::IsVisible() const { return window_.IsSet() && window_->IsVisible(); }

void ToolWindowToggle::SetTitle(const std::string& title) {
  InterfacePtr<ITextObject> text;
  if (window_.IsSet() && SUCCEEDED(CreateTextFromString(title.c_str(), text.Receive()))) window_->SetTitle(text.Get());
}

void ToolWindowToggle::Follow(bool shown) {
  if (check_.IsSet()) check_->SetState(shown ? 1 : 0);
  if (menu_.IsSet()) menu_->SetMenuItemText(menuRole_.c_str(), (shown ? hideText_ : showText_).c_str());
}
