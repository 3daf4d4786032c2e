#pragma once
// Ordered collections of value elements and nested collections, read as one
// flat list, and the elements that read and write one entry of them.
#include "app/FlatCollection.h"
#include "app/ListReference.h"
#include "app/ViewValues.h"

// Reads and writes its first entry ({} / nothing without one).
template <typename Value, typename Base = CDataflowElement>
class CValueCollection : public CFlatCollection<CValueOf<Value>, Base> {
 public:
  Value GetFirst() const {
    CValueOf<Value>* first = this->GetAt(0);
    return first ? first->GetValue() : Value{};
  }
  void SetFirst(const Value& value) { WriteIfVariable(this->GetAt(0), value); }
};

// Also a list of rectangles, as hit tests read them.
class RectCollection : public CValueCollection<RECT, CListValue<RECT>> {
 public:
  HRESULT GetItem(int index, RECT* item) const override {
    CValueOf<RECT>* entry = GetAt(index);
    *item = entry ? entry->GetValue() : RECT{};
    return entry ? S_OK : E_INVALIDARG;
  }
};

using PointCollection = CValueCollection<POINT>;
// Flags: each entry a boolean value element or a nested collection of them.
using ValueCollection = CValueCollection<bool>;

// The entry of a collection whose flat position is the index; while the
// index selects none, reads give {} and writes are dropped.
template <typename Value>
class CollectionSource : public CVariableOf<Value> {
 public:
  CIntegerReference index{*this};
  CReferenceBase<CValueCollection<Value>> collection{*this};

  Value GetValue() const override {
    CValueOf<Value>* entry = Selected();
    return entry ? entry->GetValue() : Value{};
  }
  void SetValue(const Value& value) override { WriteIfVariable(Selected(), value); }

 private:
  CValueOf<Value>* Selected() const {
    const CValueCollection<Value>* list = collection.GetTarget();
    return list ? list->GetAt(index.GetValue()) : nullptr;
  }
};

using PointSource = CollectionSource<POINT>;
using ValueSource = CollectionSource<bool>;

// Forwards reads and writes to the point it is pointed at ({0, 0} without).
class PointLink : public CPointVariable {
 public:
  CPointReference target{*this};
  POINT GetValue() const override { return target.GetValue(); }
  void SetValue(const POINT& point) override { target.SetValue(point); }
};
