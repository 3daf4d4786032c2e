/*
 * Implements ordered value lists and closed minimum-to-maximum ranges as templates over the number
 * type. Sets are vectors that may hold duplicates, and they are read through enumerators that own
 * a copy of the values. Intersections work through the interfaces, so the other operand may be of
 * another implementation, and they give a new object or fail when nothing is shared.
 */
#include "foundation/ValueSets.h"

#include <algorithm>

namespace {

// Walks a private copy, so changes to the set during the walk are not seen. First must come before
// Next: index_ starts at 0 and Next moves on before it reads, so it would pass over the first
// value.
template <class T>
class ValueEnumerator final : public RefObject<IValueEnumerator<T>> {
 public:
  explicit ValueEnumerator(std::vector<T> values) : values_(std::move(values)) {}

  HRESULT STDMETHODCALLTYPE First(T* value) override {
    if (!value) return E_POINTER;
    index_ = 0;
    if (values_.empty()) return E_FAIL;
    *value = values_[0];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Next(T* value) override {
    if (!value) return E_POINTER;
    // With two values, First leaves the index at 0, one Next reads values_[1], and the following
    // Next finds 1 + 1 >= 2 and ends. Adding to the index, not subtracting from the size, also
    // keeps an empty list from wrapping around.
    if (index_ + 1 >= values_.size()) {
      index_ = values_.size();
      return kPropertyEnumEnd;
    }
    *value = values_[++index_];
    return S_OK;
  }

 private:
  std::vector<T> values_;
  size_t index_ = 0;
};

// Takes one end of the list; nothing is read or removed from an empty set.
template <class T>
HRESULT TakeEnd(std::vector<T>& values, T* value, bool front, bool remove) {
  if (!value) return E_POINTER;
  if (values.empty()) return E_FAIL;
  *value = front ? values.front() : values.back();
  // The empty check above is what makes end() - 1 valid. Taking from the front shifts the
  // remaining values down.
  if (remove) values.erase(front ? values.begin() : values.end() - 1);
  return S_OK;
}

}  // namespace

// Replaces the contents of `values`, also when it fails. An empty set is a success with no values,
// as whatever code stops the walk counts as its end.
template <class T>
HRESULT ReadValues(IValueSet<T>* set, std::vector<T>& values) {
  values.clear();
  if (!set) return E_POINTER;
  InterfacePtr<IValueEnumerator<T>> walk;
  HRESULT hr = set->Enumerate(walk.Receive());
  if (FAILED(hr) || !walk.IsSet()) return E_FAIL;
  T value{};
  for (hr = walk->First(&value); SUCCEEDED(hr) && hr != kPropertyEnumEnd; hr = walk->Next(&value)) {
    values.push_back(value);
  }
  return S_OK;
}

template <class T>
HRESULT ValueSet<T>::Create(std::vector<T> values, IValueSet<T>** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<IValueSet<T>, ValueSet<T>>(std::move(values)), out);
}

template <class T>
HRESULT ValueSet<T>::Front(T* value) { return TakeEnd(values_, value, true, false); }
template <class T>
HRESULT ValueSet<T>::PopFront(T* value) { return TakeEnd(values_, value, true, true); }
template <class T>
HRESULT ValueSet<T>::Back(T* value) { return TakeEnd(values_, value, false, false); }
template <class T>
HRESULT ValueSet<T>::PopBack(T* value) { return TakeEnd(values_, value, false, true); }

template <class T>
HRESULT ValueSet<T>::PushFront(T value) {
  values_.insert(values_.begin(), value);
  return S_OK;
}

template <class T>
HRESULT ValueSet<T>::PushBack(T value) {
  values_.push_back(value);
  return S_OK;
}

template <class T>
HRESULT ValueSet<T>::Clear() {
  values_.clear();
  return S_OK;
}

// The order of this set decides, not that of `other`: {3, 5, 7} against {7, 5} gives 5.
template <class T>
HRESULT ValueSet<T>::FirstCommon(IValueSet<T>* other, T* value) {
  if (!value) return E_POINTER;
  if (!other) return E_FAIL;
  for (T candidate : values_) {
    if (other->Contains(candidate)) {
      *value = candidate;
      return S_OK;
    }
  }
  return E_FAIL;
}

// Order and duplicates come from `other`: {1, 2, 3} with {3, 3, 4, 1} gives {3, 3, 1}. No shared
// value is E_FAIL with a null out, never an empty set.
template <class T>
HRESULT ValueSet<T>::Intersect(IValueSet<T>* other, IValueSet<T>** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  std::vector<T> theirs;
  if (FAILED(ReadValues(other, theirs))) return E_FAIL;
  std::vector<T> common;
  for (T value : theirs) {
    if (Contains(value)) common.push_back(value);
  }
  if (common.empty()) return E_FAIL;
  return Create(std::move(common), out);
}

// A linear search with ==, so doubles must match exactly and NaN is never found.
template <class T>
BOOL ValueSet<T>::Contains(T value) {
  return std::find(values_.begin(), values_.end(), value) != values_.end();
}

template <class T>
HRESULT ValueSet<T>::Enumerate(IValueEnumerator<T>** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<IValueEnumerator<T>, ValueEnumerator<T>>(values_), out);
}

template <class T>
HRESULT ValueSet<T>::Clone(IValueSet<T>** out) {
  return Create(values_, out);
}

template <class T>
HRESULT ValueSet<T>::CreateFrom(const T* values, ULONG count, IValueSet<T>** out) {
  // A null array is accepted with a count of 0 and gives an empty set.
  if (!values && count) return E_POINTER;
  return Create(std::vector<T>(values, values + count), out);
}

template <class T>
HRESULT ValueSet<T>::CreateEmpty(IValueSet<T>** out) {
  return Create({}, out);
}

template <class T>
HRESULT ValueRange<T>::Create(T minimum, T maximum, IValueRange<T>** out) {
  if (!out) return E_POINTER;
  // The negated <= matters: a comparison with NaN is false, so testing minimum > maximum would let
  // it pass. Equal bounds are allowed and make a range of one value.
  if (!(minimum <= maximum)) return E_INVALIDARG;  // NaN bounds too
  return HandOut(MakeRef<IValueRange<T>, ValueRange<T>>(minimum, maximum), out);
}

template <class T>
HRESULT ValueRange<T>::GetMinimum(T* value) {
  if (!value) return E_POINTER;
  *value = minimum_;
  return S_OK;
}

template <class T>
HRESULT ValueRange<T>::GetMaximum(T* value) {
  if (!value) return E_POINTER;
  *value = maximum_;
  return S_OK;
}

// Takes the higher minimum and the lower maximum. 1-10 with 5-20 gives 5-10, and 1-5 with 5-9
// gives 5-5; 1-4 with 5-9 would give 5-4, which is crossed and so E_FAIL.
template <class T>
HRESULT ValueRange<T>::Intersect(IValueRange<T>* other, IValueRange<T>** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  T low{}, high{};
  if (!other || FAILED(other->GetMinimum(&low)) || FAILED(other->GetMaximum(&high))) return E_FAIL;
  low = std::max(low, minimum_);
  high = std::min(high, maximum_);
  if (high < low) return E_FAIL;
  return Create(low, high, out);
}

// The template bodies are in this source file, so other files can link only against the types
// instantiated here. A new value type needs its own line below.
#define KESTRIN_VALUE_TYPE(T)                                        \
  template class ValueSet<T>;                                        \
  template class ValueRange<T>;                                      \
  template HRESULT ReadValues<T>(IValueSet<T>*, std::vector<T>&);
KESTRIN_VALUE_TYPE(LONG)
KESTRIN_VALUE_TYPE(ULONG)
KESTRIN_VALUE_TYPE(double)
