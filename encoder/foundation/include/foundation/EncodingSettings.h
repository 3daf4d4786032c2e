#pragma once
// Answers to the recurring questions of the encoder's windows about inputs,
// capture devices, codecs, audiences and their streams, and picture sizes.
// None keeps state; interface pointers are borrowed unless said otherwise.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/JobFactoryFace.h"

using BagList = std::vector<InterfacePtr<ITypedPropertyBag>>;
using AudienceList = std::vector<InterfacePtr<IKVAudience>>;

// Inputs: the flag, unless "Status" is unreadable, "Error",
// "initializationFailed" or "Hibernating" (then 0, also for no input).
int InputHasVideo(ITypedPropertyBag* input);
int InputHasAudio(ITypedPropertyBag* input);
// 1 when the bool "disableVideo" / "disableAudio" reads 0; else 0.
int IsVideoEnabled(ITypedPropertyBag* settings);
int IsAudioEnabled(ITypedPropertyBag* settings);

// The device IDs a device setting names: one digit selects the device at
// that index, "text*" every device whose ID contains "text", "" itself, and
// any other text is an ID. `media` 1 is audio, anything else video.
HRESULT GetCaptureDevices(const char* setting, int media, IKVJobFactory* context,
                          std::vector<std::string>& devices);

// Codec bags: the first index by "codecName" ignoring case, or by uint32
// "codecFlavor" and the exact name; -1 when none.
int FindCodecIndexByName(const BagList& codecs, const char* name);
int FindCodecByNameAndFlavor(const BagList& codecs, ULONG flavor, const char* name);

// Replaces `stream` in the audience by a new stream made from the codec's
// "instantiationProps" merged into the stream's "userSpecifiedPropBag".
HRESULT ApplyUserStreamProperties(IKVJobFactory* factory, IKVAudience* audience, ITypedPropertyBag* stream,
                                  ITypedPropertyBag** newStream, ITypedPropertyBag* codec);

// 1 and the first stream of "pluginType" "videoStream" (a reference for the
// caller), else 0.
int FindVideoStream(IKVAudience* audience, ITypedPropertyBag** stream);
int GetVideoCodecName(IKVAudience* audience, std::string& name);
// 1 and the first audio stream whose "streamContext" has the audio mode and
// presentation type, else 0.
int FindAudioStream(IKVAudience* audience, const char* audioMode, const char* presentation,
                    ITypedPropertyBag** stream);
// As FindVideoStream, but 0 without a stream when the job's input has audio
// and no video; E_FAIL (negative) when an argument is missing.
int FindVideoStreamForInput(IKVJob* job, IKVAudience* audience, ITypedPropertyBag** stream);
// The audio stream that serves the job's input as its outputs are set up:
// FindAudioStream with the audio mode of the job's audience collection and
// "audio-video" or "audio-only". 0 when the job has no output, the audio is
// not encoded, or nothing matches.
int ApplyInputPresentation(IKVJob* job, IKVAudience* audience, ITypedPropertyBag** stream);
// Appends the audience's streams (references added) and returns their count;
// releases the caller's reference on the audience.
int CollectStreams(IKVAudience* audience, BagList& streams);

// Names ("name") compare ignoring case.
void SortObjectsByName(BagList& objects);
int FindNamedObjectFrom(const BagList& objects, int start, const char* name);
int CompareNames(ITypedPropertyBag* a, ITypedPropertyBag* b);
// The audience order: constant-rate before quality-based, then quality or
// average and maximum bit rate, then names; equal ones 0 when AudiencesEqual.
int CompareAudiences(IKVAudience* a, IKVAudience* b);
int IndexOfEqualObject(const AudienceList& audiences, IKVAudience* audience);
// 1 when both have the same streams, compared setting by setting.
int AudiencesEqual(IKVAudience* a, IKVAudience* b);
// 0 when the candidate may join the job's audiences, else the reason 1-6.
int CheckAudienceCompatibility(const AudienceList& audiences, IKVAudience* candidate);
// The "name", and the rate as "%d kbps" or, for a quality-based video, "%d %".
void FormatBitrateText(IKVAudience* audience, std::string& name, std::string& rate);

// 1 when every setting of the source was copied into the destination
// through their settings snapshots.
int CopyProperties(IUnknown* destination, IUnknown* source);

ULONG RoundToMultipleOf4(ULONG value);
ULONG TruncateToMultipleOf4(ULONG value);
// Output sizes in proportion to input sizes on multiples of 4: v × b ÷ a and
// v × a ÷ b. A zero operand gives 0.
ULONG ScaleByRatioRound4(ULONG value, ULONG a, ULONG b);
ULONG ScaleByInverseRatioRound4(ULONG value, ULONG a, ULONG b);
