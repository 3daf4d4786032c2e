/*
 * Chooses the stream of an audience that suits the job's input. The media the input has ready
 * decide whether a lookup runs, and for audio the enable flags and audioMode of the media
 * profile's audience collection also decide what it looks for.
 */
#include "foundation/EncodingSettings.h"
#include "settings/BagReads.h"

namespace {

InterfacePtr<ITypedPropertyBag> InputOf(IKVJob* job) {
  InterfacePtr<ITypedPropertyBag> input;
  job->GetInput(input.Receive());
  return input;
}

// The settings the job's outputs share: its media profile's audience collection.
InterfacePtr<ITypedPropertyBag> OutputSettingsOf(IKVJob* job) {
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  InterfacePtr<ITypedPropertyBag> settings;
  if (SUCCEEDED(job->GetMediaProfile(0, profile.Receive())) && profile.IsSet() &&
      SUCCEEDED(profile->GetAudiences(audiences.Receive())) && audiences.IsSet()) {
    settings = InterfacePtr<ITypedPropertyBag>(audiences.Get());
  }
  return settings;
}

}  // namespace

int FindVideoStreamForInput(IKVJob* job, IKVAudience* audience, ITypedPropertyBag** stream) {
  // E_FAIL becomes a negative int, so success has to be tested as 1 and not as nonzero.
  if (!job || !audience || !stream) return static_cast<int>(E_FAIL);
  InterfacePtr<ITypedPropertyBag> input = InputOf(job);
  if (InputHasAudio(input.Get()) && !InputHasVideo(input.Get())) return 0;
  return FindVideoStream(audience, stream);
}

int ApplyInputPresentation(IKVJob* job, IKVAudience* audience, ITypedPropertyBag** stream) {
  if (!job || !audience) return 0;
  InterfacePtr<ITypedPropertyBag> input = InputOf(job);
  const int hasVideo = InputHasVideo(input.Get());
  const int hasAudio = InputHasAudio(input.Get());
  // An input that is not ready, or has neither medium, is treated as undecided: it gets the
  // audio-video stream whatever the enable flags say.
  const bool noMedia = !hasVideo && !hasAudio;
  if (!job->HasOutput()) return 0;

  InterfacePtr<ITypedPropertyBag> settings = OutputSettingsOf(job);
  const bool audioCounts = hasAudio && IsAudioEnabled(settings.Get());
  const bool videoCounts = hasVideo && IsVideoEnabled(settings.Get());
  // A job that encodes video only has no audio stream to choose.
  if (!audioCounts && !noMedia) return 0;
  const char* audioMode = TextOf(settings.Get(), "audioMode");
  if (!audioMode) return 0;
  // An input with both media gives audio-video, or audio-only once video is disabled.
  const char* presentation = videoCounts || noMedia ? "audio-video" : "audio-only";
  return FindAudioStream(audience, audioMode, presentation, stream);
}
