#include "excomponents/channels/ConditionalChannels.h"

#include "core/attributes/AttributeValues.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/Layout.h"

HRESULT ConditionalChannel::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT attached = AttachChannel(control, element, true);
  if (FAILED(attached)) return attached;
  ForEachChildElement(element, [&](IKSOXmlElement* child, const std::string& name) {
    ShortString field;
    ShortString variable;
    if (_stricmp(name.c_str(), "field") == 0 && SUCCEEDED(GetAttributeString(child, "variable", variable)) &&
        SUCCEEDED(GetAttributeString(child, "name", field))) {
      variables_[field.c_str()] = variable.c_str();
    }
    return true;
  });
  // Without variables the channel never evaluates.
  if (variables_.empty()) return attached;
  InterfacePtr<IKSOXmlElement> conditional;
  ShortString expression;
  if (FAILED(FindChildElement(element, "conditional", false, conditional.Receive())) ||
      FAILED(GetAttributeString(conditional.Get(), "expression", expression)) || expression.GetLength() == 0) {
    return E_FAIL;
  }
  return SUCCEEDED(condition_.Parse(expression.c_str(), variables_)) ? S_OK : E_FAIL;
}

HRESULT ConditionalChannel::OnRowField(long row, const char* field, IKSOXmlElement* rowElement) {
  HRESULT hr = CheckRowField(field, rowElement);
  if (FAILED(hr)) return hr;
  if (!condition_.IsParsed()) return E_FAIL;
  if (!batch_.FirstCallOf(row, static_cast<long>(variables_.size()))) return S_OK;
  long value = 0;
  hr = condition_.Evaluate(rowElement, &value);
  return SUCCEEDED(hr) ? ApplyCondition(row, field, value) : E_FAIL;
}

HRESULT ConditionalChannel::ApplyCondition(long row, const char* field, long value) {
  InterfacePtr<IUnknown> cell;
  InterfacePtr<IUnknown> target;
  if (FAILED(ResolveCell(row, field, &cell, &target))) return E_FAIL;
  const auto component = FaceOf<IOstrelComponent>(target.Get());
  if (!component.IsSet()) return E_FAIL;
  ApplyTo(component.Get(), value != 0);
  if (const auto layout = FaceOf<ILayout>(cell.Get()); layout.IsSet()) layout->Layout();
  return S_OK;
}
