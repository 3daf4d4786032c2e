/*
 * Builds an input from user settings and writes what it finds about the source back into the
 * input's own properties. CreateFrom makes the object, keeps a copy of the settings and runs
 * Describe, which branches to a media file or a capture device. Problems with the source show in
 * the "Status" property rather than in the creation result. Capture inputs share a process-wide
 * table of device holders, which Restart claims from and which GiveBackDevices and the destructor
 * release.
 */
#include "inputs/Input.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "encoding/TimeValue.h"
#include "foundation/PropertyBag.h"
#include "inputs/MediaFileHead.h"
#include "jobs/SdkCreation.h"

namespace {

// Compared with a lower-case extension without its dot; a file with any other extension is
// described as "Error".
const char* const kMediaExtensions[] = {"avi", "aif", "aifc", "aiff", "dv",  "mpg", "mpeg", "m1v",
                                        "mp2", "mp3", "mpa",  "mpe",  "mpv2", "m3u", "snd", "mov",
                                        "qt",  "au",  "wav",  "wma",  "wmf",  "wmv"};
// A media extension missing from this list counts as video with audio, so a new audio-only type
// belongs in both lists.
const char* const kAudioOnlyExtensions[] = {"aif", "aifc", "aiff", "mp2", "mp3", "mpa",
                                            "m3u", "snd",  "au",   "wav", "wma"};
// Audio of these is compressed; the others' is plain samples.
const char* const kMpegAudioExtensions[] = {"mp2", "mp3", "mpa", "m3u", "mpg", "mpeg", "m1v", "mpe", "mpv2"};
// DescribeCapture refuses any other name; the ids CaptureDeviceService lists have to stay equal to
// these.
const char* const kAudioDevices[] = {"Stand-in Microphone", "Stand-in Mixer Line"};
const char* const kVideoDevices[] = {"Stand-in Camera", "Stand-in Capture Box"};
// The picture of a capture device, and of a video file that does not say.
constexpr PictureSize kDefaultPicture = {320, 240};
// The figures of a file whose headers do not give them.
constexpr LONGLONG kFileMilliseconds = 60000;
constexpr double kFileFrameRate = 29.97;
constexpr AudioTrackFormat kFileAudio = {44100, 16, 2};
constexpr double kCaptureFrameRate = 25.0;

template <size_t N>
bool Listed(const char* const (&list)[N], const std::string& text) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* entry) { return text == entry; });
}

// The extension of a path's file name, lower case; empty for none.
std::string ExtensionOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  // A dot before the last separator belongs to a folder: "C:\a.b\clip" has no extension, while
  // "C:\a.b\clip.WAV" gives "wav".
  const size_t dot = path.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

// Which live capture input holds each device, process-wide as real devices are.
std::mutex& DevicesLock() {
  static std::mutex lock;
  return lock;
}
// Access only with DevicesLock held. The holder pointers are compared and never followed.
std::map<std::string, const void*>& DeviceHolders() {
  static std::map<std::string, const void*> holders;
  return holders;
}

// Takes all the devices for `holder`, or none when one is held by another.
bool ClaimDevices(const std::vector<std::string>& devices, const void* holder) {
  std::lock_guard<std::mutex> guard(DevicesLock());
  auto& holders = DeviceHolders();
  // Checks every device before taking one, so a refusal leaves the table unchanged. Devices the
  // holder already has pass, which lets Restart run again on an input that still holds them.
  for (const std::string& device : devices) {
    auto found = holders.find(device);
    if (found != holders.end() && found->second != holder) return false;
  }
  for (const std::string& device : devices) holders[device] = holder;
  return true;
}

void FreeDevices(const void* holder) {
  std::lock_guard<std::mutex> guard(DevicesLock());
  auto& holders = DeviceHolders();
  for (auto it = holders.begin(); it != holders.end();) {
    // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
    it = it->second == holder ? holders.erase(it) : std::next(it);
  }
}

InterfacePtr<IUnknown> Duration(LONGLONG milliseconds) {
  InterfacePtr<IKVTimeValue> time = MakeRef<IKVTimeValue, TimeValue>();
  if (time.IsSet()) time->SetMilliseconds(milliseconds);
  return InterfacePtr<IUnknown>(time.Get());
}

// The description of a file's stream, stored by its caller as
// "kPropTrackInfo<index>": numbers are signed, and each track has its own
// duration.
InterfacePtr<ITypedPropertyBag> NewTrack(const char* type, LONGLONG milliseconds) {
  InterfacePtr<ITypedPropertyBag> track;
  if (FAILED(PropertyBag::Create(track.Receive()))) return track;
  track->SetString("trackType", type);
  track->SetObject("duration", Duration(milliseconds).Get());
  return track;
}

std::string TrackKey(int index) { return "kPropTrackInfo" + std::to_string(index); }

// A device's own dialogs: "captureDialogNames" (a bag whose walk gives the
// names in order, ending in kPropertyEnumEnd) and the control that shows them.
// There is no device to show a dialog of: each opening is recorded in the
// bag "shownCaptureDialogs" beside them, as "last" (the dialog's name) and
// "count".
class CaptureDialogControl final : public RefObject<IKVCaptureDialogControl> {
 public:
  CaptureDialogControl(std::vector<std::string> names, ITypedPropertyBag* shown)
      : names_(std::move(names)), shown_(shown) {}
  HRESULT STDMETHODCALLTYPE ShowDialog(LONG index, LONG_PTR) override {
    if (index < 0 || static_cast<size_t>(index) >= names_.size()) return E_INVALIDARG;
    ULONG count = 0;
    shown_->GetUInt32("count", &count);
    shown_->SetUInt32("count", count + 1);
    return shown_->SetString("last", names_[index].c_str());
  }

 private:
  std::vector<std::string> names_;
  InterfacePtr<ITypedPropertyBag> shown_;
};

void AddCaptureDialogs(ITypedPropertyBag* input, const char* key, const char* device) {
  std::vector<std::string> names = {std::string(device) + " Settings", std::string(device) + " Source"};
  InterfacePtr<ITypedPropertyBag> dialogs;
  InterfacePtr<ITypedPropertyBag> list;
  InterfacePtr<ITypedPropertyBag> shown;
  // Without its bags the input simply gets no dialogs; the rest of its description goes on.
  if (FAILED(PropertyBag::Create(dialogs.Receive())) || FAILED(PropertyBag::Create(list.Receive())) ||
      FAILED(PropertyBag::Create(shown.Receive()))) {
    return;
  }
  // Has to run before the names are moved into the control below. List and control share one
  // order, so a name's position in the list is the index ShowDialog takes.
  for (size_t index = 0; index < names.size(); ++index) {
    list->SetString(("dialog" + std::to_string(index)).c_str(), names[index].c_str());
  }
  dialogs->SetBag("captureDialogNames", list.Get());
  dialogs->SetBag("shownCaptureDialogs", shown.Get());
  InterfacePtr<IKVCaptureDialogControl> control =
      MakeRef<IKVCaptureDialogControl, CaptureDialogControl>(std::move(names), shown.Get());
  dialogs->SetObject("captureDialogControl", control.Get());
  input->SetBag(key, dialogs.Get());
}

}  // namespace

HRESULT Input::CreateFrom(ITypedPropertyBag* settings, ULONG userBag, IUnknown** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!settings) return E_INVALIDARG;
  InterfacePtr<ITypedPropertyBag> user(settings);
  // A nonzero userBag means that `settings` is itself the user's bag; otherwise the user's bag is
  // nested inside it and has to be there.
  if (!userBag && FAILED(settings->GetBag("userSpecifiedPropBag", user.Receive()))) return E_INVALIDARG;
  const HRESULT hr = CreateSdkObjectFrom<Input, IKVFilterChain>(user.Get(), out);
  if (FAILED(hr)) return hr;
  // Goes back down through IKVFilterChain, the face named in the creation call above, before
  // reaching Input.
  auto* input = static_cast<Input*>(static_cast<IKVFilterChain*>(*out));
  InterfacePtr<ITypedPropertyBag> kept;
  // Copied from the user's bag before Describe runs, so the copy holds none of the derived
  // properties. A failed copy does not fail the creation.
  if (SUCCEEDED(PropertyBag::Create(kept.Receive())) && SUCCEEDED(CopySettingsInto(kept.Get(), user.Get()))) {
    input->SetBag("userSpecifiedPropBag", kept.Get());
  }
  // Creation succeeds even for a missing file or a busy device; callers have to read "Status".
  input->Describe();
  return S_OK;
}

// Keeps the table from holding the address of a dead input, which would block its devices for
// others.
Input::~Input() { FreeDevices(this); }

void* Input::AnswerMore(REFIID iid) {
  // Both ids get the same pointer, and no reference is added here.
  if (IsEqualIID(iid, CLSID_KVInput) || IsEqualIID(iid, IID_ITypedPropertyBag)) {
    return static_cast<ITypedPropertyBag*>(static_cast<IKVFilterChain*>(this));
  }
  return nullptr;
}

void Input::Describe() {
  const char* type = "";
  GetString("pluginType", &type);
  if (std::strcmp(type, "avFileInput") == 0) {
    DescribeFile();
  } else if (std::strcmp(type, "captureInput") == 0) {
    DescribeCapture();
  } else {
    SetString("Status", "Error");
  }
}

void Input::DescribeFile() {
  const char* name = "";
  GetString("filename", &name);
  const std::string path(name);
  const std::string extension = ExtensionOf(path);
  WIN32_FILE_ATTRIBUTE_DATA file{};
  // The attributes also rule out a folder named like a media file, such as "clip.avi".
  const bool exists = !path.empty() && GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &file) &&
                      !(file.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  if (!exists || !Listed(kMediaExtensions, extension)) {
    SetString("Status", "Error");
    SetBool("hasAudio", FALSE);
    SetBool("hasVideo", FALSE);
    return;
  }
  const bool video = !Listed(kAudioOnlyExtensions, extension);
  SetString("Status", "Okay");
  SetBool("hasAudio", TRUE);
  SetBool("hasVideo", video ? TRUE : FALSE);
  SetString("trackType", video ? "audioVideo" : "audio");
  // The high half is widened before the shift, as shifting a 32-bit value by 32 is undefined. High
  // 1 and low 0 give 4294967296.
  SetInt64("fileSizeBytes", static_cast<LONGLONG>(file.nFileSizeHigh) << 32 | file.nFileSizeLow);
  MediaFileFacts facts;
  facts.picture = kDefaultPicture;
  facts.frameRate = kFileFrameRate;
  facts.audio = kFileAudio;
  facts.milliseconds = kFileMilliseconds;
  // The defaults are set before this call, so a figure the headers do not give keeps its default.
  ReadMediaFileFacts(path, &facts);
  SetUInt32("audioChannels", static_cast<ULONG>(facts.audio.channels));
  SetObject("duration", Duration(facts.milliseconds).Get());
  // Numbers the tracks without gaps: video takes 0 and audio 1, or audio takes 0 when alone. A
  // track that could not be created uses no number, so numTracks matches the stored keys.
  LONG tracks = 0;
  if (video) {
    const PictureSize picture = facts.picture;
    DescribePicture(picture, facts.frameRate);
    if (auto track = NewTrack("videoStream", facts.milliseconds); track.IsSet()) {
      track->SetInt32("videoFrameWidth", static_cast<LONG>(picture.width));
      track->SetInt32("videoFrameHeight", static_cast<LONG>(picture.height));
      track->SetDouble("videoFrameRate", facts.frameRate);
      track->SetString("videoColorFormat", "YUY2");
      SetBag(TrackKey(tracks++).c_str(), track.Get());
    }
  }
  if (auto track = NewTrack("audioStream", facts.milliseconds); track.IsSet()) {
    track->SetInt32("audioChannels", facts.audio.channels);
    track->SetInt32("audioBitDepth", facts.audio.bitDepth);
    track->SetInt32("audioSampleRate", facts.audio.sampleRate);
    track->SetString("audioFormat", Listed(kMpegAudioExtensions, extension) ? "MPEG Audio" : "pcm");
    SetBag(TrackKey(tracks++).c_str(), track.Get());
  }
  SetInt32("numTracks", tracks);
}

void Input::DescribeCapture() {
  // Set before the device checks, so that StartPreview also refuses an input that fails them.
  capture_ = true;
  const char* audio = nullptr;
  const char* video = nullptr;
  GetString("audioDeviceID", &audio);
  GetString("videoDeviceID", &video);
  // At least one device is needed, and one unknown name refuses both. devices_ then stays empty,
  // which makes a later Restart return E_FAIL.
  if ((!audio && !video) || (audio && !Listed(kAudioDevices, audio)) || (video && !Listed(kVideoDevices, video))) {
    SetString("Status", "Error");
    return;
  }
  if (audio) devices_.emplace_back(audio);
  if (video) devices_.emplace_back(video);
  SetBool("hasAudio", audio ? TRUE : FALSE);
  SetBool("hasVideo", video ? TRUE : FALSE);
  // An input with both devices counts as video capture.
  SetString("captureMediaType", video ? "videoCapture" : "audioCapture");
  if (video) {
    DescribePicture(kDefaultPicture, kCaptureFrameRate);
    AddCaptureDialogs(this, "videoCaptureDialogs", video);
  }
  if (audio) {
    SetUInt32("audioChannels", 2);
    AddCaptureDialogs(this, "audioCaptureDialogs", audio);
  }
  // Claims the devices last. When another input holds one, this input stays fully described, with
  // "initializationFailed" as its status.
  Restart();
}

void Input::DescribePicture(const PictureSize& picture, double frameRate) {
  SetUInt32("inputWidth", picture.width);
  SetUInt32("inputHeight", picture.height);
  // The run's output file takes its picture size and frame rate from the videoFrame properties,
  // not from inputWidth and inputHeight.
  SetUInt32("videoFrameWidth", picture.width);
  SetUInt32("videoFrameHeight", picture.height);
  SetDouble("videoFrameRate", frameRate);
  SetString("videoColorFormat", "YUY2");
}

HRESULT Input::GiveBackDevices() {
  // devices_ keeps the names, so Restart can claim the same devices again.
  FreeDevices(this);
  SetString("Status", "Hibernating");
  return S_OK;
}

HRESULT Input::Restart() {
  if (devices_.empty()) return E_FAIL;
  const bool held = ClaimDevices(devices_, this);
  SetString("Status", held ? "Okay" : "initializationFailed");
  // S_FALSE passes SUCCEEDED, so a caller has to compare with S_OK or read "Status" to learn that
  // a device is held elsewhere.
  return held ? S_OK : S_FALSE;
}

HRESULT Input::StartPreview() {
  const char* status = "";
  GetString("Status", &status);
  // Only a capture input depends on its status here: after GiveBackDevices it is refused until
  // Restart gets the devices back.
  if (capture_ && std::strcmp(status, "Okay") != 0) return E_FAIL;
  return S_OK;
}

// StartPreview only checks and starts nothing, so there is nothing to undo.
HRESULT Input::StopPreview() { return S_OK; }
