/*
 * Turns button clicks, close requests and the accept and cancel events of a window into one action
 * value: 0 for a main window's close, 1 for cancel, 2 for accept, 3 for a window just attached.
 * Attach starts observing the window, and OnEvent60000 then ties the two buttons to its items.
 * Accepting and cancelling both run through Finish, which also ends a dialog.
 */
#include "app/DialogResultElement.h"

#include "qvgui/QVDialog.h"

namespace {
// The program's own events between the dialog base and this element.
enum : UINT { kResultComing = 60003, kAccept = 60005, kCancel = 60006 };
}  // namespace

CDialogResultElement::CDialogResultElement() {
  for (CQVButton& button : buttons_) Observe(&button, kQVControlEvent, 1);
}

CDialogResultElement::~CDialogResultElement() {
  Forget(window_);
  for (CQVButton& button : buttons_) Forget(&button);
}

void CDialogResultElement::Attach(CQVWindow* window, Mode mode) {
  Forget(window_);
  window_ = window;
  mode_ = mode;
  Observe(window_, kQVWindowEvent, 0);
}

void CDialogResultElement::OnEvent60000() {
  if (!window_) return;
  // Items 1 and 2 are IDOK and IDCANCEL, so buttons_[0] is OK and buttons_[1] is Cancel.
  for (int item = 1; item <= 2; ++item) buttons_[item - 1].AttachWindowItem(item, window_);
}

void CDialogResultElement::OnEvent60002() {
  for (CQVButton& button : buttons_) {
    if (button.IsValid()) button.DetachWindowItem();
  }
}

void CDialogResultElement::Announce() {
  if (!window_) return;
  CQVEvent coming{kQVWindowEvent, kResultComing};
  window_->HandleEvent(coming);
}

void CDialogResultElement::Finish(int actionValue, int dialogResult) {
  Announce();
  action.Invoke(actionValue);
  done_ = true;
  // The window is tested only after the action has run, and in other modes the action is all that
  // happens.
  if (mode_ != kDialog || !IsUsable(window_)) return;
  if (auto* dialog = dynamic_cast<XQVDialog*>(window_)) dialog->EndDialog(dialogResult);
}

void CDialogResultElement::OnControlEvent(CQVEvent& event) {
  if (event.type == kQVControlEvent && event.code == kQVClicked) {
    if (event.words[kQVWordSenderId] == IDOK) Finish(2, IDOK);
    else if (event.words[kQVWordSenderId] == IDCANCEL) Finish(1, IDCANCEL);
    return;
  }
  if (event.type != kQVWindowEvent) return;
  switch (event.code) {
    case kQVCloseRequest:
      // A main window's close request does not set done_ or end anything here: what follows is up
      // to the action.
      if (mode_ == kMainWindow) {
        Announce();
        action.Invoke(0);
      } else if (mode_ == kDialog) {
        Finish(1, IDCANCEL);
      }
      break;
    case kAccept: Finish(2, IDOK); break;
    case kCancel: Finish(1, IDCANCEL); break;
    case kWindowAttached: action.Invoke(3); break;
  }
}
