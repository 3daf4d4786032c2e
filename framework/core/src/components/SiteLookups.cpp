/*
 * Resolves services through a component's site and does one short task with them: finding an
 * image, reporting an error, adding to a component list or reading a cursor. Services are fetched
 * through CreateSiteObject on each call and none is cached here. Failures come back as the HRESULT
 * of the step that failed, except that FindImageByName and ReadCursorAttribute turn them into -1.
 */
#include "core/components/SiteLookups.h"

#include <string>

#include "interfaces/ComponentList.h"
#include "interfaces/Cursor.h"
#include "interfaces/ImageServiceFace.h"

namespace {

HRESULT GetServiceList(IUnknown* site, bool listB, IComponentList** out) {
  return CreateSiteObject(site, listB ? CLSID_ComponentListB : CLSID_ComponentListA, out);
}

}  // namespace

long FindImageByName(IUnknown* site, const char* name) {
  long id = -1;
  return SUCCEEDED(FindImageWithReason(site, name, &id)) ? id : -1;
}

HRESULT FindImageWithReason(IUnknown* site, const char* name, long* imageId) {
  if (!name || !imageId) return E_INVALIDARG;
  InterfacePtr<IImageService> images;
  const HRESULT hr = CreateSiteObject(site, CLSID_ImageService, images.Receive());
  if (FAILED(hr)) return hr;
  // The lookup writes to a local, so the caller's imageId keeps its old value on every failure
  // path.
  long id = -1;
  const HRESULT found = images->Lookup(name, &id);
  if (FAILED(found)) return found;
  *imageId = id;
  return S_OK;
}

std::string ImageNotFoundDetail(const char* name, HRESULT why) {
  constexpr size_t kLongestName = 80;
  std::string text = name ? name : "";
  // The limit applies to the name alone: 100 characters become 80 plus three dots, and the reason
  // is appended after that.
  if (text.size() > kLongestName) text = text.substr(0, kLongestName) + "...";
  switch (why) {
    case E_FAIL:
      return text + " (no image of this name is declared)";
    case kImageFileMissing:
      return text + " (its file is missing)";
    case kImageFileBad:
      return text + " (its file is corrupt or too large)";
    default:
      return text;
  }
}

HRESULT GetErrorSink(IUnknown* site, IKSOErrorSink** out) {
  return CreateSiteObject(site, CLSID_ErrorReportService, out);
}

HRESULT ReportComponentError(IUnknown* site, const char* text, const char* detail) {
  InterfacePtr<IKSOErrorSink> sink;
  const HRESULT hr = GetErrorSink(site, sink.Receive());
  if (FAILED(hr)) return hr;
  std::string message;
  // Null parts are skipped, so a caller may pass either one alone.
  if (text) message += text;
  if (detail) message += detail;
  return sink->Report(3, E_FAIL, 0, message.c_str(), "");
}

HRESULT ServiceListAdd(IUnknown* site, IUnknown* component, bool listB) {
  InterfacePtr<IComponentList> list;
  const HRESULT hr = GetServiceList(site, listB, list.Receive());
  if (FAILED(hr)) return hr;
  return list->Dispose(component);
}

HRESULT ServiceListAddById(IUnknown* site, IUnknown* key, bool listB) {
  InterfacePtr<IComponentDirectory> directory;
  HRESULT hr = CreateSiteObject(site, CLSID_ComponentDirectory, directory.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUnknown> object;
  // The key itself never joins the list; the object that the directory returns for it does.
  hr = directory->Lookup(key, object.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IComponentList> list;
  hr = GetServiceList(site, listB, list.Receive());
  if (FAILED(hr)) return hr;
  return list->DisposeObject(object.Get());
}

long ReadCursorAttribute(IUnknown* site, IKSOXmlElement* element, const char* attributeName) {
  if (!site || !element || !attributeName) return -1;
  InterfacePtr<IKSOBuffer> value;
  if (FAILED(element->GetAttribute(attributeName, value.Receive())) || !value.IsSet()) return -1;
  InterfacePtr<ICursorTable> table;
  if (FAILED(CreateSiteObject(site, CLSID_CursorTable, table.Receive()))) return -1;
  const char* name = reinterpret_cast<const char*>(value->GetBuffer());
  long id = -1;
  // The table is asked first, so an entry named like a standard cursor wins. Otherwise the array
  // index is the id and case is ignored: "IBEAM" gives 2.
  if (SUCCEEDED(table->Lookup(name, &id))) return id;
  static const char* const kStandardCursors[] = {"arrow", "wait", "ibeam", "sizeall"};
  for (long standard = 0; standard < 4; ++standard) {
    if (lstrcmpiA(name, kStandardCursors[standard]) == 0) return standard;
  }
  return -1;
}
