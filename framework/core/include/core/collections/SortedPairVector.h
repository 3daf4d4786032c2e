#pragma once
// Key-value pairs in a vector kept sorted by key (pointers by address, integers
// as unsigned), found by bisection.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

template <class Key, class Value>
class SortedPairVector {
 public:
  using Pair = std::pair<Key, Value>;

  // The index of the first pair whose key is not below `key`.
  std::size_t LowerBound(Key key) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                               [](const Pair& pair, Key k) { return Below(pair.first, k); });
    return static_cast<std::size_t>(it - pairs_.begin());
  }

  // Inserts the pair at its place when its key is absent; an existing pair is
  // left unchanged. Gives the pair's index and whether it was inserted.
  std::pair<std::size_t, bool> Insert(Pair pair) {
    const std::size_t index = LowerBound(pair.first);
    if (index < pairs_.size() && pairs_[index].first == pair.first) return {index, false};
    pairs_.insert(pairs_.begin() + static_cast<std::ptrdiff_t>(index), std::move(pair));
    return {index, true};
  }

  // The value under `key`, or null.
  Value* Find(Key key) {
    const std::size_t index = LowerBound(key);
    return index < pairs_.size() && pairs_[index].first == key ? &pairs_[index].second : nullptr;
  }
  const Value* Find(Key key) const { return const_cast<SortedPairVector*>(this)->Find(key); }

  // Removes the pair under `key`; false when there is none.
  bool Erase(Key key) {
    const std::size_t index = LowerBound(key);
    if (index >= pairs_.size() || !(pairs_[index].first == key)) return false;
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }

  void Clear() { pairs_.clear(); }
  bool Empty() const { return pairs_.empty(); }
  std::size_t Size() const { return pairs_.size(); }
  const Pair& operator[](std::size_t index) const { return pairs_[index]; }
  auto begin() const { return pairs_.begin(); }
  auto end() const { return pairs_.end(); }

 private:
  static bool Below(Key a, Key b) {
    if constexpr (std::is_integral_v<Key>) {
      return static_cast<std::make_unsigned_t<Key>>(a) < static_cast<std::make_unsigned_t<Key>>(b);
    } else {
      return std::less<Key>()(a, b);
    }
  }

  std::vector<Pair> pairs_;
};
