#include "AudienceBench.h"

#include "StagedBroker.h"
#include "core/text/TextFunctions.h"
#include "core/util/MessageBoxSeam.h"
#include "jobmodel/SettingsFiles.h"
#include "kestrin/Beep.h"
#include "kestrin/ProductFaces.h"

namespace audiencetest {

namespace {

// Read in parallel with kModes by codec choice: choice 2, for example, is the voice stream of an
// audio-video presentation.
constexpr const char* kPresentations[4] = {"audio-only", "audio-only", "audio-video", "audio-video"};
constexpr const char* kModes[4] = {"voice", "music", "voice", "music"};

// The beep hook is a plain function without a context argument, so the living bench lends it its
// counter here. This allows one bench at a time.
int* beepCount = nullptr;

void CountBeep(UINT) {
  if (beepCount) ++*beepCount;
}

InterfacePtr<ITypedPropertyBag> NewBag(IKVJobFactory* factory) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> bag;
  if (SUCCEEDED(factory->CreateInstance(IID_ITypedPropertyBag, made.Receive()))) bag.QueryFrom(made.Get());
  return bag;
}

// A stream made from its settings, as the SDK makes streams from a codec's.
InterfacePtr<ITypedPropertyBag> NewStream(IKVJobFactory* factory, ITypedPropertyBag* settings) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> stream;
  if (SUCCEEDED(factory->CreateFromProperties(CLSID_KVStream, settings, made.Receive(), 1, 0))) {
    stream.QueryFrom(made.Get());
  }
  return stream;
}

// Gives the first stream of the type, or an unset pointer if there is none. With the four audio
// streams of MakeAudience, "audioStream" therefore finds choice 0.
InterfacePtr<ITypedPropertyBag> StreamOf(IKVAudience* audience, const char* type) {
  for (ULONG i = 0; i < audience->GetStreamCount(); ++i) {
    InterfacePtr<ITypedPropertyBag> stream;
    const char* kind = nullptr;
    if (SUCCEEDED(audience->GetStream(i, stream.Receive())) && SUCCEEDED(stream->GetString("pluginType", &kind)) &&
        std::string(kind) == type) {
      return stream;
    }
  }
  return {};
}

}  // namespace

// product_ is made from sdk_'s factory, which works because sdk_ is declared before it in the
// class.
Bench::Bench()
    : product_(testsupport::MakeFake<RecordingProduct>(sdk_.Factory())),
      site_(testsupport::MakeFake<testsupport::FakeSite>()) {
  testsupport::UseStagedBroker();
  site_->Provide(CLSID_KestrinProduct, product_);
  templates_.SetOwner(sdk_.Factory());
  templates_.SetDirectory(folder_.Path());
  beepCount = &beeps_;
  SetActorBeep(&CountBeep);
  // Answers IDOK at once, so no test waits for a user, and keeps each box as "caption: text".
  SetMessageBoxHandler([this](HWND, const char* text, const char* caption, UINT) {
    boxes_.push_back(std::string(caption) + ": " + text);
    return IDOK;
  });
}

// The hooks outlive the bench: the message box handler holds this and beepCount points at a
// member, so both must go before the object does.
Bench::~Bench() {
  SetMessageBoxHandler({});
  SetActorBeep(nullptr);
  beepCount = nullptr;
}

InterfacePtr<IKVAudience> Bench::MakeAudience(const AudienceSpec& spec) const {
  IKVJobFactory* factory = sdk_.Factory();
  auto audience = sdk_.Create<IKVAudience>(CLSID_KVAudience);
  audience->SetString("name", spec.name.c_str());
  // The spec is in kbps and the properties are in bits per second: 34 becomes 34000.
  audience->SetUInt32("avgBitrate", spec.totalKbps * 1000);
  audience->SetUInt32("maxBitrate", spec.maximumKbps * 1000);
  auto video = NewBag(factory);
  video->SetString("pluginType", "videoStream");
  // An empty video codec leaves the property out altogether, whereas the audio streams below store
  // an empty name as it is.
  if (!spec.videoCodec.empty()) video->SetString("codecName", spec.videoCodec.c_str());
  video->SetString("encodingType", spec.encoding.c_str());
  video->SetDouble("maxFrameRate", spec.frameRate);
  video->SetUInt32("quality", static_cast<ULONG>(spec.quality));
  video->SetDouble("maxStartupLatency", 6);
  video->SetDouble("maxKeyFrameInterval", 8);
  video->SetInt32("enableLossProtection", 1);
  audience->AppendStream(NewStream(factory, video.Get()).Get());
  // One audio stream per codec choice, appended after the video in the order of kPresentations and
  // kModes. The context bag is what tells the four apart.
  for (int choice = 0; choice < 4; ++choice) {
    auto settings = NewBag(factory);
    settings->SetString("pluginType", "audioStream");
    settings->SetString("codecName", spec.codecs[choice].name.c_str());
    settings->SetUInt32("codecFlavor", spec.codecs[choice].flavor);
    auto stream = NewStream(factory, settings.Get());
    auto context = NewBag(factory);
    context->SetString("presentationType", kPresentations[choice]);
    context->SetString("audioMode", kModes[choice]);
    stream->SetBag("streamContext", context.Get());
    audience->AppendStream(stream.Get());
  }
  return audience;
}

// The path is plain concatenation, so the folder must end in a separator. A failed ASSERT leaves
// only this helper, and the calling test runs on.
void Bench::WriteTemplateFile(const std::string& folder, const AudienceSpec& spec) const {
  InterfacePtr<IKestrinSettingsFile> file;
  ASSERT_EQ(file.QueryFrom(MakeAudience(spec).Get()), S_OK);
  ASSERT_EQ(file->Save((folder + spec.name + ".ctad").c_str(), nullptr), S_OK);
}

std::map<std::string, std::string> Bench::Files(const std::string& folder) const {
  std::map<std::string, std::string> files;
  for (const std::string& name : testsupport::FileNamesIn(folder)) {
    files[name] = testsupport::ReadWholeFile(folder + name);
  }
  return files;
}

std::vector<const char*> Bench::SharedRoles() {
  return {"AudienceName",
          "AOVoiceDL",
          "AOMusicDL",
          "AVVoiceDL",
          "AVMusicDL",
          "MaxTotalBitrate",
          "MaxTotalBitrateSpinner",
          "TargetBitrateVar",
          "VarTotalBitrateSpinner",
          "VBRTBrRadio",
          "TarVQVarRadio",
          "TargetVideoQuality",
          "VarTarBitrateSpinner",
          "MaxBitrateVar",
          "MaximumbitrateVarSpinner",
          "FPSEdit",
          "FPSSpinner",
          "VideoVoiceBrText",
          "VideoMusicBrText",
          "AdvancedBtn",
          "OKBtn",
          "CancelBtn",
          "AdvancedAudienceWindow",
          "MaxLatencyEdit",
          "MaxLatencySpin",
          "MaxTimeEdit",
          "TimeFramesSpin",
          "LossProtectionCheck",
          "AdvOKBtn",
          "AdvCancelBtn",
          "RestoreDefaultsBtn"};
}

// The role must have been attached before. The actor's own text is set before the change is
// reported, so both agree when the manager hears of it. With leave false the edit stays open, as
// when Enter presses OK from within a field.
HRESULT Bench::Type(IKestrinEditTextActorClient* manager, const char* role, const char* text, bool leave) {
  manager->EditStarted(ActorObject(role));
  Actor(role).text = text;
  InterfacePtr<ITextObject> value;
  CreateTextFromString(text, value.Receive());
  manager->TextChanged(value.Get(), role);
  return leave ? manager->EditEnded(ActorObject(role)) : S_OK;
}

// A missing stream and a missing key both give "", so an expected empty text doesn't prove that
// the key exists.
std::string Bench::StreamText(IKVAudience* audience, const char* type, const char* key) {
  const char* text = nullptr;
  auto stream = StreamOf(audience, type);
  return stream.IsSet() && SUCCEEDED(stream->GetString(key, &text)) ? text : "";
}

// Starts from -1, so an audience without a video stream isn't mistaken for one with a stored 0.
double Bench::VideoDouble(IKVAudience* audience, const char* key) {
  double value = -1;
  if (auto video = StreamOf(audience, "videoStream"); video.IsSet()) video->GetDouble(key, &value);
  return value;
}

ULONG Bench::UInt(IKVAudience* audience, const char* key) {
  ULONG value = 0;
  audience->GetUInt32(key, &value);
  return value;
}

}  // namespace audiencetest
