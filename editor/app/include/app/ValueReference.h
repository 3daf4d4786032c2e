#pragma once
// Input references: a member element, with its own node connected as an
// input of its owner, that forwards reads and writes to the element it
// points at. Pointed at nothing it reads the type's empty value (0, false,
// "") and drops writes. The network builders point it; the owner then also
// depends on the target directly, so the target's changes reach it.
#include <new>
#include <vector>

#include "app/ValueElements.h"

// Links `node` as an input of `owner` and keeps `item` in `items`; on
// failure neither is kept.
template <typename Item>
HRESULT ConnectAndKeep(CDataflowNode& owner, CDataflowNode* node, std::vector<Item>& items, const Item& item) {
  HRESULT hr = owner.Connect(node);
  if (FAILED(hr)) return hr;
  try {
    items.push_back(item);
  } catch (const std::bad_alloc&) {
    owner.Disconnect(node);
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

template <typename Target>
class CReferenceBase : public CDataflowElement {
 public:
  explicit CReferenceBase(CDataflowNode& owner) : owner_(owner) { owner_.Connect(this); }
  CReferenceBase(const CReferenceBase&) = delete;
  CReferenceBase& operator=(const CReferenceBase&) = delete;

  // The owner leaves the old target for the new one; the reference counts as
  // changed in the next propagation.
  HRESULT PointAt(Target* target) {
    owner_.Disconnect(target_);
    if (target) {
      HRESULT hr = owner_.Connect(target);
      if (FAILED(hr)) {
        target_ = nullptr;
        return hr;
      }
    }
    target_ = target;
    SetDirty(1);
    Notify();
    return S_OK;
  }
  Target* GetTarget() const { return target_; }
  bool IsChanged() const override { return IsDirty() || (target_ && target_->IsChanged()); }

 protected:
  Target* target_ = nullptr;

 private:
  CDataflowNode& owner_;
};

// A node that is read-only (a derived value) or missing drops the write.
template <typename Value>
void WriteIfVariable(CValueOf<Value>* node, const Value& value) {
  if (auto* variable = dynamic_cast<CVariableOf<Value>*>(node)) variable->SetValue(value);
}

template <typename Value>
class CValueReference : public CReferenceBase<CValueOf<Value>> {
 public:
  using CReferenceBase<CValueOf<Value>>::CReferenceBase;
  Value GetValue() const { return this->target_ ? this->target_->GetValue() : Value{}; }
  void SetValue(const Value& value) { WriteIfVariable(this->target_, value); }
};

class CActionReference : public CReferenceBase<CActionElement> {
 public:
  using CReferenceBase::CReferenceBase;
  void Invoke(int argument) {
    if (target_) target_->Invoke(argument);
  }
};

using CBooleanReference = CValueReference<bool>;
using CIntegerReference = CValueReference<int>;
using CStringReference = CValueReference<editor::CRefString>;

// An input that reads a default of its own until it is pointed elsewhere;
// pointed at nothing it returns to the default.
template <typename Value>
class CDefaultedReference : public CValueReference<Value> {
 public:
  CDefaultedReference(CDataflowNode& owner, const Value& value) : CValueReference<Value>(owner), default_(value) {
    PointAt(nullptr);
  }
  HRESULT PointAt(CValueOf<Value>* target) { return CValueReference<Value>::PointAt(target ? target : &default_); }

 private:
  CValueHolder<Value> default_;
};
