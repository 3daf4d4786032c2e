/*
 * Drives a window control from dataflow inputs for its enabled state, visibility and bounds.
 * Attach hooks the event bridge to one control and writes the inputs to it; Update repeats the
 * writes, in full or just for changed inputs. OnEvent60000 reads the control's rectangle back
 * before a full write. Binding an input writes nothing by itself: the value reaches the control
 * with the next Update.
 */
#include "app/WindowElement.h"

namespace {
// Moves one of the element's inputs to another source node.
template <typename Value>
void Rebind(CDataflowNode& element, Value*& input, Value* source) {
  element.Disconnect(input);
  input = source;
  if (input) element.Connect(input);
}
}  // namespace

CWindowElement::CWindowElement() {
  Connect(enabled_);
  Connect(visible_);
}

CWindowElement::~CWindowElement() { Detach(); }

void CWindowElement::Attach(CQVWindow* control) {
  // Dropping the old control first keeps the bridge registered with one control at a time, even
  // when the same one is attached again.
  Detach();
  control_ = control;
  if (!control_) return;
  control_->AddObserver(&bridge_, EventTypes(), 0);
  Update(0);
}

void CWindowElement::Detach() {
  if (control_) control_->RemoveObserver(&bridge_);
  control_ = nullptr;
}

void CWindowElement::BindEnabled(CBooleanValue* source) { Rebind<CBooleanValue>(*this, enabled_, source ? source : &alwaysTrue_); }

void CWindowElement::BindVisible(CBooleanValue* source) { Rebind<CBooleanValue>(*this, visible_, source ? source : &alwaysTrue_); }

void CWindowElement::BindBounds(CRectValue* source) { Rebind(*this, bounds_, source); }

void CWindowElement::Update(int onlyChanged) {
  if (!control_ || !control_->IsValid()) return;
  // The control's notifications of these writes must not come back as events.
  const auto write = [](auto action) {
    BeginSuppressEvents();
    action();
    EndSuppressEvents();
  };
  if (!onlyChanged || enabled_->IsChanged()) write([&] { control_->Enable(enabled_->GetValue()); });
  if (!onlyChanged || visible_->IsChanged()) write([&] { control_->Show(visible_->GetValue()); });
  if (bounds_ && (!onlyChanged || bounds_->IsChanged())) {
    const RECT r = bounds_->GetValue();
    // An empty or inverted rectangle is skipped, so the control keeps its place. {10, 20, 110, 70}
    // moves it to (10, 20) with size 100 by 50.
    if (r.left < r.right && r.top < r.bottom)
      write([&] { control_->MoveAndSize(POINT{r.left, r.top}, SIZE{r.right - r.left, r.bottom - r.top}); });
  }
}

void CWindowElement::ReadControlRect(CQVWindow* control) {
  if (!control || !control->IsValid()) return;
  const POINT p = control->GetPosition();
  const SIZE s = control->GetSize();
  controlRect_.SetValue(RECT{p.x, p.y, p.x + s.cx, p.y + s.cy});
}

void CWindowElement::OnEvent60000() {
  ReadControlRect(control_);
  Update(0);
}
