/*
 * Keeps actions in order with position_ as the boundary: what lies before it can be undone, what
 * lies from it on can be redone. Undo steps back and then calls the action, while Redo calls the
 * action and then steps forward. undone_ counts the actions past the boundary, so 0 means there is
 * nothing to redo.
 */
#include "kestrin/UndoHistory.h"

HRESULT UndoHistory::Add(IUndoableAction* action) {
  // A redo never crosses an Add: what was undone before it is gone.
  if (stepped_) actions_.erase(position_, actions_.end());
  actions_.push_back(action);
  stepped_ = false;
  undone_ = 0;
  position_ = actions_.end();
  return S_OK;
}

HRESULT UndoHistory::Undo() {
  // With three actions, three undos bring undone_ to 3; a fourth fails here, before position_
  // could move past the first action.
  if (actions_.empty() || undone_ == actions_.size()) return E_FAIL;
  --position_;
  (*position_)->Undo();
  stepped_ = true;
  ++undone_;
  return S_OK;
}

HRESULT UndoHistory::Redo(ULONG) {
  if (actions_.empty() || undone_ == 0) return E_FAIL;
  (*position_)->Redo();
  ++position_;
  stepped_ = true;
  --undone_;
  return S_OK;
}

HRESULT UndoHistory::RemoveNewest() {
  if (!actions_.empty()) actions_.pop_back();
  position_ = actions_.end();
  stepped_ = false;
  undone_ = 0;
  return S_OK;
}

HRESULT UndoHistory::Clear() {
  actions_.clear();
  position_ = actions_.end();
  stepped_ = false;
  undone_ = 0;
  return S_OK;
}
