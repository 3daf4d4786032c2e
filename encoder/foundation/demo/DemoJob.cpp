/*
 * Builds an SDK encoding job from a plain spec struct. The job comes first, then its media
 * profile, the profile's audience collection and the input bag, and finally one audience per spec
 * entry with its streams appended. A failed creation or append ends the build with its HRESULT,
 * while the results of the property sets are not looked at. The last function fills in the spec
 * for the statistics demo's job.
 */
#include "DemoJob.h"

namespace {

// The object arrives as IUnknown and is then asked for Face, so a class that lacks that interface
// fails here too. With no settings the factory makes a blank instance.
template <class Face>
HRESULT Make(IKVJobFactory* factory, REFCLSID clsid, ITypedPropertyBag* settings, InterfacePtr<Face>& out) {
  InterfacePtr<IUnknown> made;
  const HRESULT hr = settings ? factory->CreateFromProperties(clsid, settings, made.Receive(), 1, 0)
                              : factory->CreateInstance(clsid, made.Receive());
  return FAILED(hr) ? hr : out.QueryFrom(made.Get());
}

HRESULT MakeStream(IKVJobFactory* factory, const DemoStream& spec, bool withVideo,
                   InterfacePtr<ITypedPropertyBag>& stream) {
  InterfacePtr<ITypedPropertyBag> settings;
  HRESULT hr = Make(factory, IID_ITypedPropertyBag, nullptr, settings);
  if (FAILED(hr)) return hr;
  settings->SetString("pluginType", spec.video ? "videoStream" : "audioStream");
  if (spec.avgBitrate) settings->SetUInt32("avgBitrate", spec.avgBitrate);
  // A negative preroll leaves the latency out of the bag, while 0 is still written; for the
  // bitrate above, 0 is the value that leaves it out.
  if (spec.preroll >= 0) settings->SetDouble("maxStartupLatency", spec.preroll);
  if (spec.video) {
    settings->SetDouble("maxFrameRate", spec.maxFrameRate);
    settings->SetString("encodingType", spec.vbrQuality ? "vbrQuality" : "cbr");
    settings->SetUInt32("quality", spec.quality);
  } else {
    InterfacePtr<ITypedPropertyBag> context;
    hr = Make(factory, IID_ITypedPropertyBag, nullptr, context);
    if (FAILED(hr)) return hr;
    context->SetString("audioMode", "stereo");
    context->SetString("presentationType", withVideo ? "audio-video" : "audio-only");
    settings->SetBag("streamContext", context.Get());
  }
  // The stream is created from the finished bag, so every setting has to be in it by now.
  return Make(factory, CLSID_KVStream, settings.Get(), stream);
}

}  // namespace

HRESULT MakeDemoJob(IKVJobFactory* factory, const DemoJobSpec& spec, InterfacePtr<IKVJob>& job) {
  if (!factory) return E_POINTER;
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  InterfacePtr<ITypedPropertyBag> input;
  // The caller's pointer is filled here, so after a later failure it can hold a half-built job;
  // only the HRESULT tells whether it is complete.
  HRESULT hr = Make(factory, CLSID_KVJob, nullptr, job);
  if (SUCCEEDED(hr)) hr = factory->CreateFromProperties(CLSID_KVMediaProfile, nullptr,
                                                        reinterpret_cast<IUnknown**>(profile.Receive()), 1, 0);
  if (SUCCEEDED(hr)) hr = job->SetMediaProfile(profile.Get());
  if (SUCCEEDED(hr)) hr = profile->GetAudiences(audiences.Receive());
  if (SUCCEEDED(hr)) hr = Make(factory, IID_ITypedPropertyBag, nullptr, input);
  if (FAILED(hr)) return hr;
  job->SetString("name", spec.name.c_str());
  job->SetUInt32("stepMilliseconds", spec.stepMs);
  job->SetBool("enableTwoPass", spec.twoPass);
  input->SetString("Status", "Ready");
  input->SetBool("hasVideo", spec.inputVideo);
  input->SetBool("hasAudio", spec.inputAudio);
  job->SetInput(input.Get());
  audiences->SetBool("disableVideo", spec.disableVideo);
  audiences->SetBool("disableAudio", spec.disableAudio);
  audiences->SetString("audioMode", "stereo");
  // The presentation depends on the whole job, not on one stream: with input video present but
  // disableVideo set, audio streams are labelled audio-only.
  const bool withVideo = spec.inputVideo && !spec.disableVideo;
  for (const DemoAudience& audienceSpec : spec.audiences) {
    InterfacePtr<IKVAudience> audience;
    hr = Make(factory, CLSID_KVAudience, nullptr, audience);
    if (FAILED(hr)) return hr;
    audience->SetString("name", audienceSpec.name.c_str());
    audience->SetUInt32("avgBitrate", audienceSpec.avgBitrate);
    for (const DemoStream& streamSpec : audienceSpec.streams) {
      InterfacePtr<ITypedPropertyBag> stream;
      hr = MakeStream(factory, streamSpec, withVideo, stream);
      if (SUCCEEDED(hr)) hr = audience->AppendStream(stream.Get());
      if (FAILED(hr)) return hr;
    }
    hr = audiences->AppendAudience(audience.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

DemoJobSpec StatisticsDemoJobSpec() {
  DemoJobSpec spec;
  spec.name = "Demo job";
  spec.twoPass = true;  // ten one-second steps
  DemoStream audio;
  audio.avgBitrate = 32000;
  audio.preroll = 2.5;
  DemoStream video;
  video.video = true;
  video.maxFrameRate = 25;
  video.preroll = 3.0;
  spec.audiences.push_back({"Broadband", 300000, {video, audio}});
  DemoStream quality = video;
  quality.maxFrameRate = 15;
  quality.vbrQuality = true;
  quality.quality = 75;
  quality.preroll = 5.0;
  // The first push_back copied audio, so this change leaves Broadband at 32000 and gives only
  // Dial-up 16000.
  audio.avgBitrate = 16000;
  spec.audiences.push_back({"Dial-up", 56000, {quality, audio}});
  return spec;
}
