#pragma once
// Jobs of the encoder SDK stand-in described in a few lines: the demo
// product's job and the statistics tests' jobs are made here.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/JobFactoryFace.h"

struct DemoStream {
  bool video = false;
  ULONG avgBitrate = 0;     // 0: the stream has none of its own
  double maxFrameRate = 0;  // video
  bool vbrQuality = false;  // video: set by "quality" rather than a bit rate
  bool vbrBitrate = false;  // video: a variable bit rate around the target
  ULONG quality = 0;
  double preroll = -1;      // "maxStartupLatency"; negative: none
  // Audio: the context's mode and, when named, its presentation (else that
  // of the job's input) and the codec.
  const char* audioMode = "stereo";
  const char* presentationType = nullptr;
  const char* codecName = nullptr;
  ULONG codecFlavor = 0;
};

struct DemoAudience {
  std::string name;
  ULONG avgBitrate = 0;
  std::vector<DemoStream> streams;
  ULONG maxBitrate = 0;  // a variable audience's ceiling; 0: none
};

struct DemoJobSettings {
  std::string name = "Demo job";
  bool inputVideo = true;
  bool inputAudio = true;
  bool disableVideo = false;
  bool disableAudio = false;
  ULONG stepMs = 1000;  // the SDK's run: five steps a pass
  bool twoPass = false;
  // With level meters the input is one of the SDK's, its prefilter chain
  // holding that many level-meter prefilters, and has this many audio
  // channels.
  ULONG levelMeters = 0;
  ULONG audioChannels = 2;
  std::vector<DemoAudience> audiences;
};

// The job with its input, media profile and audiences; the audio streams
// serve their mode for an input with or without video.
HRESULT MakeDemoJob(IKVJobFactory* factory, const DemoJobSettings& settings, InterfacePtr<IKVJob>& job);

// The audio meters demo's job: the statistics demo's audiences, one pass of
// five 12-second steps, an input with the two level meters of a run
// (before and after the gain) and `audioChannels` channels.
DemoJobSettings MetersDemoJobSettings(ULONG audioChannels);
// An audience with its streams, for a job whose input has video or not.
HRESULT MakeDemoAudience(IKVJobFactory* factory, const DemoAudience& wanted, bool withVideo,
                         InterfacePtr<IKVAudience>& audience);

// The statistics demo's job: "Broadband" (video and audio at 300 kbps) and
// "Dial-up" (a quality-based video with audio at 56 kbps), two passes of
// one-second steps.
DemoJobSettings StatisticsDemoJobSettings();
