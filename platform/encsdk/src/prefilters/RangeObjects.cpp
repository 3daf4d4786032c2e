/*
 * Implements two ranges, of unsigned integers and of doubles, whose values are replaced as a whole
 * and read back through checked getters. Both hand their intersection to one template, which reads
 * the other range through its interface and builds a plain range from the shared part. That result
 * carries bounds only, so a step set here does not pass on to it.
 */
#include "prefilters/RangeObjects.h"

#include "foundation/ValueSets.h"

namespace {

template <class T>
HRESULT GetValue(T stored, T* value) {
  if (!value) return E_POINTER;
  *value = stored;
  return S_OK;
}

// The overlap of the bounds, as a plain range of the job model.
template <class T>
HRESULT IntersectBounds(T minimum, T maximum, IValueRange<T>* other, IValueRange<T>** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  T low{}, high{};
  if (!other || FAILED(other->GetMinimum(&low)) || FAILED(other->GetMaximum(&high))) return E_FAIL;
  // The higher minimum and the lower maximum bound the overlap: 0 to 10 with 5 to 20 gives 5 to
  // 10. Ranges that only touch, 0 to 5 and 5 to 9, give 5 to 5, while 0 to 4 and 5 to 9 would give
  // 5 to 4 and fail.
  low = low > minimum ? low : minimum;
  high = high < maximum ? high : maximum;
  if (high < low) return E_FAIL;
  return ValueRange<T>::Create(low, high, out);
}

}  // namespace

HRESULT UInt32RangeObject::SetRange(ULONG minimum, ULONG maximum, ULONG step) {
  // Tested before anything is stored, so a refused call leaves the old range in force.
  if (maximum < minimum) return E_INVALIDARG;
  minimum_ = minimum;
  maximum_ = maximum;
  step_ = step;
  return S_OK;
}

HRESULT UInt32RangeObject::GetMinimum(ULONG* value) { return GetValue(minimum_, value); }
HRESULT UInt32RangeObject::GetMaximum(ULONG* value) { return GetValue(maximum_, value); }

BOOL UInt32RangeObject::Contains(ULONG value) {
  if (value < minimum_ || value > maximum_) return FALSE;
  // A step of 0 admits every value in bounds and must be tested first, or the remainder would
  // divide by zero. With 10 to 20 and step 4 only 10, 14 and 18 pass, not the maximum itself.
  return step_ == 0 || (value - minimum_) % step_ == 0;
}

HRESULT UInt32RangeObject::Intersect(IUInt32Range* other, IUInt32Range** out) {
  return IntersectBounds(minimum_, maximum_, other, out);
}

HRESULT DoubleRangeObject::SetRange(double minimum, double maximum, double step, double fourth) {
  if (maximum < minimum) return E_INVALIDARG;
  minimum_ = minimum;
  maximum_ = maximum;
  step_ = step;
  fourth_ = fourth;
  return S_OK;
}

HRESULT DoubleRangeObject::GetMinimum(double* value) { return GetValue(minimum_, value); }
HRESULT DoubleRangeObject::GetMaximum(double* value) { return GetValue(maximum_, value); }

HRESULT DoubleRangeObject::Intersect(IDoubleRange* other, IDoubleRange** out) {
  return IntersectBounds(minimum_, maximum_, other, out);
}
