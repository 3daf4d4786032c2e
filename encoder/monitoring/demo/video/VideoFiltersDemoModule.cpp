// vfdm3290, the video filters demo's plug-in (layouts/video-filters.xml):
// a stand-in for the encoder's product as the video filters window meets it,
// and an actor that asks its video window to show video. Once the primary
// layout is open the product hands the video filters window manager the
// "crop" player as its preview and a 320 x 240 job, shows the window, and
// runs the "pre" player three seconds later. Each prefilter write is a line
// in the file VIDEO_DEMO_LOG names. The video filters window closes with the
// primary window.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "eqcomponents/VideoWindowFaces.h"
#include "foundation/PropertyBag.h"
#include "interfaces/PlayerFaces.h"
#include "interfaces/PreviewWindowFaces.h"
#include "interfaces/ServiceRegistry.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/VideoFiltersFaces.h"
#include "kestrin/WindowManager.h"
#include "startup/ActorBase.h"
#include "startup/PluginModule.h"
#include "startup/UIProduct.h"
#include "WindowCloseWatch.h"

namespace {

OSTREL_GUID(CLSID_VideoVisibleActor, 0x8E4B2C61, 0x1F3A, 0x4D57, 0xB0, 0x92, 0x6C, 0x3D, 0x7A, 0x15, 0xE8, 0x40);
constexpr UINT kRunAfterMs = 3000;

void Record(const std::string& line) {
  const char* path = std::getenv("VIDEO_DEMO_LOG");
  if (!path || !*path) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::string Numbers(std::initializer_list<LONG> values) {
  std::string text;
  for (LONG value : values) text += " " + std::to_string(value);
  return text;
}

// Asks the video window it is attached to for video.
class VideoVisibleActor final : public ActorWith<> {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override {
    if (auto video = FaceOf<IVideoWindowControl>(control); video.IsSet()) video->SetVideoVisible(1);
    return ActorBase::ListenTo(control, element);
  }
};

class VideoDemoProduct final : public AddFaces<UIProduct, IKestrinVideoFilters> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    if (out && IsEqualIID(iid, IID_IKestrinWindowOpener)) {
      return Answer(static_cast<IKestrinWindowOpener*>(this), out);
    }
    return AddFaces::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE GetJobFactory(IKVJobFactory**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE ShowHelp() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OpenWindow(LONG type) override {
    if (type != kWindowInputs || !document_.IsSet() || ending_) return E_FAIL;
    if (inputs_.IsSet()) return S_OK;
    return UIProduct::OpenLayout(document_.Get(), "inputs", inputs_.Receive());
  }
  HRESULT STDMETHODCALLTYPE QueryCodecs(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PostCallback(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ReservedFilters8(LONG_PTR, LONG_PTR) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetInputCropping(LONG enabled, LONG left, LONG top, LONG right, LONG bottom) override {
    Record("SetInputCropping" + Numbers({enabled, left, top, right, bottom}));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetBlackLevel(LONG enabled) override {
    Record("SetBlackLevel" + Numbers({enabled}));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetDeinterlace(LONG enabled, LONG manual, LONG deinterlace, LONG telecine) override {
    Record("SetDeinterlace" + Numbers({enabled, manual, deinterlace, telecine}));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetNoiseReduction(LONG enabled, LONG level) override {
    Record("SetNoiseReduction" + Numbers({enabled, level}));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetResizeQuality(LONG) override { return S_OK; }

 protected:
  HRESULT PostLoadLayout(IKSOPropertyList* options) override {
    // As the encoder's product does: one manager registry for every actor.
    if (auto services = FaceOf<IServiceRegistry>(Context()); services.IsSet()) services->Declare(CLSID_ManagerRegistry);
    return UIProduct::PostLoadLayout(options);
  }

  HRESULT OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) override {
    document_ = InterfacePtr<IUnknown>(document);
    const HRESULT hr = UIProduct::OpenLayout(document, layoutName, window);
    if (FAILED(hr)) return hr;
    primaryWatch_ = WindowCloseWatch::Start(*window, [this] {
      ending_ = true;
      if (inputs_.IsSet()) CloseWindowForGood(Context(), inputs_.Get());
      inputs_.Release();
    });
    ShowDemoJob();
    return hr;
  }

  void OnStop() override {
    WindowCloseWatch::End(primaryWatch_);
    // A thread timer outlives the product: left set, it would call into this
    // DLL after the host has freed it.
    if (previewTimer_) KillTimer(nullptr, previewTimer_);
    previewTimer_ = 0;
    current_ = nullptr;
    pre_.Release();
    if (manager_.IsSet()) manager_->DetachPreview();
    manager_.Release();
    inputs_.Release();
    document_.Release();
    UIProduct::OnStop();
  }

 private:
  static void CALLBACK RunPreview(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (!current_) return;
    current_->previewTimer_ = 0;
    if (current_->pre_.IsSet()) current_->pre_->SetMode(kPreviewRunning);
  }

  InterfacePtr<IUnknown> Player(const char* name) {
    InterfacePtr<IPlayerRegistry> registry;
    InterfacePtr<IUnknown> player;
    if (SUCCEEDED(CreateSiteObject(Context(), CLSID_PlayerRegistry, registry.Receive()))) {
      registry->Find(name, player.Receive());
    }
    return player;
  }

  void ShowDemoJob() {
    InterfacePtr<IManagerRegistry> registry;
    InterfacePtr<IUnknown> found;
    if (FAILED(CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive())) ||
        FAILED(registry->FindManager("VideoFiltersWindowManager", found.Receive())) ||
        FAILED(manager_.QueryFrom(found.Get()))) {
      Record("no video filters window manager");
      return;
    }
    manager_->AttachPreview(Player("crop").Get());
    manager_->ShowWindow(1);
    InterfacePtr<ITypedPropertyBag> job;
    PropertyBag::Create(job.Receive());
    job->SetBool("hasVideo", TRUE);
    job->SetBool("hasAudio", TRUE);
    job->SetUInt32("videoFrameWidth", 320);
    job->SetUInt32("videoFrameHeight", 240);
    manager_->JobSelectionChanged("clip", 1);
    manager_->ShowJob(job.Get());
    pre_ = FaceOf<IKestrinPreviewWindow>(Player("pre").Get());
    current_ = this;
    previewTimer_ = SetTimer(nullptr, 0, kRunAfterMs, &RunPreview);
  }

  // The product the timer runs the preview of; one per process.
  static inline VideoDemoProduct* current_ = nullptr;
  InterfacePtr<IKestrinPreviewWindow> pre_;
  UINT_PTR previewTimer_ = 0;
  InterfacePtr<IUnknown> document_;
  InterfacePtr<IUnknown> inputs_;
  InterfacePtr<WindowCloseWatch> primaryWatch_;
  bool ending_ = false;  // the primary window has closed
  InterfacePtr<IKestrinVideoFiltersWindowManager> manager_;
};

using Row = ComponentRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_KestrinProduct, &CreateAggregatable<VideoDemoProduct>),
    Row::Class(CLSID_VideoVisibleActor, &CreateAggregatable<VideoVisibleActor>),
    Row::ComponentName("VideoVisibleActor"),
    Row::End(),
};

}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, "Video filters demo", "videofiltersdemo", 1};
