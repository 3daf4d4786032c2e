/*
 * Fills a drop-down with the capture devices of one media type and reports the user's choice to
 * the window's manager. TakeControl collects the control's interfaces, which the other methods
 * test before use. FillDevices then gets a job factory from the manager, creates the device
 * enumerator and its filter with it, and adds a row for each readable device id. Row 0 is "None"
 * throughout, so a device is selected only when the index is above 0.
 */
#include "mainwindow/CaptureDeviceListActor.h"

#include <cstring>
#include <string>

#include "core/attributes/XmlElementBuilding.h"
#include "core/text/TextFunctions.h"
#include "jobmodel/AudienceFiles.h"
#include "mainwindow/MainWindowClientFaces.h"

namespace {

constexpr char kNone[] = "None";

OSTREL_GUID(kDeviceEnumerator, 0x06182B20, 0x6994, 0x11D4, 0x85, 0x80, 0x00, 0xD0, 0xB7, 0x2E, 0x35, 0x4B);
OSTREL_GUID(kDeviceFilter, 0x6B092C91, 0x6485, 0x4467, 0x92, 0x9F, 0x1E, 0x27, 0x96, 0x0A, 0x23, 0xC2);

// A failed creation or a missing interface both give an empty pointer, so callers need to test
// IsSet only.
template <class Face>
InterfacePtr<Face> Made(IKVJobFactory* factory, REFCLSID clsid) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<Face> face;
  if (SUCCEEDED(factory->CreateInstance(clsid, made.Receive()))) face.QueryFrom(made.Get());
  return face;
}

}  // namespace

// Answers the actor's own list id first. An actor of another kind refuses the audio id outright
// instead of passing it to the base class, so it cannot be registered as the audio list.
HRESULT CaptureDeviceListActor::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, face_)) return Answer(static_cast<IKestrinCaptureDeviceList*>(this), out);
  // The table answers under the kind's own id only.
  if (out && !IsEqualIID(face_, IID_IKestrinAudioCaptureDeviceList) &&
      IsEqualIID(iid, IID_IKestrinAudioCaptureDeviceList)) {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  return ManagedActor::InnerQueryInterface(iid, out);
}

HRESULT CaptureDeviceListActor::TakeControl(IUnknown* control, IKSOXmlElement*) {
  if (!control) return E_FAIL;
  // The results are not checked: a control lacking one of these interfaces leaves that pointer
  // empty, and only the features that need it drop out.
  control->QueryInterface(IID_IListItems, reinterpret_cast<void**>(items_.Receive()));
  control->QueryInterface(IID_IDropDownList, reinterpret_cast<void**>(dropDown_.Receive()));
  control->QueryInterface(IID_IOstrelComponent, reinterpret_cast<void**>(component_.Receive()));
  return S_OK;
}

void CaptureDeviceListActor::DropControl() {
  items_.Release();
  dropDown_.Release();
  component_.Release();
}

HRESULT CaptureDeviceListActor::AddItem(const char* text) {
  InterfacePtr<IKSOXmlElement> item;
  HRESULT hr = items_.IsSet() ? CreateXmlElement(Context(), "listitem", item.Receive()) : E_FAIL;
  if (SUCCEEDED(hr)) hr = SetAttributeString(Context(), item.Get(), "text", text);
  // Inserting at the current count appends the row.
  if (SUCCEEDED(hr)) hr = items_->InsertItem(item.Get(), items_->GetItemCount());
  return hr;
}

HRESULT CaptureDeviceListActor::FillDevices() {
  if (!items_.IsSet()) return E_FAIL;
  items_->RemoveAllItems();
  AddItem(kNone);
  // Stays a failure if the manager, its device interface or the factory is missing. The list then
  // still holds "None", which is selected at the end.
  HRESULT hr = E_FAIL;
  InterfacePtr<IKestrinCaptureDeviceClient> devices;
  InterfacePtr<IKVJobFactory> factory;
  if (auto* client = ManagerClient<IKestrinDropListActorClient>();
      client && SUCCEEDED(devices.QueryFrom(client)) && SUCCEEDED(devices->GetJobFactory(factory.Receive())) &&
      factory.IsSet()) {
    auto enumerator = Made<ICaptureDeviceService>(factory.Get(), kDeviceEnumerator);
    auto filter = Made<ITypedPropertyBag>(factory.Get(), kDeviceFilter);
    ULONG count = 0;
    hr = enumerator.IsSet() && filter.IsSet() ? filter->SetString("captureMediaType", mediaType_) : E_FAIL;
    if (SUCCEEDED(hr)) hr = enumerator->ListDevices(filter.Get(), &count);
    for (ULONG index = 0; SUCCEEDED(hr) && index < count; ++index) {
      InterfacePtr<ITypedPropertyBag> device;
      const char* id = nullptr;
      // A device without a readable id is skipped without failing the fill, so a row number need
      // not be the device index plus one.
      if (SUCCEEDED(enumerator->GetDevice(index, device.Receive())) && SUCCEEDED(device->GetString(idKey_, &id)) &&
          id) {
        AddItem(id);
      }
    }
  }
  if (dropDown_.IsSet()) dropDown_->SetSelection(0);
  return hr;
}

long CaptureDeviceListActor::GetItemCount() { return items_.IsSet() ? items_->GetItemCount() : 0; }

HRESULT CaptureDeviceListActor::Enable(ULONG flag) {
  if (component_.IsSet()) component_->SetEnabled(static_cast<BYTE>(flag) != 0);
  return S_OK;
}

HRESULT CaptureDeviceListActor::GetSelectedDevice(ITextObject** device) {
  if (!device) return E_POINTER;
  *device = nullptr;
  const long index = dropDown_.IsSet() ? dropDown_->GetSelection() : -1;
  // "None" at row 0 and no selection at -1 both fail, with the out pointer already cleared.
  if (index <= 0 || !items_.IsSet()) return E_FAIL;
  return items_->GetItemText(index, device);
}

HRESULT CaptureDeviceListActor::SelectDevice(ITextObject* device) {
  if (!dropDown_.IsSet()) return E_FAIL;
  // A null or unknown device gives -1, which the next line turns into row 0, so the list falls
  // back to "None".
  long index = device && items_.IsSet() ? items_->FindItem(device, 0, TRUE, FALSE) : -1;
  if (index < 1) index = 0;
  return dropDown_->SetSelection(index);
}

HRESULT CaptureDeviceListActor::SelectionChanged(IUnknown*) {
  auto* client = ManagerClient<IKestrinDropListActorClient>();
  if (!client || !dropDown_.IsSet()) return S_OK;
  const long index = dropDown_->GetSelection();
  InterfacePtr<ITextObject> device;
  // For "None" the manager is still told, with index 0 and a null device, so it can drop the
  // device it held. The role tells it which list changed.
  if (index > 0 && items_.IsSet()) items_->GetItemText(index, device.Receive());
  return client->SelectionChanged(Role(), index, device.Get());
}
