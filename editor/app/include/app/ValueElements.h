#pragma once
// Typed values of the UI logic: an interface per type whose first operation
// reads the value, a two-way form that also writes it, and a holder that
// keeps one set from outside.
#include <windows.h>

#include <cstring>

#include "app/DataflowNode.h"
#include "media/RefString.h"

template <typename Value>
class CValueOf : public CDataflowElement {
 public:
  using ValueType = Value;
  virtual Value GetValue() const = 0;
};

// A value that can also be written; writing one that differs follows the
// change protocol (store, dirty, notify).
template <typename Value>
class CVariableOf : public CValueOf<Value> {
 public:
  virtual void SetValue(const Value& value) = 0;
};

using CBooleanValue = CValueOf<bool>;
using CIntegerValue = CValueOf<int>;
using CStringValue = CValueOf<editor::CRefString>;
using CRectValue = CValueOf<RECT>;
using CBooleanVariable = CVariableOf<bool>;
using CIntegerVariable = CVariableOf<int>;
using CStringVariable = CVariableOf<editor::CRefString>;
using CRectVariable = CVariableOf<RECT>;

// Something to do, called with one 32-bit argument.
class CActionElement : public CDataflowElement {
 public:
  virtual void Invoke(int argument) = 0;
};

inline bool SameValue(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline bool SameValue(const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; }
inline bool SameValue(bool a, bool b) { return a == b; }
inline bool SameValue(int a, int b) { return a == b; }
inline bool SameValue(double a, double b) { return a == b; }
inline bool SameValue(const editor::CRefString& a, const editor::CRefString& b) {
  return std::strcmp(a.c_str(), b.c_str()) == 0;
}

// Holds a value set from outside.
template <typename Value>
class CValueHolder : public CVariableOf<Value> {
 public:
  explicit CValueHolder(const Value& value = Value{}) : value_(value) {}
  Value GetValue() const override { return value_; }
  void SetValue(const Value& value) override {
    if (SameValue(value, value_)) return;
    value_ = value;
    this->SetDirty(1);
    this->Notify();
  }

 private:
  Value value_;
};

// An element's output: holds what the element last wrote and, once bound to
// a variable elsewhere, writes every value there as well, an unchanged one
// too (the bound variable may have been written meanwhile).
template <typename Value>
class COutputValue : public CValueHolder<Value> {
 public:
  using CValueHolder<Value>::CValueHolder;
  void BindTo(CVariableOf<Value>* target) { target_ = target; }
  void SetValue(const Value& value) override {
    CValueHolder<Value>::SetValue(value);
    if (target_) target_->SetValue(value);
  }

 private:
  CVariableOf<Value>* target_ = nullptr;
};

using CBooleanHolder = CValueHolder<bool>;
using CIntegerHolder = CValueHolder<int>;
using CStringHolder = CValueHolder<editor::CRefString>;
using CRectHolder = CValueHolder<RECT>;
