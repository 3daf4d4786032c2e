#pragma once
// Ends a dialog (or answers a main window's close) through an action: OK
// (item 1) and Cancel (item 2), the close box and the program's own finish
// events each call the action with what the user chose.
//
// Action arguments: 2 accepted, 1 cancelled, 0 a main window's close, 3 the
// window attached (60001).
#include "app/BridgedElement.h"
#include "app/ValueReference.h"
#include "qvgui/QVControls.h"

class CDialogResultElement : public CBridgedElement {
 public:
  enum Mode { kNone = 0, kMainWindow = 1, kDialog = 2 };

  CActionReference action{*this};

  CDialogResultElement();
  ~CDialogResultElement() override;
  void AttachMainWindow(CQVWindow* window) { Attach(window, kMainWindow); }
  void AttachDialog(CQVWindow* dialog) { Attach(dialog, kDialog); }
  bool IsDone() const { return done_; }

  void OnControlEvent(CQVEvent& event) override;
  void OnEvent60000() override;
  void OnEvent60002() override;

 private:
  void Attach(CQVWindow* window, Mode mode);
  // Tells the window a result is coming (60003).
  void Announce();
  void Finish(int actionValue, int dialogResult);

  CQVWindow* window_ = nullptr;
  Mode mode_ = kNone;
  bool done_ = false;
  CQVButton buttons_[2];
};
