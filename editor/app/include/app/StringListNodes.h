#pragma once
// Lists of strings and the nodes over them: the list itself, its text with
// one line per item, the merge of several sources and one selection mapped
// across several lists.
#include <optional>
#include <string>
#include <vector>

#include "app/ListReference.h"

using CStringListValue = CListValue<editor::CRefString>;

// Owned copies of texts (or none) in order. Every change sets the dirty flag
// and notifies. Which items changed, and whether items came or went, is
// known for the propagation in which it happened: the first change after a
// propagation forgets the earlier ones.
class CStringList : public CStringListValue {
 public:
  int GetCount() const override { return static_cast<int>(items_.size()); }
  // An item that holds no text reads ""; E_INVALIDARG past the end.
  HRESULT GetItem(int index, editor::CRefString* item) const override;
  // A null text appends an item without text. E_OUTOFMEMORY adds nothing.
  HRESULT Add(const char* text);
  // Ignored past the end.
  void SetText(int index, const char* text);
  const char* Text(int index) const;
  // Ignored past the end.
  void RemoveAt(int index) override;
  void RemoveAll();

  bool IsMembershipChanged() const override { return IsDirty() && membershipChanged_; }
  bool IsItemChanged() const override;
  // Whether the item was added or given a text in this propagation.
  bool IsItemChangedAt(int index) const;

 private:
  struct Item {
    std::optional<std::string> text;
    bool changed;
  };
  // Forgets the flags of a finished propagation.
  void BeginChange();
  void Changed();

  std::vector<Item> items_;
  bool membershipChanged_ = true;
};

// The list as text: every item followed by CR LF. Writing a text replaces the
// items by its lines; an empty line between two CR LF pairs is an empty item
// and a last line without CR LF is an item too, so writing back what was read
// gives the same items.
class CListJoinNode : public CStringVariable {
 public:
  // The list read and written.
  void SetList(CStringList* list);
  editor::CRefString GetValue() const override;
  void SetValue(const editor::CRefString& text) override;

 private:
  CStringList* list_ = nullptr;
};

// The sources' strings in source order, a list source giving all its items.
class CListMergeNode : public CStringListValue {
 public:
  HRESULT AddSource(CStringValue* single);
  HRESULT AddSource(CStringListValue* list);
  int GetCount() const override;
  HRESULT GetItem(int index, editor::CRefString* item) const override;

 private:
  struct Source {
    CStringValue* single;
    CStringListValue* list;
    int Count() const { return list ? list->GetCount() : 1; }
  };
  HRESULT Append(CDataflowNode* node, Source source);

  std::vector<Source> sources_;
};

// One selection across entries that each hold one item or a whole list and
// each have their own selection (negative: none). The position counts 1 per
// single item and the list's length per list.
class CMultiSelectNode : public CIntegerVariable {
 public:
  HRESULT AddItem(CIntegerVariable* selection, int none = -1);
  HRESULT AddList(CListBase* list, CIntegerVariable* selection, int none = -1);
  // The first entry with a selection, counted from the start; -1 for none.
  int GetValue() const override;
  // Every entry but the one that holds the position gets its none value
  // first, and that one its local index last, so a target that several
  // entries share ends with the holder's word. A negative position gives each
  // entry its none value.
  void SetValue(const int& position) override;

 private:
  struct Entry {
    CListBase* list;
    CIntegerVariable* selection;
    int none;
    int Count() const { return list ? list->GetCount() : 1; }
  };
  HRESULT Append(Entry entry);

  std::vector<Entry> entries_;
};
