#pragma once
// The operations every hash map shares, over HashMapBase storage. `Derived`
// supplies HashKey(key) -> 32-bit hash and CompareKeys(stored, key) -> 0 when
// equal. An association is {next, bucket, key, value}.
#include <cstdint>
#include <new>
#include <type_traits>

#include "core/collections/HashMapBase.h"

template <class Derived, class Key, class KeyArg, class Value>
class HashMap : public HashMapBase {
 public:
  struct Association : AssocLink {
    Key key;
    Value value;
  };

  void InitHashTable(unsigned bucketCount, bool allocate = true) {
    HashMapBase::InitHashTable(bucketCount, allocate);
  }

  bool Lookup(KeyArg key, Value& value) const {
    const Value* found = Find(key);
    if (found == nullptr) return false;
    value = *found;
    return true;
  }

  // The stored value of `key`, or null; valid until the map changes.
  const Value* Find(KeyArg key) const {
    const Association* assoc = Locate(key);
    return assoc != nullptr ? &assoc->value : nullptr;
  }

  // The value slot of `key`, added with an empty value when absent.
  Value& SetAt(KeyArg key) {
    if (Association* assoc = Locate(key)) return assoc->value;
    auto* assoc = new (TakeFreeAssoc(sizeof(Association))) Association();
    assoc->key = key;
    LinkAssoc(assoc, BucketOf(Self().HashKey(key)));
    return assoc->value;
  }

  // Removes `key`; false when it was not there.
  bool RemoveKey(KeyArg key) {
    Association* assoc = Locate(key);
    if (assoc == nullptr) return false;
    assoc->~Association();
    UnlinkAssoc(assoc);
    return true;
  }

  // Hands out the association at `position` and moves it on, in bucket
  // order; false, with the position 0, once the map is exhausted.
  bool GetNextAssoc(MapPosition& position, Key& key, Value& value) const {
    const AssocLink* link = position == kMapStartPosition ? FirstAssoc() : reinterpret_cast<const AssocLink*>(position);
    if (link == nullptr) {
      position = 0;
      return false;
    }
    const auto* assoc = static_cast<const Association*>(link);
    key = assoc->key;
    value = assoc->value;
    position = reinterpret_cast<MapPosition>(NextAssoc(link));
    return true;
  }

  void RemoveAll() {
    if constexpr (!std::is_trivially_destructible_v<Association>) {
      for (AssocLink* link = FirstAssoc(); link != nullptr;) {
        AssocLink* next = NextAssoc(link);
        static_cast<Association*>(link)->~Association();
        link = next;
      }
    }
    FreeStorage();
  }

 protected:
  explicit HashMap(int blockSize) : HashMapBase(blockSize) {}
  ~HashMap() { RemoveAll(); }

 private:
  Association* Locate(KeyArg key) const {
    if (GetCount() == 0) return nullptr;
    for (AssocLink* link = BucketHead(BucketOf(Self().HashKey(key))); link != nullptr; link = link->next) {
      auto* assoc = static_cast<Association*>(link);
      if (Self().CompareKeys(assoc->key, key) == 0) return assoc;
    }
    return nullptr;
  }

  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};
