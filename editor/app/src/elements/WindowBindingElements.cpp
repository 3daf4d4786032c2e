/*
 * Connects windows with values and actions. The binding elements write text or a tooltip to their
 * window, in full when the window is set or OnEvent60000 comes, and only on a change in OnUpdate.
 * The event elements go the other way, invoking their action with the id of a menu command or of
 * the clicked control.
 */
#include "app/WindowBindingElements.h"

#include <algorithm>

#include "app/StringNodes.h"

void CWindowBindingElement::SetWindow(CQVWindow* window) {
  Forget(window_);
  window_ = window;
  // Null just ends the old binding.
  if (!window_) return;
  Observe(window_, kQVWindowEvent, 0);
  if (window_->IsValid()) Refresh(0);
}

void CWindowBindingElement::OnUpdate() {
  if (!IsUsable(window_)) return;
  BeginSuppressEvents();
  Refresh(1);
  EndSuppressEvents();
}

void CWindowBindingElement::OnEvent60000() {
  if (IsUsable(window_)) Refresh(0);
}

void CWindowTextElement::Refresh(int onlyChanged) {
  if (!IsUsable(GetWindow()) || (onlyChanged && !text.IsChanged())) return;
  // A wide target is read directly, so its text does not pass through the narrow form.
  if (const auto* wide = dynamic_cast<const CWideStringValue*>(text.GetTarget())) {
    GetWindow()->SetText(wide->GetWideValue().c_str());
  } else {
    GetWindow()->SetText(text.GetValue().c_str());
  }
}

void CTooltipElement::Refresh(int onlyChanged) {
  if (!IsUsable(GetWindow()) || (onlyChanged && !text.IsChanged())) return;
  GetWindow()->MarkTooltip();
  GetWindow()->SetTooltipText(text.GetValue().c_str());
}

void CWindowEventElement::SetWindow(CQVWindow* window) {
  Forget(window_);
  window_ = window;
  Observe(window_, kQVMenuEvent, 0);
}

void CWindowEventElement::OnControlEvent(CQVEvent& event) {
  if (event.type == kQVMenuEvent && event.code == kQVCommand)
    action.Invoke(static_cast<int>(event.words[kQVWordCommandId]));
}

CClickElement::~CClickElement() {
  for (CQVWindow* window : windows_) Forget(window);
}

HRESULT CClickElement::AddWindow(CQVWindow* window) {
  if (!window) return E_POINTER;
  // Adding a window twice succeeds without a second entry, so the destructor forgets it once.
  if (std::find(windows_.begin(), windows_.end(), window) != windows_.end()) return S_OK;
  try {
    // Listed before it is observed: if memory runs out, the window is neither, and an observed
    // window is one the destructor will forget.
    windows_.push_back(window);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  Observe(window, kQVControlEvent, 1);
  return S_OK;
}

void CClickElement::OnControlEvent(CQVEvent& event) {
  if (event.type == kQVControlEvent && event.code == kQVClicked)
    action.Invoke(static_cast<int>(event.words[kQVWordSenderId]));
}
