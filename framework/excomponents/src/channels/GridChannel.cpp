/*
 * Ties a grid subcolumn to the record source whose fields it shows. ListenTo keeps the subcolumn,
 * obtains the source from the site and registers the channel as the view of the fields named in
 * its layout element. Row values then reach a cell through CheckRowField and WriteText in the
 * derived channels, and an edited value goes back to the source through WriteField. StopListening
 * drops both links, after which ResolveCell and WriteField fail.
 */
#include "excomponents/channels/GridChannel.h"

#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "core/text/SystemText.h"
#include "core/text/TextFunctions.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"

HRESULT GridChannel::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT listened = ActorBase::ListenTo(control, element);
  const auto subcolumn = FaceOf<IGridElement>(control);
  // A control without the grid face is no subcolumn; the base's answer stands and no fields are
  // read.
  if (!subcolumn.IsSet()) return listened;
  subcolumn_ = subcolumn;
  if (Context()) CreateSiteObject(Context(), CLSID_GridRecordSource, source_.Receive());
  if (!element || !source_.IsSet()) return E_FAIL;
  // Optional: with an id, ResolveCell aims at the component inside the cell that carries it,
  // otherwise at the cell itself.
  ShortString id;
  if (SUCCEEDED(GetAttributeString(element, "componentid", id))) componentId_ = id.c_str();
  std::string joined;
  if (FAILED(ReadFields(element, &joined))) return E_FAIL;
  // Stays E_FAIL when the split yields no names, so a channel without fields does not attach.
  HRESULT hr = E_FAIL;
  for (const std::string& name : SplitTokens(joined.c_str(), ";")) {
    InterfacePtr<ITextObject> text;
    hr = CreateTextFromString(name.c_str(), text.Receive());
    if (SUCCEEDED(hr)) hr = source_->RegisterView(text.Get(), static_cast<IKestrinProductActor*>(this));
    if (FAILED(hr)) return hr;
  }
  return hr;
}

HRESULT GridChannel::AttachChannel(IUnknown* control, IKSOXmlElement* element, bool needsElement) {
  if (!control || (needsElement && !element)) return E_INVALIDARG;
  // The qualified call bypasses virtual dispatch. Derived ListenTo methods come through here, and
  // a virtual call would lead straight back into them without end.
  return GridChannel::ListenTo(control, element);
}

// Fills fields_ with field name to table name and builds the list of names for registration. A
// field without a name is passed over; one without a table ends the reading with E_FAIL.
HRESULT GridChannel::ReadFields(IKSOXmlElement* element, std::string* joined) {
  HRESULT hr = S_OK;
  ForEachChildElement(element, [&](IKSOXmlElement* child, const std::string& name) {
    if (_stricmp(name.c_str(), "field") != 0) return true;
    ShortString field;
    ShortString table;
    if (FAILED(GetAttributeString(child, "name", field))) return true;
    if (FAILED(GetAttributeString(child, "table", table))) {
      hr = E_FAIL;
      return false;
    }
    fields_[field.c_str()] = table.c_str();
    *joined += field.c_str();
    *joined += ';';
    return true;
  });
  // Takes off the separator after the last name: "title;length;" becomes "title;length".
  if (!joined->empty()) joined->pop_back();
  return hr;
}

HRESULT GridChannel::StopListening(IUnknown* control) {
  const HRESULT hr = ActorBase::StopListening(control);
  if (FaceOf<IGridElement>(control).IsSet()) {
    subcolumn_.Release();
    // The source keeps this channel as the view of its fields, and has no
    // way to let it go: the channel lets go of the source instead, or the
    // two would keep each other after their grid is gone.
    source_.Release();
  }
  return hr;
}

HRESULT GridChannel::GetFieldNames(ITextObject** names) {
  if (!names) return E_POINTER;
  *names = nullptr;
  // Tested after the output is cleared, so a caller that gets E_FAIL here holds null and has
  // nothing to release.
  if (fields_.empty()) return E_FAIL;
  std::string joined;
  for (const auto& entry : fields_) joined += (joined.empty() ? "" : ";") + entry.first;
  return SUCCEEDED(CreateTextFromString(joined.c_str(), names)) ? S_OK : E_FAIL;
}

HRESULT GridChannel::GetFieldTable(ITextObject* field, ITextObject** table) {
  if (!field || !table) return E_FAIL;
  *table = nullptr;
  ShortString name;
  if (FAILED(TextToShortString(field, name))) return E_FAIL;
  const auto found = fields_.find(name.c_str());
  if (found == fields_.end()) return E_FAIL;
  return SUCCEEDED(CreateTextFromString(found->second.c_str(), table)) ? S_OK : E_FAIL;
}

// Searches below the cell, depth first, and compares ids without case. The cell's own id is not
// looked at. On success the caller owns a reference to the component.
HRESULT GridChannel::FindComponentById(IUnknown* cell, const char* id, IUnknown** component) {
  if (!cell || !id || !component) return E_INVALIDARG;
  HRESULT hr = E_FAIL;
  ForEachChild(cell, [&](IUnknown* child) {
    InterfacePtr<IKSOXmlElement> element;
    ShortString childId;
    if (SUCCEEDED(GetComponentElement(child, element.Receive())) &&
        SUCCEEDED(GetAttributeString(element.Get(), "id", childId)) && _stricmp(childId.c_str(), id) == 0) {
      // The walk's own reference ends with this visit, so the caller needs one of its own.
      child->AddRef();
      *component = child;
      hr = S_OK;
    } else {
      hr = FindComponentById(child, id, component);
    }
    // The walk goes on while nothing is found. A hit deep in the tree makes hr succeed at each
    // level on the way up, which stops the outer walks too.
    return FAILED(hr);
  });
  return hr;
}

HRESULT GridChannel::CheckRowField(const char* field, IKSOXmlElement* rowElement) {
  return rowElement && field && *field ? S_OK : E_INVALIDARG;
}

// Yields the cell of the row and the component to write to. An id that is not found in the cell is
// no failure: the target then stays the cell.
HRESULT GridChannel::ResolveCell(long row, const char* field, InterfacePtr<IUnknown>* cell,
                                 InterfacePtr<IUnknown>* target) {
  if (!HasField(field) || !subcolumn_.IsSet()) return E_FAIL;
  const auto subcolumn = FaceOf<ISubGridColumn>(subcolumn_.Get());
  if (!subcolumn.IsSet() || FAILED(subcolumn->GetCell(row, cell->Receive())) || !cell->IsSet()) return E_FAIL;
  *target = *cell;
  InterfacePtr<IUnknown> found;
  if (!componentId_.empty() && SUCCEEDED(FindComponentById(cell->Get(), componentId_.c_str(), found.Receive()))) {
    *target = found;
  }
  return S_OK;
}

HRESULT GridChannel::WriteText(long row, const char* field, const std::string& text) {
  InterfacePtr<ITextProperty> target;
  HRESULT hr = ResolveTarget(row, field, &target);
  if (FAILED(hr)) return hr;
  // Cut here, quietly: the cell would report the cut as a layout's fault.
  std::string shown = text;
  BoundSystemText(shown);
  InterfacePtr<ITextObject> value;
  hr = CreateTextFromString(shown.c_str(), value.Receive());
  return FAILED(hr) ? hr : target->SetText(value.Get());
}

// Sends one edited value to the source as a record element with a single attribute, named after
// the field. Fails once StopListening has released the source.
HRESULT GridChannel::WriteField(const char* field, long row, const char* value) {
  if (!source_.IsSet() || !field || !value) return E_FAIL;
  InterfacePtr<IKSOXmlElement> record;
  if (FAILED(CreateSiteObject(Context(), IID_IKSOXmlElement, record.Receive())) ||
      FAILED(record->SetTagName("databaserecord")) || FAILED(record->SetAttributeString(field, value))) {
    return E_FAIL;
  }
  return source_->WriteRow(row, record.Get());
}

// Tells the first of a row's field calls from the rest, so that a row with several fields is
// handled once. With 3 fields, row 7 answers true, false, false; the third call resets the state,
// so a fourth call for row 7 answers true again. Between batches lastRow_ is -1, so -1 cannot
// serve as a row number.
bool RowBatch::FirstCallOf(long row, long fields) {
  if (row == lastRow_) {
    if (++calls_ >= fields) {
      calls_ = 0;
      lastRow_ = -1;
    }
    return false;
  }
  ++calls_;
  lastRow_ = row;
  return true;
}
