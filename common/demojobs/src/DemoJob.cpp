/*
 * Turns plain settings structs into encoder objects through a job factory. MakeDemoJob creates the
 * job, attaches a media profile, builds the input and then appends the wanted audiences to the
 * collection it got from that profile. MakeDemoAudience appends the streams in the same way, and
 * each stream is created from a property bag filled beforehand. The two settings functions touch
 * no factory: they only fill structs, the meters job starting from the statistics job.
 */
#include "DemoJob.h"

#include "jobmodel/FilterChainFace.h"

namespace {

// Creates an object as IUnknown and then queries it for the interface the caller's handle names.
// Without settings it uses CreateInstance, with them CreateFromProperties. The first reference is
// dropped on return, so `out` lives on the one its query took.
template <class Face>
HRESULT Make(IKVJobFactory* factory, REFCLSID clsid, ITypedPropertyBag* settings, InterfacePtr<Face>& out) {
  InterfacePtr<IUnknown> made;
  const HRESULT hr = settings ? factory->CreateFromProperties(clsid, settings, made.Receive(), 1, 0)
                              : factory->CreateInstance(clsid, made.Receive());
  return FAILED(hr) ? hr : out.QueryFrom(made.Get());
}

HRESULT MakeStream(IKVJobFactory* factory, const DemoStream& demo, bool withVideo,
                   InterfacePtr<ITypedPropertyBag>& stream) {
  InterfacePtr<ITypedPropertyBag> settings;
  HRESULT hr = Make(factory, IID_ITypedPropertyBag, nullptr, settings);
  if (FAILED(hr)) return hr;
  settings->SetString("pluginType", demo.video ? "videoStream" : "audioStream");
  // A zero bit rate is left out of the bag rather than written as 0. The start-up latency below
  // differs: 0 is a real value there and is written, and only a negative one is left out.
  if (demo.avgBitrate) settings->SetUInt32("avgBitrate", demo.avgBitrate);
  if (demo.preroll >= 0) settings->SetDouble("maxStartupLatency", demo.preroll);
  if (demo.video) {
    settings->SetDouble("maxFrameRate", demo.maxFrameRate);
    // The quality flag is tested first, so a stream with both flags set becomes "vbrQuality".
    settings->SetString("encodingType", demo.vbrQuality ? "vbrQuality" : demo.vbrBitrate ? "vbrBitrate" : "cbr");
    settings->SetUInt32("quality", demo.quality);
  } else {
    InterfacePtr<ITypedPropertyBag> context;
    hr = Make(factory, IID_ITypedPropertyBag, nullptr, context);
    if (FAILED(hr)) return hr;
    context->SetString("audioMode", demo.audioMode);
    // A presentation named by the stream wins over the one derived from the job: with none named,
    // withVideo true gives "audio-video" and false gives "audio-only".
    context->SetString("presentationType",
                       demo.presentationType ? demo.presentationType : withVideo ? "audio-video" : "audio-only");
    settings->SetBag("streamContext", context.Get());
    if (demo.codecName) {
      settings->SetString("codecName", demo.codecName);
      settings->SetUInt32("codecFlavor", demo.codecFlavor);
    }
  }
  // The stream is created from the finished bag, so every property has to be set above this call.
  return Make(factory, CLSID_KVStream, settings.Get(), stream);
}

// The job's input: a plain bag, or an SDK input whose chain holds the level
// meters.
HRESULT MakeInput(IKVJobFactory* factory, const DemoJobSettings& settings, InterfacePtr<ITypedPropertyBag>& input) {
  InterfacePtr<ITypedPropertyBag> empty;
  // With no meters this bag is the input itself and the next line returns it. With meters it goes
  // to `empty`, which serves only as the settings of the SDK input made below.
  HRESULT hr = Make(factory, IID_ITypedPropertyBag, nullptr, settings.levelMeters ? empty : input);
  if (FAILED(hr) || !settings.levelMeters) return hr;
  InterfacePtr<IKVFilterChain> chain;
  hr = Make(factory, CLSID_KVInput, empty.Get(), chain);
  // Two meters mean two rounds, each making a new record and a new prefilter. The first failure
  // ends the loop through its condition and is reported after it.
  for (ULONG meter = 0; SUCCEEDED(hr) && meter < settings.levelMeters; ++meter) {
    InterfacePtr<ITypedPropertyBag> record;
    InterfacePtr<ITypedPropertyBag> prefilter;
    hr = Make(factory, IID_ITypedPropertyBag, nullptr, record);
    if (SUCCEEDED(hr)) hr = record->SetString("pluginType", "levelMeterPrefilter");
    if (SUCCEEDED(hr)) hr = Make(factory, CLSID_KVPrefilter, record.Get(), prefilter);
    if (SUCCEEDED(hr)) hr = chain->AppendFilter(prefilter.Get());
  }
  if (FAILED(hr)) return hr;
  chain->SetUInt32("audioChannels", settings.audioChannels);
  // `input` and `chain` are two interfaces of one object, so properties set later through `input`
  // land on the object that holds the prefilters. On an earlier failure `input` is still unset.
  return input.QueryFrom(chain.Get());
}

}  // namespace

// Streams are appended in the order of `wanted.streams`. The first one that fails ends the work,
// and `audience` then still holds the object with the streams appended so far, so callers must go
// by the result and not by whether the handle is set.
HRESULT MakeDemoAudience(IKVJobFactory* factory, const DemoAudience& wanted, bool withVideo,
                         InterfacePtr<IKVAudience>& audience) {
  HRESULT hr = Make(factory, CLSID_KVAudience, nullptr, audience);
  if (FAILED(hr)) return hr;
  audience->SetString("name", wanted.name.c_str());
  audience->SetUInt32("avgBitrate", wanted.avgBitrate);
  if (wanted.maxBitrate) audience->SetUInt32("maxBitrate", wanted.maxBitrate);
  for (const DemoStream& demoStream : wanted.streams) {
    InterfacePtr<ITypedPropertyBag> stream;
    hr = MakeStream(factory, demoStream, withVideo, stream);
    if (SUCCEEDED(hr)) hr = audience->AppendStream(stream.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

// `job` is filled by the first step, so after a later failure it can hold a partly built job; only
// a success code means it is complete. The creation steps are chained, each running only if the
// one before succeeded, because the later ones use the objects the earlier ones made.
HRESULT MakeDemoJob(IKVJobFactory* factory, const DemoJobSettings& settings, InterfacePtr<IKVJob>& job) {
  if (!factory) return E_POINTER;
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  InterfacePtr<ITypedPropertyBag> input;
  HRESULT hr = Make(factory, CLSID_KVJob, nullptr, job);
  if (SUCCEEDED(hr)) hr = factory->CreateFromProperties(CLSID_KVMediaProfile, nullptr,
                                                        reinterpret_cast<IUnknown**>(profile.Receive()), 1, 0);
  if (SUCCEEDED(hr)) hr = job->SetMediaProfile(profile.Get());
  // The collection belongs to the profile already given to the job, which is how audiences
  // appended at the end reach the job without another setter.
  if (SUCCEEDED(hr)) hr = profile->GetAudiences(audiences.Receive());
  if (SUCCEEDED(hr)) hr = MakeInput(factory, settings, input);
  if (FAILED(hr)) return hr;
  job->SetString("name", settings.name.c_str());
  job->SetUInt32("stepMilliseconds", settings.stepMs);
  job->SetBool("enableTwoPass", settings.twoPass);
  input->SetString("Status", "Ready");
  input->SetBool("hasVideo", settings.inputVideo);
  input->SetBool("hasAudio", settings.inputAudio);
  job->SetInput(input.Get());
  audiences->SetBool("disableVideo", settings.disableVideo);
  audiences->SetBool("disableAudio", settings.disableAudio);
  audiences->SetString("audioMode", "stereo");
  // Video counts only when the input has it and the job has not disabled it: inputVideo true with
  // disableVideo true gives false, so the audio streams say "audio-only". The video streams of an
  // audience are still appended in that case.
  const bool withVideo = settings.inputVideo && !settings.disableVideo;
  for (const DemoAudience& wanted : settings.audiences) {
    InterfacePtr<IKVAudience> audience;
    hr = MakeDemoAudience(factory, wanted, withVideo, audience);
    if (SUCCEEDED(hr)) hr = audiences->AppendAudience(audience.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

DemoJobSettings StatisticsDemoJobSettings() {
  DemoJobSettings settings;
  settings.name = "Demo job";
  settings.twoPass = true;  // ten one-second steps
  DemoStream audio;
  audio.avgBitrate = 32000;
  audio.preroll = 2.5;
  DemoStream video;
  video.video = true;
  video.maxFrameRate = 25;
  video.preroll = 3.0;
  // The streams are copied into the audience, so changing `audio` further down affects "Dial-up"
  // only and "Broadband" keeps 32000.
  settings.audiences.push_back({"Broadband", 300000, {video, audio}});
  // Starts from the video stream, so whatever is not overridden here, such as the video flag,
  // carries over.
  DemoStream quality = video;
  quality.maxFrameRate = 15;
  quality.vbrQuality = true;
  quality.quality = 75;
  quality.preroll = 5.0;
  audio.avgBitrate = 16000;
  settings.audiences.push_back({"Dial-up", 56000, {quality, audio}});
  return settings;
}

// Keeps both audiences of the statistics job and changes only the run and the input. One pass of
// five 12000 ms steps covers 60 seconds, against 2 x 5 x 1 = 10 seconds for the statistics job.
DemoJobSettings MetersDemoJobSettings(ULONG audioChannels) {
  DemoJobSettings settings = StatisticsDemoJobSettings();
  settings.name = "Meters job";
  settings.twoPass = false;
  settings.stepMs = 12000;
  settings.levelMeters = 2;
  settings.audioChannels = audioChannels;
  return settings;
}
