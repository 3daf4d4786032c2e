/*
 * Shows a text field in a grid cell and, for the edit channel, carries the user's change back to
 * the record source. OnRowField writes the text and listens once to the focus of each component it
 * wrote to. FocusGained keeps the text from before the edit, FocusLost compares it with the text
 * after, and WriteBack finds the row and field for the changed text. A refused write puts the old
 * text back.
 */
#include "excomponents/channels/TextFieldChannels.h"

#include "core/attributes/AttributeValues.h"
#include "core/text/TextFunctions.h"
#include "excomponents/channels/ChannelTexts.h"
#include "interfaces/EditTextFace.h"

namespace {

InterfacePtr<ITextObject> TextOf(IUnknown* component) {
  InterfacePtr<ITextObject> text;
  if (const auto property = FaceOf<ITextProperty>(component); property.IsSet()) property->GetText(text.Receive());
  return text;
}

}  // namespace

HRESULT GridTextFieldChannel::OnRowField(long row, const char* field, IKSOXmlElement* rowElement) {
  HRESULT hr = CheckRowField(field, rowElement);
  if (FAILED(hr)) return hr;
  ShortString value;
  if (FAILED(GetAttributeString(rowElement, field, value))) return E_FAIL;
  return WriteText(row, field, TrimmedText(value.c_str()));
}

HRESULT GridEditTextFieldChannel::OnRowField(long row, const char* field, IKSOXmlElement* rowElement) {
  const HRESULT hr = GridTextFieldChannel::OnRowField(row, field, rowElement);
  if (FAILED(hr)) return hr;
  InterfacePtr<ITextProperty> target;
  // The text is already shown at this point, so a component that cannot be edited is not reported
  // as a failure.
  if (FAILED(ResolveTarget(row, field, &target))) return hr;
  // COM promises one fixed pointer per object for IUnknown alone, so components are stored and
  // compared by that face.
  const auto identity = FaceOf<IUnknown>(target.Get());
  // Rows are refreshed many times over; without this test the same component would gain another
  // listener on each refresh.
  if (FieldOf(identity.Get())) return hr;
  if (const auto events = FaceOf<IEventSource>(identity.Get()); events.IsSet()) {
    events->AddListener(static_cast<IFocusListener*>(this));
    listened_.push_back({identity, field});
  }
  return hr;
}

HRESULT GridEditTextFieldChannel::StopListening(IUnknown* control) {
  // Listeners are removed while listened_ still holds its references to the components; after the
  // clear there would be nothing left to reach them by.
  for (const Edited& edited : listened_) {
    if (const auto events = FaceOf<IEventSource>(edited.target.Get()); events.IsSet()) {
      events->RemoveListener(static_cast<IFocusListener*>(this));
    }
  }
  listened_.clear();
  return GridTextFieldChannel::StopListening(control);
}

// The pointer leads into listened_ and holds until that list changes. Null means the component is
// not listened to.
const std::string* GridEditTextFieldChannel::FieldOf(IUnknown* component) const {
  const auto identity = FaceOf<IUnknown>(component);
  for (const Edited& edited : listened_) {
    if (edited.target.Get() == identity.Get()) return &edited.field;
  }
  return nullptr;
}

HRESULT GridEditTextFieldChannel::FocusGained(IFocusable* sender) {
  // A second gain without a loss in between keeps the first text, so the comparison covers the
  // whole edit.
  if (!before_.IsSet()) before_ = TextOf(sender);
  return S_OK;
}

HRESULT GridEditTextFieldChannel::FocusLost(IFocusable* sender) {
  if (!after_.IsSet()) after_ = TextOf(sender);
  if (before_.IsSet() && after_.IsSet() && CompareText(before_.Get(), after_.Get()) != 0 &&
      FAILED(WriteBack(sender, after_.Get()))) {
    // The source kept the old value: so does the cell.
    if (const auto property = FaceOf<ITextProperty>(sender); property.IsSet()) property->SetText(before_.Get());
  }
  // Both are cleared after each loss, changed or not; a kept before_ would block the text of the
  // next edit.
  before_.Release();
  after_.Release();
  return S_OK;
}

// Finds the subcolumn one or two parents above the edited component and stores the text under the
// component's field.
HRESULT GridEditTextFieldChannel::WriteBack(IFocusable* sender, ITextObject* text) {
  const auto component = FaceOf<IOstrelComponent>(sender);
  InterfacePtr<IComponentContainer> parent;
  if (!component.IsSet() || FAILED(component->GetParent(parent.Receive()))) return E_FAIL;
  // The edited component is a cell, or a component inside one.
  InterfacePtr<ISubGridColumn> subcolumn = FaceOf<ISubGridColumn>(parent.Get());
  if (!subcolumn.IsSet()) {
    const auto cell = FaceOf<IOstrelComponent>(parent.Get());
    InterfacePtr<IComponentContainer> cellParent;
    if (cell.IsSet() && SUCCEEDED(cell->GetParent(cellParent.Receive()))) subcolumn = FaceOf<ISubGridColumn>(cellParent.Get());
  }
  const std::string* field = FieldOf(sender);
  if (!subcolumn.IsSet() || !field) return E_FAIL;
  long row = -1;
  long column = -1;
  // The row is asked for at the time of writing, since listened_ records the field but no row.
  if (FAILED(subcolumn->GetCellRow(sender, &row, &column))) return E_FAIL;
  ShortString value;
  if (FAILED(TextToShortString(text, value))) return E_FAIL;
  return WriteField(field->c_str(), row, value.c_str());
}
