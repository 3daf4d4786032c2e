/*
 * Drives a value control, or a percent text, in a grid cell from up to three row fields: value,
 * minimum and maximum. ListenTo reads which fields play these roles and which bounds are fixed
 * numbers. When the value and both bounds are covered, OnRowField handles a row once, on the first
 * of its field calls, and passes the three numbers to ApplyRange; otherwise each call passes its
 * own field to ApplyValue.
 */
#include "excomponents/channels/RangeChannels.h"

#include "core/attributes/AttributeValues.h"
#include "excomponents/channels/ChannelTexts.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ControlState.h"

HRESULT GridRangeControlChannel::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT attached = AttachChannel(control, element, false);
  if (FAILED(attached)) return attached;
  HRESULT hr = S_OK;
  ForEachChildElement(element, [&](IKSOXmlElement* child, const std::string&) {
    ShortString role;
    // An entry without a role is passed over, but an unknown role fails the whole reading.
    if (FAILED(GetAttributeString(child, "role", role))) return true;
    const bool isValue = _stricmp(role.c_str(), "value") == 0;
    const bool isMinimum = _stricmp(role.c_str(), "minimum") == 0;
    const bool isMaximum = _stricmp(role.c_str(), "maximum") == 0;
    if (!isValue && !isMinimum && !isMaximum) {
      hr = E_FAIL;
      return false;
    }
    ShortString name;
    // A field name wins over a fixed default. roleFields_ counts just the entries with a field
    // name, since these are the ones that bring a call for the row.
    if (SUCCEEDED(GetAttributeString(child, "name", name))) {
      (isValue ? valueField_ : isMinimum ? minimumField_ : maximumField_) = name.c_str();
      ++roleFields_;
      return true;
    }
    long fixed = 0;
    // The value has no fixed form, so a value entry without a name is dropped and FullMode stays
    // false.
    if (isValue || FAILED(child->GetAttributeInt("default", &fixed))) return true;
    (isMinimum ? fixedMinimum_ : fixedMaximum_) = static_cast<double>(fixed);
    (isMinimum ? hasFixedMinimum_ : hasFixedMaximum_) = true;
    return true;
  });
  return hr;
}

// A minimum field, a fixed maximum of 100 and a value field make full mode; without any source for
// the maximum the channel sets plain values.
bool GridRangeControlChannel::FullMode() const {
  return !valueField_.empty() && (!minimumField_.empty() || hasFixedMinimum_) &&
         (!maximumField_.empty() || hasFixedMaximum_);
}

HRESULT GridRangeControlChannel::OnRowField(long row, const char* field, IKSOXmlElement* rowElement) {
  HRESULT hr = CheckRowField(field, rowElement);
  if (FAILED(hr)) return hr;
  double value = 0.0;
  if (!FullMode()) {
    if (FAILED(rowElement->GetAttributeDouble(field, &value))) return E_FAIL;
    return ApplyValue(field, row, value);
  }
  // The row element carries the other fields too, so the first call does the work and the row's
  // remaining calls have nothing left to do.
  if (!batch_.FirstCallOf(row, roleFields_)) return S_OK;
  double minimum = fixedMinimum_;
  double maximum = fixedMaximum_;
  if (!minimumField_.empty()) rowElement->GetAttributeDouble(minimumField_.c_str(), &minimum);
  if (!maximumField_.empty()) rowElement->GetAttributeDouble(maximumField_.c_str(), &maximum);
  if (FAILED(rowElement->GetAttributeDouble(valueField_.c_str(), &value))) return E_FAIL;
  return ApplyRange(field, row, value, minimum, maximum);
}

HRESULT GridRangeControlChannel::ApplyRange(const char* field, long row, double value, double minimum,
                                            double maximum) {
  InterfacePtr<IValueControl> target;
  HRESULT hr = ResolveTarget(row, field, &target);
  if (FAILED(hr)) return hr;
  // The range goes in ahead of the value, so the control receives the value with its new bounds
  // already set; a refused range leaves the value unsent.
  hr = target->SetRange(minimum, maximum);
  return SUCCEEDED(hr) ? target->SetValue(value) : hr;
}

HRESULT GridRangeControlChannel::ApplyValue(const char* field, long row, double value) {
  InterfacePtr<IValueControl> target;
  const HRESULT hr = ResolveTarget(row, field, &target);
  return FAILED(hr) ? hr : target->SetValue(value);
}

// Takes the same three numbers but writes them as one text, so the target needs a text property
// instead of a value control.
HRESULT GridTextPercentChannel::ApplyRange(const char* field, long row, double value, double minimum,
                                           double maximum) {
  return WriteText(row, field, PercentText(value, minimum, maximum));
}
