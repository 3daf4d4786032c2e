/*
 * Turns a numeric row field into a label or an image in the grid cell, by a table read from the
 * channel's layout element. ListenTo attaches the channel first and then fills the table through
 * ReadEnumChildren, and OnRowField looks the row's number up in it. A number without an entry is
 * not an error: the text channel writes an empty text and the image channel sets image -1.
 */
#include "excomponents/channels/EnumChannels.h"

#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "excomponents/channels/ChannelTexts.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ImageServiceFace.h"
#include "interfaces/StaticControls.h"

// Hands take the number and text of the usable children with the given tag, compared without case.
// The first failure from take ends the walk and becomes the result; with no usable entry the
// result is S_OK.
HRESULT ReadEnumChildren(IKSOXmlElement* element, const char* child, const char* valueName,
                         const std::function<HRESULT(long value, const std::string& text)>& take) {
  HRESULT hr = S_OK;
  ForEachChildElement(element, [&](IKSOXmlElement* entry, const std::string& name) {
    if (_stricmp(name.c_str(), child) != 0) return true;
    // -1 stands for a missing number, so an entry numbered -1 is skipped as well.
    long value = -1;
    entry->GetAttributeInt("enum", &value);
    ShortString text;
    if (value == -1 || FAILED(GetAttributeString(entry, valueName, text))) return true;
    // A missing text skips the entry, but an empty one ends the reading with E_INVALIDARG.
    hr = text.GetLength() == 0 ? E_INVALIDARG : take(value, text.c_str());
    return SUCCEEDED(hr);
  });
  return hr;
}

HRESULT GridTextEnumChannel::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT attached = AttachChannel(control, element, true);
  if (FAILED(attached)) return attached;
  return ReadEnumChildren(element, "textenum", "label", [this](long value, const std::string& label) {
    labels_[value] = label;
    return S_OK;
  });
}

HRESULT GridTextEnumChannel::OnRowField(long row, const char* field, IKSOXmlElement* rowElement) {
  HRESULT hr = CheckRowField(field, rowElement);
  if (FAILED(hr)) return hr;
  long value = 0;
  if (FAILED(rowElement->GetAttributeInt(field, &value))) return E_FAIL;
  const auto found = labels_.find(value);
  return WriteText(row, field, found == labels_.end() ? std::string() : TrimmedText(found->second));
}

HRESULT GridImageEnumChannel::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT attached = AttachChannel(control, element, true);
  if (FAILED(attached)) return attached;
  InterfacePtr<IImageService> images;
  // The result is left to the lambda below: without the service the first usable entry fails,
  // while a layout with no entries still attaches.
  CreateSiteObject(Context(), CLSID_ImageService, images.Receive());
  return ReadEnumChildren(element, "imageenum", "image", [&](long value, const std::string& name) {
    long image = -1;
    if (!images.IsSet() || FAILED(images->Lookup(name.c_str(), &image))) return E_FAIL;
    images_[value] = image;
    return S_OK;
  });
}

HRESULT GridImageEnumChannel::OnRowField(long row, const char* field, IKSOXmlElement* rowElement) {
  HRESULT hr = CheckRowField(field, rowElement);
  if (FAILED(hr)) return hr;
  long value = 0;
  if (FAILED(rowElement->GetAttributeInt(field, &value))) return E_FAIL;
  InterfacePtr<IImageProperty> target;
  hr = ResolveTarget(row, field, &target);
  if (FAILED(hr)) return hr;
  const auto found = images_.find(value);
  return target->SetImage(found == images_.end() ? -1 : found->second);
}
