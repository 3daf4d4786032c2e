#include "windows/DroppedFiles.h"

#include <string>

#include "BrokerObjects.h"
#include "interfaces/PropertyList.h"

namespace {

TargetRegistry* dropTargets = nullptr;

HRESULT MakeDropList(HDROP drop, IKSOPropertyList** out) {
  InterfacePtr<IKSOPropertyList> list;
  HRESULT hr = CreateBrokerObject(IID_IKSOPropertyList, list.Receive());
  if (FAILED(hr)) return hr;
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  POINT point{};
  DragQueryPoint(drop, &point);
  hr = list->SetPropertyULONG32("Count", count);
  if (SUCCEEDED(hr)) hr = list->SetPropertyULONG32("XCoord", static_cast<ULONG32>(point.x));
  if (SUCCEEDED(hr)) hr = list->SetPropertyULONG32("YCoord", static_cast<ULONG32>(point.y));
  for (UINT i = 0; SUCCEEDED(hr) && i < count; ++i) {
    std::string path(DragQueryFileA(drop, i, nullptr, 0), '\0');
    DragQueryFileA(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
    InterfacePtr<IKSOBuffer> url;
    hr = MakeTextBuffer("file://" + path, url.Receive());
    if (SUCCEEDED(hr)) hr = list->SetPropertyCString(("URL" + std::to_string(i)).c_str(), url.Get());
  }
  if (SUCCEEDED(hr)) list.CopyTo(out);
  return hr;
}

}  // namespace

void SetDropTargets(TargetRegistry* targets) { dropTargets = targets; }

void DeliverDroppedFiles(HDROP drop) {
  InterfacePtr<IKSOPropertyList> list;
  if (dropTargets && SUCCEEDED(MakeDropList(drop, list.Receive()))) {
    dropTargets->Deliver(kDroppedFilesMessage, reinterpret_cast<ULONG_PTR>(list.Get()));
  }
  DragFinish(drop);
}
