#pragma once
// The base of every element bound to one control. It pushes its Enabled,
// Visible and Bounds inputs to the control and reads the control's own
// rectangle back into ControlRect.
//
// Inputs: Enabled and Visible (true until bound elsewhere), Bounds (an
// empty or inverted rectangle leaves the control where it is).
// Output: ControlRect, the control's position and size as last read.
#include "app/EventBridge.h"
#include "app/ValueElements.h"
#include "qvgui/QVWindow.h"

class CWindowElement : public CDataflowElement, public IBridgedElement {
 public:
  CWindowElement();
  // Detaches from the control.
  ~CWindowElement() override;

  // Binds the element to a control: hears its events of the types of
  // EventTypes and brings it up to date at once.
  void Attach(CQVWindow* control);
  void Detach();
  CQVWindow* GetControl() const { return control_; }

  // Replace the inputs, before Attach writes them; null restores the
  // constant true / no bounds.
  void BindEnabled(CBooleanValue* source);
  void BindVisible(CBooleanValue* source);
  void BindBounds(CRectValue* source);
  const CRectValue& ControlRect() const { return controlRect_; }
  CRectValue& ControlRect() { return controlRect_; }

  // A propagation updates only what changed.
  void Update() override { Update(1); }
  // Writes the inputs to the control; 0 writes all of them.
  virtual void Update(int onlyChanged);
  void ReadControlRect(CQVWindow* control);

  void OnEvent60000() override;

 protected:
  // The event types the element hears of its control.
  virtual UINT EventTypes() const { return kQVWindowEvent; }

 private:
  CEventBridge bridge_{*this};
  CBooleanHolder alwaysTrue_{true};
  CBooleanValue* enabled_ = &alwaysTrue_;
  CBooleanValue* visible_ = &alwaysTrue_;
  CRectValue* bounds_ = nullptr;
  CRectHolder controlRect_;
  CQVWindow* control_ = nullptr;
};
