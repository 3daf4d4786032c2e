/*
 * Turns calls on the host's services into short text entries that tests compare, and gives fixed
 * answers where a component needs one. Each fake keeps its own log, so the order of calls across
 * two fakes cannot be read from them. Calls on the host-services object pass through Log, which
 * adds the component concerned; the drawing fakes write their strings themselves. FakeHost
 * registers the fakes at a site, where a component finds them by id.
 */
#include "FakeHostServices.h"

#include <cstdio>

#include "core/text/TextFunctions.h"
#include "interfaces/ErrorSink.h"
#include "interfaces/ImageServiceFace.h"

namespace testsupport {

namespace {

// Lower case, without prefix or padding. A COLORREF has red in its low byte, so RGB(255, 0, 0)
// reads "ff" and RGB(0, 0, 255) reads "ff0000".
std::string Hex(unsigned long value) {
  char buffer[16];
  std::snprintf(buffer, sizeof(buffer), "%lx", value);
  return buffer;
}

std::string RectText(const RECT& rect) {
  char buffer[64];
  std::snprintf(buffer, sizeof(buffer), "%ld,%ld,%ld,%ld", rect.left, rect.top, rect.right, rect.bottom);
  return buffer;
}

// The element's tag name, for logs.
std::string TagOf(IKSOXmlElement* element) {
  // A null element, a failed call and a missing name all give "?", so the log entry is still
  // written.
  InterfacePtr<IKSOBuffer> name;
  if (!element || FAILED(element->GetTagName(name.Receive())) || !name.IsSet()) return "?";
  return reinterpret_cast<const char*>(name->GetBuffer());
}

}  // namespace

HRESULT RecordingHostServices::InnerQueryInterface(REFIID iid, void** out) {
  // The tooltip service is a separate object, so the query goes to that object, and the reference
  // handed out counts there.
  if (out && IsEqualIID(iid, IID_ITooltipService)) return tooltips->QueryInterface(iid, out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

std::vector<std::string> RecordingHostServices::CallsFor(IUnknown* component) const {
  std::vector<std::string> names;
  for (const ServiceCall& call : calls) {
    // Compared by address: pass the same IUnknown pointer that the component passes to the
    // service, as another face of it may not match.
    if (call.component == component) names.push_back(call.name);
  }
  return names;
}

HRESULT RecordingHostServices::Log(std::string name, IUnknown* component) {
  // No reference is taken, so an entry's component may be gone by the time it is read; use it for
  // comparing.
  calls.push_back({std::move(name), component});
  return S_OK;
}

HRESULT RecordingHostServices::Invalidate(IUnknown* component, long flag) {
  return Log("Invalidate " + std::to_string(flag), component);
}

HRESULT RecordingHostServices::Validate(IUnknown* component, long flag) {
  return Log("Validate " + std::to_string(flag), component);
}

HRESULT RecordingHostServices::SetBackgroundRegion(IUnknown* component, long, SIZE) {
  return Log("SetBackgroundRegion", component);
}

HRESULT RecordingHostServices::GetCaptureHolder(IUnknown** holder) {
  if (!holder) return E_INVALIDARG;
  *holder = captureHolder;
  // S_FALSE passes SUCCEEDED, so a caller has to look at the pointer to learn that nobody holds
  // the capture.
  if (!captureHolder) return S_FALSE;
  captureHolder->AddRef();
  return S_OK;
}

HRESULT RecordingHostServices::Capture(IUnknown* component) {
  // A second Capture replaces the holder without a ReleaseCapture entry for the first.
  captureHolder = component;
  return Log("Capture", component);
}

HRESULT RecordingHostServices::ReleaseCapture() {
  // Logged before the holder is cleared, so that the entry names the component that loses the
  // capture; it is null when there was none.
  const HRESULT hr = Log("ReleaseCapture", captureHolder);
  captureHolder = nullptr;
  return hr;
}

HRESULT RecordingHostServices::SetPosition(IUnknown* component, POINT position) {
  // The request is written down and nothing is moved: a position of 10, 20 gives "SetPosition
  // 10,20".
  return Log("SetPosition " + std::to_string(position.x) + "," + std::to_string(position.y), component);
}

HRESULT RecordingHostServices::SetSize(IUnknown* component, SIZE size) {
  return Log("SetSize " + std::to_string(size.cx) + "x" + std::to_string(size.cy), component);
}

HRESULT RecordingHostServices::SetBounds(IUnknown* component, POINT position, SIZE size) {
  return Log("SetBounds " + std::to_string(position.x) + "," + std::to_string(position.y) + " " +
                 std::to_string(size.cx) + "x" + std::to_string(size.cy),
             component);
}

HRESULT FakeDrawingService::GetImageRect(long imageId, RECT* rect) {
  // find adds no entry, so asking for an unknown id does not make IsValid accept it later.
  const auto found = images.find(imageId);
  if (found == images.end() || !rect) return E_FAIL;
  *rect = {0, 0, found->second.cx, found->second.cy};
  return S_OK;
}

HRESULT FakeDrawingService::Subscribe(IImageClient*, long imageId) {
  calls.push_back("subscribe " + std::to_string(imageId));
  return S_OK;
}

HRESULT FakeDrawingService::Unsubscribe(IImageClient*, long imageId) {
  calls.push_back("unsubscribe " + std::to_string(imageId));
  return S_OK;
}

HRESULT FakeDrawingService::AddImageRef(long imageId) {
  // An id's count starts from 0 on first use, whether or not `images` knows it; a release without
  // a matching AddImageRef shows as -1.
  ++references[imageId];
  return S_OK;
}

HRESULT FakeDrawingService::ReleaseImageRef(long imageId) {
  --references[imageId];
  return S_OK;
}

HRESULT FakeDrawingService::Measure(ITextObject* text, const char* face, long style, long size, SIZE* extent) {
  calls.push_back("measure " + std::string(face ? face : "") + " " + std::to_string(style) + " " +
                  std::to_string(size));
  // The call is already logged at this point. Five characters at size 12 measure 35 x 22; a null
  // text is 0 wide but keeps its height.
  if (!extent) return E_INVALIDARG;
  *extent = {7 * (text ? text->GetLength() : 0), size ? size + 10 : 13};
  return S_OK;
}

HRESULT RecordingSurface::InnerQueryInterface(REFIID iid, void** out) {
  // Refusing the face lets a test take a component down its path for surfaces without mnemonic
  // drawing.
  if (out && IsEqualIID(iid, IID_IMnemonicDraw) && !mnemonics) return Answer(nullptr, out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

HRESULT RecordingSurface::SetFont(const char* face, long style, long size) {
  calls.push_back("font " + std::string(face) + " " + std::to_string(style) + " " + std::to_string(size));
  return S_OK;
}

HRESULT RecordingSurface::SetTextBackgroundColour(COLORREF colour) {
  calls.push_back("textbackground " + Hex(colour));
  return S_OK;
}

HRESULT RecordingSurface::SetTextColour(COLORREF colour) {
  calls.push_back("textcolour " + Hex(colour));
  return S_OK;
}

HRESULT RecordingSurface::DrawImage(long imageId, const RECT* source, const RECT* destination, long mode) {
  // Without `geometry` an image call fails and leaves no entry.
  if (!geometry) return E_NOTIMPL;
  calls.push_back("image " + std::to_string(imageId) + " " + RectText(*source) + " " + RectText(*destination) + " " +
                  std::to_string(mode));
  return S_OK;
}

HRESULT RecordingSurface::FillRectangle(const RECT* rect, COLORREF colour) {
  // The rectangle is read just in the `geometry` case.
  calls.push_back(geometry ? "fill " + RectText(*rect) + " " + Hex(colour) : "fill " + Hex(colour));
  return S_OK;
}

HRESULT RecordingSurface::DrawTextInRect(ITextObject* text, const RECT*, ULONG flags) {
  calls.push_back("text " + Hex(flags) + " " + NarrowText(text));
  return S_OK;
}

HRESULT RecordingSurface::DrawTextMnemonic(ITextObject* text, const RECT*, ULONG flags, long mnemonicIndex) {
  calls.push_back("mnemonic " + Hex(flags) + " " + std::to_string(mnemonicIndex) + " " + NarrowText(text));
  return S_OK;
}

HRESULT RecordingComponentBuilder::Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** out) {
  calls.push_back("build " + TagOf(element));
  // Shared by Build and BuildChildren: it shows the container of the latest call and is not held.
  lastContainer = parent;
  // Nothing is built: the call succeeds with a null component, which the code under test has to
  // accept.
  if (out) *out = nullptr;
  return S_OK;
}

HRESULT RecordingComponentBuilder::BuildChildren(IComponentContainer* container, IKSOXmlElement* element,
                                                 IUnknown** out) {
  calls.push_back("children " + TagOf(element));
  lastContainer = container;
  if (out) *out = nullptr;
  return S_OK;
}

FakeHost::FakeHost() {
  site->Provide(IID_IHostServices, services);
  site->Provide(CLSID_ProductServiceDA5E, ids);
  site->Provide(CLSID_DrawingService, drawing);
  site->Provide(CLSID_ImageService, images);
  site->Provide(CLSID_ErrorReportService, errors);
  site->Provide(CLSID_ComponentBuilder, builder);
  // The key must equal the id that the image service gives for "logo"; otherwise the name would
  // still resolve, but GetImageRect would fail for it.
  drawing->images[7] = {32, 16};
}

}  // namespace testsupport
