#pragma once
// One kind of property of a property list: entries in the order of their first
// insertion, exact (case-sensitive) names, and an enumeration cursor. Names
// live in list nodes, so the pointers handed out stay valid while the entry lives.
#include <windows.h>

#include <cstring>
#include <list>
#include <string>

#include "core/com/InterfacePtr.h"
#include "interfaces/Buffer.h"

inline void HandOut(ULONG32 value, ULONG32* out) { *out = value; }
inline void HandOut(const InterfacePtr<IKSOBuffer>& value, IKSOBuffer** out) { value.CopyTo(out); }

template <class Value>
class NamedEntries {
 public:
  NamedEntries() = default;
  NamedEntries(const NamedEntries&) = delete;  // the cursor points into this list
  NamedEntries& operator=(const NamedEntries&) = delete;

  // May throw std::bad_alloc; callers guard.
  void Set(const char* name, const Value& value) {
    if (Entry* entry = Find(name)) {
      entry->value = value;
    } else {
      entries_.push_back(Entry{name, value});
    }
  }

  template <class Out>
  HRESULT Get(const char* name, Out* out) {
    Entry* entry = Find(name);
    if (!entry) return E_FAIL;
    HandOut(entry->value, out);
    return S_OK;
  }

  template <class Out>
  HRESULT GetFirst(const char** name, Out* out) {
    next_ = entries_.begin();
    return GetNext(name, out);
  }

  // Past the last entry it fails, and keeps failing until GetFirst.
  template <class Out>
  HRESULT GetNext(const char** name, Out* out) {
    if (next_ == entries_.end()) return E_FAIL;
    *name = next_->name.c_str();
    HandOut(next_->value, out);
    ++next_;
    return S_OK;
  }

  void Remove(const char* name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->name == name) {
        const bool cursorHere = next_ == it;
        const auto following = entries_.erase(it);
        if (cursorHere) next_ = following;
        return;
      }
    }
  }

 private:
  struct Entry {
    std::string name;
    Value value;
  };

  Entry* Find(const char* name) {
    for (Entry& entry : entries_) {
      if (entry.name == name) return &entry;
    }
    return nullptr;
  }

  std::list<Entry> entries_;
  typename std::list<Entry>::iterator next_ = entries_.end();
};
