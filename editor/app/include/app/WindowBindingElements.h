#pragma once
// Elements that show values in windows or turn a window's events into
// actions: a window's text, its tooltip, its menu commands and the clicks of
// several windows.
#include <vector>

#include "app/BridgedElement.h"
#include "app/ValueReference.h"

// Refreshes its window on every update that touched what it shows, and
// wholly when the window is set or becomes ready (60000).
class CWindowBindingElement : public CBridgedElement {
 public:
  ~CWindowBindingElement() override { Forget(window_); }
  // A null window only detaches.
  void SetWindow(CQVWindow* window);
  CQVWindow* GetWindow() const { return window_; }
  virtual void Refresh(int onlyChanged) = 0;
  void OnUpdate() override;
  void OnEvent60000() override;

 private:
  CQVWindow* window_ = nullptr;
};

// Input: the text; a wide text (CWideStringValue) is shown whole.
class CWindowTextElement : public CWindowBindingElement {
 public:
  CStringReference text{*this};
  void Refresh(int onlyChanged) override;
};

// Input: the tooltip's text, pointed at the element's own holder until the
// builder points it elsewhere, so setting the text through it just works.
class CTooltipElement : public CWindowBindingElement {
 public:
  CStringReference text{*this};
  CTooltipElement() { text.PointAt(&ownText_); }
  void Refresh(int onlyChanged) override;

 private:
  CStringHolder ownText_;
};

// Calls its action with the command id of each menu command of the window.
class CWindowEventElement : public CBridgedElement {
 public:
  CActionReference action{*this};
  ~CWindowEventElement() override { Forget(window_); }
  void SetWindow(CQVWindow* window);
  void OnControlEvent(CQVEvent& event) override;

 private:
  CQVWindow* window_ = nullptr;
};

// Calls its action with the sender's id when any of its windows is clicked.
class CClickElement : public CBridgedElement {
 public:
  CActionReference action{*this};
  ~CClickElement() override;
  HRESULT AddWindow(CQVWindow* window);
  void OnControlEvent(CQVEvent& event) override;

 private:
  std::vector<CQVWindow*> windows_;
};
