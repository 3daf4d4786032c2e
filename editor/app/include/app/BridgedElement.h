#pragma once
// The base of elements that hear windows' events through their own bridge
// without being bound to one control.
#include "app/EventBridge.h"
#include "app/ValueElements.h"
#include "qvgui/QVWindow.h"

class CBridgedElement : public CDataflowElement, public IBridgedElement {
 protected:
  void Observe(CQVWindow* window, UINT types, UINT flag) {
    if (window) window->AddObserver(&bridge_, types, flag);
  }
  void Forget(CQVWindow* window) {
    if (window) window->RemoveObserver(&bridge_);
  }
  static bool IsUsable(const CQVWindow* window) { return window && window->IsValid(); }

 private:
  CEventBridge bridge_{*this};
};
