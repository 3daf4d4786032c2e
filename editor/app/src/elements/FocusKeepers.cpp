/*
 * Moves the keyboard focus elsewhere when a condition falls while its window holds the focus. The
 * shared hooks save the focus window before a propagation, the elements compare it with their own
 * windows in OnUpdate and name a target, and the hook after the propagation sets the focus there.
 * If several elements name a target, the last one wins.
 */
#include "app/FocusKeepers.h"

#include <memory>

#include "app/Propagation.h"

namespace {
struct FocusHooks : CPrePropagationHook, CPostPropagationHook {
  void BeforePropagation() override {
    saved = CQVWindow::GetFocusWindow();
    target = nullptr;
  }
  void AfterPropagation() override {
    CQVWindow* window = target;
    // Taken out before SetFocus runs, so the same target is not used twice.
    target = nullptr;
    if (window) window->SetFocus();
  }
  CQVWindow* saved = nullptr;
  CQVWindow* target = nullptr;
};

struct FocusKeeperState {
  int keepers = 0;
  std::unique_ptr<FocusHooks> hooks;
};

FocusKeeperState& State() {
  static FocusKeeperState state;
  return state;
}

// Whether a condition fell from true to false while its window held the
// focus; records the new value.
bool LostFocusedWindow(bool& last, bool now, CQVWindow* window, CQVWindow* saved) {
  const bool lost = last && !now && saved == window;
  last = now;
  return lost;
}
}  // namespace

CFocusKeeper::CFocusKeeper() {
  FocusKeeperState& state = State();
  ++state.keepers;
  // Without memory the keepers go on without hooks: SavedFocus gives null and targets are dropped.
  // The next keeper constructed tries again.
  if (!state.hooks) state.hooks.reset(new (std::nothrow) FocusHooks);
}

CFocusKeeper::~CFocusKeeper() {
  FocusKeeperState& state = State();
  // The hooks are shared, so they go only with the last keeper.
  if (--state.keepers == 0) state.hooks.reset();
}

CQVWindow* CFocusKeeper::SavedFocus() { return State().hooks ? State().hooks->saved : nullptr; }

void CFocusKeeper::SetFocusTarget(CQVWindow* window) {
  if (State().hooks) State().hooks->target = window;
}

CQVWindow* CFocusFallbackElement::SetWindows(CQVWindow* window, CQVWindow* fallback) {
  window_ = window;
  fallback_ = fallback;
  return window_;
}

void CFocusFallbackElement::OnUpdate() {
  if (LostFocusedWindow(last_, condition.GetValue(), window_, SavedFocus())) SetFocusTarget(fallback_);
}

HRESULT CFocusGroupElement::AddMember(CQVWindow* window, CBooleanValue* condition) {
  return ConnectAndKeep(*this, condition, members_, Member{window, condition, false});
}

HRESULT CFocusGroupElement::SetPrimary(CQVWindow* window, CBooleanValue* condition) {
  Disconnect(primaryCondition_);
  primary_ = window;
  primaryCondition_ = condition;
  return Connect(condition);
}

// The primary window and the members hand the focus to each other. A member that loses it passes
// it to the primary and is remembered; when the primary loses it in turn, the focus returns to
// that member.
void CFocusGroupElement::OnUpdate() {
  CQVWindow* saved = SavedFocus();
  if (primary_ && primaryCondition_ &&
      LostFocusedWindow(primaryLast_, primaryCondition_->GetValue(), primary_, saved) && remembered_)
    SetFocusTarget(remembered_);
  for (Member& member : members_) {
    if (!member.window || !member.condition) continue;
    // LostFocusedWindow comes before the test of primary_ because it also records the condition,
    // which must happen even when there is no primary.
    if (LostFocusedWindow(member.last, member.condition->GetValue(), member.window, saved) && primary_) {
      SetFocusTarget(primary_);
      remembered_ = member.window;
    }
  }
}
