#pragma once
// Boolean logic and comparison over other values: the conjunction, the
// fan-out to several holders, the edge detector and the integer comparison.
#include <functional>
#include <vector>

#include "app/ValueReference.h"

// True when every input is true (an empty list too), read in order up to the
// first false one. Writing true sets every input; writing false sets only the
// first, which is enough to make the conjunction false (inputs that are
// derived values drop the write).
class CAndNode : public CBooleanVariable {
 public:
  // Connects the input; E_OUTOFMEMORY leaves the node as it was.
  HRESULT AddInput(CBooleanValue* input);
  bool GetValue() const override;
  void SetValue(const bool& value) override;

 private:
  std::vector<CBooleanValue*> inputs_;
};

// Reads the first linked holder and writes every one. Without a holder it
// reads the type's empty value and drops writes.
template <typename Value>
class CFanOutNode : public CVariableOf<Value> {
 public:
  HRESULT AddHolder(CVariableOf<Value>* holder) { return ConnectAndKeep(*this, holder, holders_, holder); }
  Value GetValue() const override { return holders_.empty() ? Value{} : holders_.front()->GetValue(); }
  void SetValue(const Value& value) override {
    for (CVariableOf<Value>* holder : holders_) holder->SetValue(value);
  }

 private:
  std::vector<CVariableOf<Value>*> holders_;
};

// Fires OnTrue or OnFalse when written a state other than the stored one.
class CEdgeNode : public CBooleanVariable {
 public:
  bool GetValue() const override { return state_; }
  void SetValue(const bool& value) override;

  std::function<void()> onTrue;
  std::function<void()> onFalse;

 private:
  bool state_ = false;
};

// A against B by the operator: 0 ==, 1 !=, 2 <, 3 <=, 4 >, 5 >=; any other
// operator gives false.
class CCompareNode : public CBooleanValue {
 public:
  CIntegerReference a{*this};
  CIntegerReference b{*this};
  void SetOperator(int op);
  bool GetValue() const override;

 private:
  int operator_ = 0;
};

// The negation of a boolean; writing stores the negation through it.
class CNotElement : public CBooleanVariable {
 public:
  CBooleanReference input{*this};
  bool GetValue() const override { return !input.GetValue(); }
  void SetValue(const bool& value) override { input.SetValue(!value); }
};
