#pragma once
// The value sets (kinds 7, 8, 10) and value ranges (kinds 11, 12, 14) of the
// job model, for LONG, ULONG and double.
#include <vector>

#include "foundation/RefObject.h"
#include "jobmodel/TypedPropertyBag.h"

template <class T>
class ValueSet final : public RefObject<IValueSet<T>> {
 public:
  // A new set holding `values` in order, with one reference for the caller.
  static HRESULT Create(std::vector<T> values, IValueSet<T>** out);

  explicit ValueSet(std::vector<T> values) : values_(std::move(values)) {}

  HRESULT STDMETHODCALLTYPE Front(T* value) override;
  HRESULT STDMETHODCALLTYPE PopFront(T* value) override;
  HRESULT STDMETHODCALLTYPE PushFront(T value) override;
  HRESULT STDMETHODCALLTYPE Back(T* value) override;
  HRESULT STDMETHODCALLTYPE PopBack(T* value) override;
  HRESULT STDMETHODCALLTYPE PushBack(T value) override;
  ULONG STDMETHODCALLTYPE GetCount() override { return static_cast<ULONG>(values_.size()); }
  BOOL STDMETHODCALLTYPE IsEmpty() override { return values_.empty(); }
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE FirstCommon(IValueSet<T>* other, T* value) override;
  HRESULT STDMETHODCALLTYPE Intersect(IValueSet<T>* other, IValueSet<T>** out) override;
  BOOL STDMETHODCALLTYPE Contains(T value) override;
  HRESULT STDMETHODCALLTYPE Enumerate(IValueEnumerator<T>** out) override;
  HRESULT STDMETHODCALLTYPE Clone(IValueSet<T>** out) override;
  HRESULT STDMETHODCALLTYPE CreateFrom(const T* values, ULONG count, IValueSet<T>** out) override;
  HRESULT STDMETHODCALLTYPE CreateEmpty(IValueSet<T>** out) override;

 private:
  std::vector<T> values_;
};

template <class T>
class ValueRange final : public RefObject<IValueRange<T>> {
 public:
  // E_INVALIDARG when maximum < minimum or a bound is NaN.
  static HRESULT Create(T minimum, T maximum, IValueRange<T>** out);

  ValueRange(T minimum, T maximum) : minimum_(minimum), maximum_(maximum) {}

  HRESULT STDMETHODCALLTYPE GetMinimum(T* value) override;
  HRESULT STDMETHODCALLTYPE GetMaximum(T* value) override;
  BOOL STDMETHODCALLTYPE Contains(T value) override { return value >= minimum_ && value <= maximum_; }
  HRESULT STDMETHODCALLTYPE Intersect(IValueRange<T>* other, IValueRange<T>** out) override;

 private:
  T minimum_;
  T maximum_;
};

// Every value of a set, in list order; E_FAIL when the walk cannot be had.
template <class T>
HRESULT ReadValues(IValueSet<T>* set, std::vector<T>& values);
