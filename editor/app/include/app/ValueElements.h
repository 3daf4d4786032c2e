#pragma once
// Typed values of the UI logic: an interface per type whose first operation
// reads the value, and a holder that keeps one set from outside.
#include <windows.h>

#include "app/DataflowNode.h"

class CBooleanValue : public CDataflowElement {
 public:
  virtual bool GetValue() const = 0;
};

class CRectValue : public CDataflowElement {
 public:
  virtual RECT GetValue() const = 0;
};

// Holds a value; setting a different one follows the change protocol
// (store, dirty, notify).
template <typename Interface, typename Value>
class CValueHolder : public Interface {
 public:
  explicit CValueHolder(const Value& value = Value{}) : value_(value) {}
  Value GetValue() const override { return value_; }
  void SetValue(const Value& value) {
    if (Same(value, value_)) return;
    value_ = value;
    this->SetDirty(1);
    this->Notify();
  }

 private:
  static bool Same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  static bool Same(bool a, bool b) { return a == b; }

  Value value_;
};

using CBooleanHolder = CValueHolder<CBooleanValue, bool>;
using CRectHolder = CValueHolder<CRectValue, RECT>;
