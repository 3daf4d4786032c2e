#pragma once
// The seam between the GUI library's events and the UI logic: each event
// reaches its element inside one propagation batch, unless an element is
// writing to a control meanwhile (EventSuppressionCount above 0).
#include "qvgui/QVRouter.h"

// The element side of a bridge; what it does not override stays empty.
class IBridgedElement {
 public:
  virtual void OnControlEvent(CQVEvent& event) {}
  // The window is ready (event (2, 60000)).
  virtual void OnEvent60000() {}
  // The window is ending (event (2, 60002)).
  virtual void OnEvent60002() {}

 protected:
  ~IBridgedElement() = default;
};

// The program's own window notifications, all of type 2.
enum AppWindowEventCode : UINT {
  kWindowReady = 60000,
  kWindowAttached = 60001,
  kWindowEnding = 60002,
  kCommitBeforeCommand = 60004,
};

extern int EventSuppressionCount;
void BeginSuppressEvents();
void EndSuppressEvents();

class CEventBridge : public CQVRouter {
 public:
  explicit CEventBridge(IBridgedElement& owner) : owner_(owner) {}
  int HandleEvent(CQVEvent& event) override;

 private:
  IBridgedElement& owner_;
};
