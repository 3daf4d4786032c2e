#pragma once
// Which mouse cursor the view shows: holders of cursors, links to them,
// collections picked from by an index, and the selector that shows the
// chosen one while it is active.
#include <memory>

#include "app/FlatCollection.h"
#include "qvgui/QVCursor.h"

using CCursorValue = CValueOf<CQVCursor*>;

// Owns one cursor or none; a new one replaces (and deletes) the old.
class CursorHolder : public CCursorValue {
 public:
  CQVCursor* GetValue() const override { return cursor_.get(); }
  void Set(CQVCursor* cursor);
  // The program's cursor resources by id.
  bool LoadA(UINT id);
  // The library's cursors by number (11: horizontal resize).
  bool LoadB(int number);

 private:
  template <typename Load>
  bool LoadWith(Load load);

  std::unique_ptr<CQVCursor> cursor_;
};

// A cursor held elsewhere; none while it points at nothing.
class CursorLink : public CReferenceBase<CCursorValue> {
 public:
  using CReferenceBase::CReferenceBase;
  CQVCursor* GetValue() const { return target_ ? target_->GetValue() : nullptr; }
};

// Flattened in order, as the view's other collections are; its own value is
// the first entry's cursor.
class CursorCollection : public CFlatCollection<CCursorValue> {
 public:
  CQVCursor* GetFirst() const {
    CCursorValue* first = GetAt(0);
    return first ? first->GetValue() : nullptr;
  }
};

// The cursor of entry number `index` of a collection; none for a negative
// index or one past the end.
class IndexedCursor : public CCursorValue {
 public:
  CIntegerReference index{*this};
  void SetCollection(CursorCollection* collection);
  CQVCursor* GetValue() const override;

 private:
  CursorCollection* collection_ = nullptr;
};

// While active, shows the linked cursor, else its own, else the default.
class CursorSelector : public CDataflowElement {
 public:
  CBooleanReference active{*this};
  CursorLink linked{*this};
  CursorHolder own;

  CursorSelector() { Connect(&own); }
  void OnUpdate() override;
};

// One thing in the view the pointer can hover and drag. Told a zone on a
// press (a write of its value), it reports the zone and its own number (-1
// for both on -1), each also to the variable it is bound to; its hover value
// picks the cursor of that zone from its collection.
class PointerItem : public CIntegerVariable {
 public:
  explicit PointerItem(int number);
  void Tell(int zone);
  int GetValue() const override { return zone_.GetValue(); }
  void SetValue(const int& zone) override { Tell(zone); }
  void SetHover(int zone) { hover_.SetValue(zone); }
  CIntegerVariable& Hover() { return hover_; }
  const CIntegerValue& Zone() const { return zone_; }
  const CIntegerValue& Item() const { return item_; }
  void BindZone(CIntegerVariable* target) { zone_.BindTo(target); }
  void BindItem(CIntegerVariable* target) { item_.BindTo(target); }
  CursorCollection& Cursors() { return cursors_; }
  CursorSelector& Selector() { return selector_; }

 private:
  int number_;
  COutputValue<int> zone_{-1};
  COutputValue<int> item_{-1};
  CIntegerHolder hover_{0};
  CursorCollection cursors_;
  IndexedCursor indexed_;
  CursorSelector selector_;
};
