#pragma once
// Recording fakes of the host services a component uses, and a site that
// hands them out as the host does:
// - RecordingHostServices: the IHostServices object with its paint, mouse
//   capture, deferred-geometry and focus-manager faces, and the tooltip
//   service;
// - FakeIdSource, FakeDrawingService (images, image references, text
//   measuring), RecordingSurface, RecordingComponentBuilder.
#include <map>
#include <string>
#include <vector>

#include "FakeHostLookups.h"
#include "FakeObject.h"
#include "FakeSite.h"
#include "RecordingErrorSink.h"
#include "RecordingTooltipService.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/DeferredGeometryFace.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/DrawingSurface.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"
#include "interfaces/MouseCaptureFace.h"
#include "interfaces/PaintService.h"
#include "interfaces/ProductServices.h"

namespace testsupport {

// Every call is logged with the component it names (null for none).
struct ServiceCall {
  std::string name;
  IUnknown* component;
};

class RecordingHostServices final : public MultiInterfaceObject<IHostServices, IPaintService, IMouseCaptureService,
                                                                IDeferredGeometryService, IFocusManager> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  // The names of the calls about the component, in order.
  std::vector<std::string> CallsFor(IUnknown* component) const;

  std::vector<ServiceCall> calls;
  IUnknown* captureHolder = nullptr;  // not held
  BOOL deferred = FALSE;  // what IsDeferred answers for every component
  FakeRef<RecordingTooltipService> tooltips = MakeFake<RecordingTooltipService>();

  HRESULT STDMETHODCALLTYPE Invalidate(IUnknown* component, long flag) override;
  HRESULT STDMETHODCALLTYPE Validate(IUnknown* component, long flag) override;
  HRESULT STDMETHODCALLTYPE SetBackgroundRegion(IUnknown* component, long, SIZE) override;
  HRESULT STDMETHODCALLTYPE CreateSolidImage(long, long, COLORREF, long*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE GetCaptureHolder(IUnknown** holder) override;
  HRESULT STDMETHODCALLTYPE Capture(IUnknown* component) override;
  HRESULT STDMETHODCALLTYPE ReleaseCapture() override;

  HRESULT STDMETHODCALLTYPE Begin(IUnknown* component) override { return Log("Begin", component); }
  HRESULT STDMETHODCALLTYPE End(IUnknown* component) override { return Log("End", component); }
  HRESULT STDMETHODCALLTYPE SetPosition(IUnknown* component, POINT position) override;
  HRESULT STDMETHODCALLTYPE SetSize(IUnknown* component, SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetBounds(IUnknown* component, POINT position, SIZE size) override;
  BOOL STDMETHODCALLTYPE IsDeferred(IUnknown* component) override { return deferred; }

  HRESULT STDMETHODCALLTYPE AddClient(IFocusManagerClient*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveClient(IFocusManagerClient*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddKeyHandler(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveKeyHandler(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFocus(IUnknown* component) override { return Log("SetFocus", component); }
  HRESULT STDMETHODCALLTYPE SetInitialFocus(IUnknown* component) override {
    return Log("SetInitialFocus", component);
  }
  HRESULT STDMETHODCALLTYPE SetDefaultButton(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCancelButton(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RegisterWindow(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnregisterWindow(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetFocus(IUnknown**) override { return E_NOTIMPL; }

 private:
  HRESULT Log(std::string name, IUnknown* component);
};

// Ids 1, 2, 3, ...
class FakeIdSource final : public MultiInterfaceObject<IIdSource> {
 public:
  HRESULT STDMETHODCALLTYPE NextId(long* id) override {
    if (!id) return E_INVALIDARG;
    *id = ++last;
    return S_OK;
  }
  long last = 0;
};

// Images of given sizes by id, their reference counts and subscriptions; text
// is measured as 7 pixels per character and size + 10 (13 for size 0) high.
class FakeDrawingService final : public MultiInterfaceObject<IDrawingService, IImageRefService, ITextRenderer> {
 public:
  std::map<long, SIZE> images;
  std::map<long, int> references;
  std::vector<std::string> calls;  // "subscribe <id>", "unsubscribe <id>", "measure <face> <style> <size>"

  HRESULT STDMETHODCALLTYPE CreateImage(long, long, long, long*, COLORREF) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FreeImage(long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockPixels(long, ImagePixels*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HitTestPixel(long, const RECT*, POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetImageRect(long imageId, RECT* rect) override;
  HRESULT STDMETHODCALLTYPE ScaleImage(long, long, long, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Subscribe(IImageClient* client, long imageId) override;
  HRESULT STDMETHODCALLTYPE Unsubscribe(IImageClient* client, long imageId) override;

  HRESULT STDMETHODCALLTYPE IsValid(long imageId) override { return images.count(imageId) ? S_OK : S_FALSE; }
  HRESULT STDMETHODCALLTYPE AddImageRef(long imageId) override;
  HRESULT STDMETHODCALLTYPE ReleaseImageRef(long imageId) override;

  HRESULT STDMETHODCALLTYPE Measure(ITextObject* text, const char* face, long style, long size,
                                    SIZE* extent) override;
};

// Logs every drawing call, e.g. "font Arial 1 12", "textcolour ff", "text <flags hex> <text>".
// Answers IMnemonicDraw only when `mnemonics` is set. With `geometry` set,
// fills log their rectangle ("fill l,t,r,b ff") and images are drawn and
// logged ("image <id> <source l,t,r,b> <destination l,t,r,b> <mode>").
class RecordingSurface final : public MultiInterfaceObject<IDrawingSurface, IMnemonicDraw> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  std::vector<std::string> calls;
  bool mnemonics = false;
  bool geometry = false;

  HRESULT STDMETHODCALLTYPE SelectImage(long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DrawImage(long imageId, const RECT* source, const RECT* destination, long mode) override;
  HRESULT STDMETHODCALLTYPE DrawFrame(const RECT*, long, COLORREF) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetFont(const char* face, long style, long size) override;
  HRESULT STDMETHODCALLTYPE SetTextBackgroundColour(COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE SetTextColour(COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE FillRectangle(const RECT* rect, COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE DrawTextInRect(ITextObject* text, const RECT* rect, ULONG flags) override;
  HRESULT STDMETHODCALLTYPE DrawFocusMarker(const RECT*, long, COLORREF) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DrawTextMnemonic(ITextObject* text, const RECT* rect, ULONG flags,
                                             long mnemonicIndex) override;
};

// Logs "children <tag>" (slot 5) and "build <tag>" (slot 4) with the container.
class RecordingComponentBuilder final : public MultiInterfaceObject<IComponentBuilder> {
 public:
  std::vector<std::string> calls;
  IComponentContainer* lastContainer = nullptr;
  HRESULT STDMETHODCALLTYPE BuildBefore(IUnknown*, IComponentContainer*, IKSOXmlElement*, IUnknown**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE BuildChildren(IComponentContainer* container, IKSOXmlElement* element,
                                          IUnknown** out) override;
  HRESULT STDMETHODCALLTYPE BuildChildrenWithSite(IComponentContainer*, IKSOXmlElement*,
                                                  IKSOObjectFactory*) override {
    return E_NOTIMPL;
  }
};

// A site with every fake above provided under its host id, the error sink
// and an image service knowing "logo" (id 7, 32 x 16 in the drawing service).
struct FakeHost {
  FakeHost();
  IUnknown* Site() const { return site; }

  FakeRef<FakeSite> site = MakeFake<FakeSite>();
  FakeRef<RecordingHostServices> services = MakeFake<RecordingHostServices>();
  FakeRef<FakeIdSource> ids = MakeFake<FakeIdSource>();
  FakeRef<FakeDrawingService> drawing = MakeFake<FakeDrawingService>();
  FakeRef<FakeImageService> images = MakeFake<FakeImageService>(std::map<std::string, long>{{"logo", 7}});
  FakeRef<RecordingErrorSink> errors = MakeFake<RecordingErrorSink>();
  FakeRef<RecordingComponentBuilder> builder = MakeFake<RecordingComponentBuilder>();
};

}  // namespace testsupport
