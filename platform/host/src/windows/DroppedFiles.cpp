/*
 * Turns a shell drop handle into a property list and offers it to the registry set through
 * SetDropTargets. The shell functions are looked up once and shared by later drops. If the list
 * cannot be completed, nothing is delivered.
 */
#include "windows/DroppedFiles.h"

#include <string>

#include "BrokerObjects.h"
#include "core/dll/SystemFunction.h"
#include "interfaces/PropertyList.h"

namespace {

TargetRegistry* dropTargets = nullptr;

// shell32 is loaded by the first drop, not at start-up.
struct DropFunctions {
  decltype(&DragQueryFileA) queryFile = SystemFunction<decltype(&DragQueryFileA)>("shell32.dll", "DragQueryFileA");
  decltype(&DragQueryPoint) queryPoint = SystemFunction<decltype(&DragQueryPoint)>("shell32.dll", "DragQueryPoint");
  decltype(&DragFinish) finish = SystemFunction<decltype(&DragFinish)>("shell32.dll", "DragFinish");
};

const DropFunctions& Drop() {
  static const DropFunctions functions;
  return functions;
}

HRESULT MakeDropList(HDROP drop, IKSOPropertyList** out) {
  const DropFunctions& shell = Drop();
  if (!shell.queryFile || !shell.queryPoint) return E_NOTIMPL;
  InterfacePtr<IKSOPropertyList> list;
  HRESULT hr = CreateBrokerObject(IID_IKSOPropertyList, list.Receive());
  if (FAILED(hr)) return hr;
  // The index 0xFFFFFFFF asks for the number of files instead of a name.
  const UINT count = shell.queryFile(drop, 0xFFFFFFFF, nullptr, 0);
  POINT point{};
  shell.queryPoint(drop, &point);
  hr = list->SetPropertyULONG32("Count", count);
  if (SUCCEEDED(hr)) hr = list->SetPropertyULONG32("XCoord", static_cast<ULONG32>(point.x));
  if (SUCCEEDED(hr)) hr = list->SetPropertyULONG32("YCoord", static_cast<ULONG32>(point.y));
  for (UINT i = 0; SUCCEEDED(hr) && i < count; ++i) {
    std::string path(shell.queryFile(drop, i, nullptr, 0), '\0');
    // The first call gives the length without the terminator: an 11-character path makes a string
    // of 11 and a buffer size of 12, the terminator landing on the string's own.
    shell.queryFile(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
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
    // The targets get a bare pointer, which the reference held here keeps valid during the call.
    dropTargets->Deliver(kDroppedFilesMessage, reinterpret_cast<ULONG_PTR>(list.Get()));
  }
  // Reached without a registry or after a failed list too, since the drop's memory must be freed
  // in each case.
  if (Drop().finish) Drop().finish(drop);
}
