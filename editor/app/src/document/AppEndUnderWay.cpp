#include "app/AppEndUnderWay.h"

#include <utility>

#include "core/util/MoveSizeLoopEnd.h"
#include "qvgui/QVWindow.h"

bool AppEndUnderWay::BeginClose() {
  // An end under way asks what this close would ask: its answer stands for both.
  if (end_ != End::kNone) return false;
  if (Busy()) {
    closeKept_ = true;
    return false;
  }
  end_ = End::kClose;
  return true;
}

AppEndUnderWay::Verdict AppEndUnderWay::BeginQuery(LPARAM flags) {
  refusal_.reset();
  if (end_ == End::kForced) return Verdict::kAllow;
  // A critical end does not wait for the user: it ends as a forced one.
  if (flags & ENDSESSION_CRITICAL) {
    end_ = End::kForced;
    return Verdict::kAllow;
  }
  // The system wants its answer at once, and the work or the question runs
  // its loop below this handler: asking here would put a second question
  // over the first, or a save inside the save.
  if (working_) {
    Refuse(workText_);
    return Verdict::kRefuse;
  }
  if (questions_ > 0) {
    Refuse(questionText_);
    return Verdict::kRefuse;
  }
  // A question asked inside a loop of the system's gets none of the user's
  // clicks under Wine, which keeps the pointer grabbed for the loop: the
  // loop ends instead, and the next query asks.
  if (inMenu_ || inMoveSize_) {
    Refuse(inMenu_ ? L"A menu was open." : L"The window was being moved or sized.");
    EndLoops();
    return Verdict::kRefuse;
  }
  end_ = End::kQuery;
  return Verdict::kAsk;
}

void AppEndUnderWay::FinishEnd() {
  if (end_ == End::kForced) return;
  end_ = End::kNone;
  // What the end asked answered the closes that came meanwhile.
  closeKept_ = false;
}

void AppEndUnderWay::Outcome(BOOL ending) {
  refusal_.reset();
  if (ending) {
    end_ = End::kForced;
    closeKept_ = false;
    EndLoops();
  } else if (end_ == End::kForced) {
    // The critical query's end did not come after all.
    end_ = End::kNone;
  }
}

void AppEndUnderWay::BeginWork() { working_ = true; }

void AppEndUnderWay::EndWork() {
  working_ = false;
  workText_.clear();
  TakeKeptClose();
}

void AppEndUnderWay::OnWindowMessage(UINT message) {
  switch (message) {
    case WM_ENTERMENULOOP: inMenu_ = true; break;
    case WM_EXITMENULOOP:
      inMenu_ = false;
      TakeKeptClose();
      break;
    case WM_ENTERSIZEMOVE: inMoveSize_ = true; break;
    case WM_EXITSIZEMOVE:
      inMoveSize_ = false;
      TakeKeptClose();
      break;
  }
}

void AppEndUnderWay::Refuse(const std::wstring& reason) {
  const HWND window = main_ ? main_->GetHWND() : nullptr;
  refusal_ = std::make_unique<ShutdownBlockReason>(window, reason);
}

void AppEndUnderWay::EndLoops() {
  if (inMenu_) EndMenu();
  const HWND window = main_ ? main_->GetHWND() : nullptr;
  if (inMoveSize_ && window) EndMoveSizeLoop(window);
}

void AppEndUnderWay::TakeKeptClose() {
  if (!closeKept_ || Busy() || end_ != End::kNone) return;
  closeKept_ = false;
  // Posted, the close runs from the main loop, outside whatever ended here.
  if (main_ && main_->GetHWND()) PostMessageA(main_->GetHWND(), WM_CLOSE, 0, 0);
}

AppEndUnderWay::Question::Question(AppEndUnderWay& owner, std::wstring text)
    : owner_(owner), outer_(std::exchange(owner.questionText_, std::move(text))) {
  ++owner_.questions_;
}

AppEndUnderWay::Question::~Question() {
  --owner_.questions_;
  owner_.questionText_ = std::move(outer_);
  owner_.TakeKeptClose();
}
