/*
 * Runs two audience windows over templates loaded from a folder. ValidateOptions takes the folder
 * and log path, PostLoadLayout loads the SDK and the templates, and OpenLayout opens the windows
 * and passes clones of templates to the audience manager. The managers arrive separately through
 * RegisterManager, so they are tested before use. They work on this object's own collections,
 * which is why OnStop lets go of them before Shutdown empties anything.
 */
#include "AudienceDemoProduct.h"

#include <cstdio>

#include "core/com/FaceOf.h"
#include "core/dll/DllAccessPath.h"
#include "interfaces/Component.h"
#include "interfaces/PropertyList.h"
#include "jobmodel/CodecManagerFace.h"
#include "startup/FactoryObjects.h"

namespace {

// The encoder runs these dialog windows; the demo shows them at once.
void ShowWindow(IUnknown* window) {
  if (const auto component = FaceOf<IOstrelComponent>(window); component.IsSet()) component->SetVisible(TRUE);
}

// A missing list, a missing property and an empty buffer all give an empty string, so callers need
// only one test.
std::string Option(IKSOPropertyList* options, const char* name) {
  InterfacePtr<IKSOBuffer> text;
  if (!options || FAILED(options->GetPropertyCString(name, text.Receive())) || !text.IsSet()) return {};
  return BufferText(text.Get()).c_str();
}

// Whole kbit/s, rounded down: 64500 bit/s gives 64. A null audience or one without a property bag
// gives 0.
ULONG Kbps(IUnknown* audience) {
  InterfacePtr<ITypedPropertyBag> bag;
  ULONG bitrate = 0;
  if (audience && SUCCEEDED(bag.QueryFrom(audience))) bag->GetUInt32("avgBitrate", &bitrate);
  return bitrate / 1000;
}

// The video's start-up latency, as the demo checks it.
std::string Latency(IUnknown* audience) {
  InterfacePtr<IKVAudience> bag;
  InterfacePtr<ITypedPropertyBag> video;
  double latency = 0;
  // Without an audience, its bag or a video stream, the latency stays 0 and the text is "0.0 s".
  if (audience && SUCCEEDED(bag.QueryFrom(audience)) && FindVideoStream(bag.Get(), video.Receive())) {
    video->GetDouble("maxStartupLatency", &latency);
  }
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f s", latency);
  return text;
}

}  // namespace

void AudienceDemoProduct::OnStop() {
  // The watch's callback captures this object and uses the window pointers, so it is ended before
  // they are released.
  WindowCloseWatch::End(primaryWatch_);
  // The managers hold the product: let go of them so that both can go.
  audienceManager_.Release();
  templateManager_.Release();
  templateWindow_.Release();
  audienceWindow_.Release();
}

void AudienceDemoProduct::Shutdown() {
  OnStop();
  // Audiences, templates and the factory go before the library closes, since releasing an object
  // runs code of the library that made it.
  audiences_.clear();
  templates_ = AudienceTemplateCollection();
  document_.Release();
  factory_.Release();
  sdkLoader_.Close();
  UIProduct::Shutdown();
}

void AudienceDemoProduct::Log(const std::string& line) {
  if (logPath_.empty()) return;
  // The stream lives for this one statement, so each line is flushed and the file closed before
  // the call returns.
  std::ofstream(logPath_, std::ios::app) << line << "\n";
}

HRESULT AudienceDemoProduct::OpenSdk() {
  // PostLoadLayout, GetJobFactory and QueryCodecs all come through here; the first success loads
  // the factory and later calls reuse it.
  if (factory_.IsSet()) return S_OK;
  if (sdkLoader_.Open("kvse3290.dll", DT_EncSDK) != DllLoader::kNoError) return E_FAIL;
  auto entry = reinterpret_cast<KSOCreateKVJobFactoryProc>(sdkLoader_.GetSymbol("KSOCreateKVJobFactory"));
  return entry ? entry(factory_.Receive()) : E_FAIL;
}

HRESULT AudienceDemoProduct::ValidateOptions(IKSOPropertyList* options) {
  folder_ = Option(options, "audiences");
  // The folder ends in a backslash unless empty: "C:\demo" becomes "C:\demo\".
  if (!folder_.empty() && folder_.back() != '\\') folder_ += '\\';
  logPath_ = Option(options, "demolog");
  return UIProduct::ValidateOptions(options);
}

HRESULT AudienceDemoProduct::PostLoadLayout(IKSOPropertyList* options) {
  HRESULT hr = OpenSdk();
  if (FAILED(hr)) return hr;
  // The collection gets its factory and folder before Load, which has no other source for them
  // here.
  templates_.SetOwner(factory_.Get());
  templates_.SetDirectory(folder_);
  hr = templates_.Load(false, 0, nullptr);
  return FAILED(hr) ? hr : UIProduct::PostLoadLayout(options);
}

HRESULT AudienceDemoProduct::OpenLayout(IUnknown* document, const char* layoutName, IUnknown** window) {
  // Kept before a layout opens, because RegisterManager hands this document to each manager that
  // registers.
  document_ = InterfacePtr<IUnknown>(document);
  HRESULT hr = UIProduct::OpenLayout(document, layoutName, window);
  if (FAILED(hr)) return hr;
  primaryWatch_ = WindowCloseWatch::Start(*window, [this] { CloseOpenedWindows(); });
  hr = UIProduct::OpenLayout(document, "audiencetemplatesettings", templateWindow_.Receive());
  if (SUCCEEDED(hr) && templateManager_.IsSet()) templateManager_->SelectTemplate(0);
  if (SUCCEEDED(hr)) ShowWindow(templateWindow_.Get());
  InterfacePtr<IKVAudience> first;
  // With no templates, hr is still a success here, so the template window stands alone and the
  // call succeeds.
  if (FAILED(hr) || templates_.GetCount() == 0 || FAILED(templates_.CloneAt(0, first.Receive()))) return hr;
  audiences_ = {first};
  // The last template is the second audience: index 2 of three, or another clone of index 0 when
  // there is only one. A failed clone just leaves a list of one.
  if (InterfacePtr<IKVAudience> second; SUCCEEDED(templates_.CloneAt(templates_.GetCount() - 1, second.Receive()))) {
    audiences_.push_back(second);
  }
  hr = UIProduct::OpenLayout(document, "audiencesettings", audienceWindow_.Receive());
  if (SUCCEEDED(hr) && audienceManager_.IsSet()) {
    // The manager receives the addresses of both members, not copies, so they must outlast its use
    // of them.
    hr = audienceManager_->ShowAudience(0, first.Get(), &templates_, &audiences_, 0);
  }
  if (SUCCEEDED(hr)) ShowWindow(audienceWindow_.Get());
  return hr;
}

void AudienceDemoProduct::CloseOpenedWindows() {
  for (InterfacePtr<IUnknown>* window : {&templateWindow_, &audienceWindow_}) {
    // The audience window is unset when the folder held no templates; releasing each pointer makes
    // a repeated call skip it.
    if (window->IsSet()) CloseWindowForGood(Context(), window->Get());
    window->Release();
  }
}

HRESULT AudienceDemoProduct::GetJobFactory(IKVJobFactory** factory) {
  if (!factory) return E_POINTER;
  *factory = nullptr;
  // Any failure to load the SDK reaches the caller as E_FAIL, with the output already null.
  return SUCCEEDED(OpenSdk()) ? factory_.CopyTo(factory) : E_FAIL;
}

HRESULT AudienceDemoProduct::QueryCodecs(IUnknown** entries) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKSOCodecManger> codecs;
  HRESULT hr = OpenSdk();
  // Each query makes a new codec manager, which the local pointers release on return.
  if (SUCCEEDED(hr)) hr = factory_->CreateInstance(CLSID_KVCodecManager, made.Receive());
  if (SUCCEEDED(hr)) hr = codecs.QueryFrom(made.Get());
  return SUCCEEDED(hr) ? codecs->GetCodecs(0, entries) : hr;
}

HRESULT AudienceDemoProduct::RegisterManager(IUnknown* manager, const char* name) {
  if (!manager || !name) return E_FAIL;
  const std::string which = name;
  // Names are matched exactly, case included; any other name ends in E_FAIL and nothing is kept.
  if (which == "AudienceWindowManager") {
    const HRESULT hr = audienceManager_.QueryFrom(manager);
    if (SUCCEEDED(hr)) audienceManager_->SetLayoutDocument(document_.Get());
    return hr;
  }
  if (which == "AudienceTemplateSettingsWindowManager") {
    const HRESULT hr = templateManager_.QueryFrom(manager);
    if (SUCCEEDED(hr)) {
      templateManager_->SetLayoutDocument(document_.Get());
      templateManager_->SetTemplates(&templates_);
    }
    return hr;
  }
  return E_FAIL;
}

HRESULT AudienceDemoProduct::AudienceEdited(LONG index, IUnknown* audience) {
  // Index 0 at 225000 bit/s is logged as "edited 0 225 kbps".
  Log("edited " + std::to_string(index) + " " + std::to_string(Kbps(audience)) + " kbps");
  return S_OK;
}

HRESULT AudienceDemoProduct::AudienceTemplateSaved(IUnknown* audienceTemplate) {
  Log("template saved " + std::to_string(Kbps(audienceTemplate)) + " kbps, latency " + Latency(audienceTemplate));
  // Without a registered template manager the save is only logged and still succeeds.
  if (templateManager_.IsSet()) templateManager_->Open();
  return S_OK;
}

HRESULT AudienceDemoProduct::AudienceTemplatesChanged(LONG index) {
  Log("templates applied " + std::to_string(index));
  return S_OK;
}
