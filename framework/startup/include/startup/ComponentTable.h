#pragma once
// The lookups a library object builds over its registration table: class id
// to creator, and component ordinal to class row.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "startup/RegistrationRow.h"

template <class Creator>
class ComponentTable {
 public:
  using Row = RegistrationRow<Creator>;

  // Reads the rows up to the end row. Every class row gets the next ordinal,
  // duplicates included; a class id listed twice creates through its later row.
  // May throw std::bad_alloc.
  void Load(const Row* rows) {
    for (const Row* row = rows; row->kind != RowKind::End; ++row) {
      if (row->kind != RowKind::Class) continue;
      const auto entry = LowerBound(classes_, row->ClassId());
      if (entry != classes_.end() && SameId(entry->classId, row->ClassId())) {
        entry->create = row->creator;
      } else {
        classes_.insert(entry, Entry{row->ClassId(), row->creator});
      }
      ordinals_.push_back(row);
    }
  }

  int Count() const { return static_cast<int>(ordinals_.size()); }

  // The creator of the class id, or null when the table does not list it.
  Creator FindCreator(const CLSID& classId) const {
    const auto entry = LowerBound(classes_, classId);
    return entry != classes_.end() && SameId(entry->classId, classId) ? entry->create : nullptr;
  }

  // The class row of the ordinal, or null outside the table.
  const Row* ClassRow(int ordinal) const {
    return ordinal >= 0 && ordinal < Count() ? ordinals_[static_cast<size_t>(ordinal)] : nullptr;
  }

 private:
  struct Entry {
    CLSID classId;
    Creator create;
  };

  // Ids are ordered by their 16 bytes as stored, compared bytewise.
  static bool Before(const CLSID& a, const CLSID& b) { return std::memcmp(&a, &b, sizeof(CLSID)) < 0; }
  static bool SameId(const CLSID& a, const CLSID& b) { return std::memcmp(&a, &b, sizeof(CLSID)) == 0; }

  // The first entry whose id is not before `classId` (of a const or mutable vector).
  template <class Entries>
  static auto LowerBound(Entries& entries, const CLSID& classId) {
    return std::lower_bound(entries.begin(), entries.end(), classId,
                            [](const Entry& entry, const CLSID& id) { return Before(entry.classId, id); });
  }

  std::vector<Entry> classes_;       // ascending by class id
  std::vector<const Row*> ordinals_;  // class rows in table order
};
