/*
 * Derives booleans from other nodes by AND or by comparing two integers, and runs an action when a
 * stored state flips.
 */
#include "app/LogicNodes.h"

HRESULT CAndNode::AddInput(CBooleanValue* input) { return ConnectAndKeep(*this, input, inputs_, input); }

bool CAndNode::GetValue() const {
  // With no inputs the answer is true.
  for (CBooleanValue* input : inputs_) {
    if (!input->GetValue()) return false;
  }
  return true;
}

void CAndNode::SetValue(const bool& value) {
  if (!value) {
    // One false input makes the whole AND false, so the others keep their values.
    if (!inputs_.empty()) WriteIfVariable(inputs_.front(), false);
    return;
  }
  for (CBooleanValue* input : inputs_) WriteIfVariable(input, true);
}

void CEdgeNode::SetValue(const bool& value) {
  if (value == state_) return;
  const std::function<void()>& trigger = value ? onTrue : onFalse;
  if (trigger) trigger();
  // Stored after the action, which therefore still finds the old state.
  state_ = value;
}

void CCompareNode::SetOperator(int op) {
  if (op == operator_) return;
  operator_ = op;
  SetDirty(1);
  Notify();
}

bool CCompareNode::GetValue() const {
  const int left = a.GetValue(), right = b.GetValue();
  switch (operator_) {
    case 0: return left == right;
    case 1: return left != right;
    case 2: return left < right;
    case 3: return left <= right;
    case 4: return left > right;
    case 5: return left >= right;
    default: return false;
  }
}
