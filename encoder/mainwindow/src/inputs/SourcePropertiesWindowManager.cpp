/*
 * Describes the input of the selected job as plain text and shows it in the Source Properties
 * window. DescribeSource does the work: it reads a property bag and returns a title and a text,
 * with Title, TrackBlock and the small readers above it supplying the parts. SetSelected passes
 * the title to toggle_ and the text to the registered text control. The remaining methods keep the
 * window's controls by role and route its button, menu item and Close button to toggle_.
 */
#include "mainwindow/SourcePropertiesWindowManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/text/TextFunctions.h"
#include "jobmodel/BagString.h"
#include "jobmodel/TimeValueFace.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/ProductRegistration.h"
#include "kestrin/RoleNames.h"

namespace {

// The text for an input that is in an error state, has neither audio nor video, or yields no track
// details.
constexpr char kNoProperties[] = "No Input Properties Available";

// An unreadable value reads as 0.
LONG Number(ITypedPropertyBag* bag, const char* key) {
  LONG value = 0;
  return bag && SUCCEEDED(bag->GetInt32(key, &value)) ? value : 0;
}
bool Flag(ITypedPropertyBag* bag, const char* key) {
  BOOL value = FALSE;
  return bag && SUCCEEDED(bag->GetBool(key, &value)) && value;
}
// Tests only whether the key can be read as a string; the value itself is not looked at.
bool Readable(ITypedPropertyBag* bag, const char* key) {
  const char* value = nullptr;
  return bag && SUCCEEDED(bag->GetString(key, &value));
}

std::string Format(const char* format, ...) {
  // The result holds at most 511 characters and vsnprintf cuts off the rest. DescribeSource joins
  // the input filename with + instead, so a long path is not shortened.
  char text[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof(text), format, arguments);
  va_end(arguments);
  return text;
}

// Any failed step, from a missing bag to a value without the time interface, gives an empty
// string, so the duration line keeps its label with nothing after it.
std::string DurationText(ITypedPropertyBag* bag) {
  InterfacePtr<IUnknown> object;
  InterfacePtr<IKVTimeValue> time;
  char text[64] = {};
  if (!bag || FAILED(bag->GetObject("duration", object.Receive())) || !object.IsSet() ||
      FAILED(time.QueryFrom(object.Get())) || FAILED(time->GetText(text, sizeof(text)))) {
    return "";
  }
  return text;
}

std::string SizeText(LONGLONG bytes) {
  // Exactly 1 MB still counts as KB: 1048576 bytes give "1024KB", 1048577 give "1.00MB" and
  // 2621440 give "2.50MB".
  if (bytes < 1048577) return Format("%.0f%s", static_cast<double>(bytes) / 1024.0, "KB");
  return Format("%.2f%s", static_cast<double>(bytes) / 1048576.0, "MB");
}

std::string Title(ITypedPropertyBag* input, bool file) {
  if (!Readable(input, "pluginType")) return "Source Properties";
  if (file) {
    const std::string name = BagString(input, "filename");
    if (name.empty()) return "Source Properties";
    const size_t last = name.rfind('\\');
    // Only the part after the last backslash is shown, so "C:\In\clip.avi" gives "Source
    // Properties - clip.avi". A name without a backslash is used whole.
    return "Source Properties - " + (last == std::string::npos ? name : name.substr(last + 1));
  }
  // A capture input is named by which device ids can be read, not by its tracks.
  const bool audio = Readable(input, "audioDeviceID");
  const bool video = Readable(input, "videoDeviceID");
  if (audio && video) return "Source Properties - A/V Capture";
  if (audio) return "Source Properties - Audio Capture";
  if (video) return "Source Properties - Video Capture";
  return "Source Properties";
}

// Builds the text for one track. A type other than the two known ones gives an empty block, which
// the caller takes as no details found.
std::string TrackBlock(ITypedPropertyBag* track, bool file) {
  const std::string type = BagString(track, "trackType");
  std::string block;
  if (type == "videoStream") {
    double rate = 0.0;
    if (FAILED(track->GetDouble("videoFrameRate", &rate))) rate = 0.0;
    block = "Video Track\n" +
            Format("   Dimensions: %d x %d\n", Number(track, "videoFrameWidth"), Number(track, "videoFrameHeight")) +
            Format("   Frame Rate: %f FPS\n", rate) + Format("   Format: %s\n", BagString(track, "videoColorFormat").c_str());
    if (file) block += Format("   Duration: %s\n", DurationText(track).c_str());
  } else if (type == "audioStream") {
    const std::string format = BagString(track, "audioFormat");
    // One channel reads "Mono" and any other count "Stereo". The "pcm" format gets a descriptive
    // name, while other formats are shown as stored.
    block = "Audio Track\n" + Format("   Channels: %s\n", Number(track, "audioChannels") == 1 ? "Mono" : "Stereo") +
            Format("   Bit Depth: %d\n", Number(track, "audioBitDepth")) +
            Format("   Sample Rate: %d Hz\n", Number(track, "audioSampleRate")) +
            (format == "pcm" ? std::string("   Format: Uncompressed Audio\n") : Format("   Format: %s\n", format.c_str()));
    if (file) block += Format("   Duration:  %s\n", DurationText(track).c_str());
  }
  return block;
}

}  // namespace

SourceDescription DescribeSource(ITypedPropertyBag* input, bool several) {
  // Without an input the text is empty, not the "no properties" message; the title tells whether
  // several jobs are selected.
  if (!input) return {several ? "Source Properties - Multiple Jobs Selected" : "Source Properties", ""};
  const bool file = BagString(input, "pluginType") == "avFileInput";
  // Starts with the "no properties" message, so each early return below already carries a usable
  // title and text.
  SourceDescription description{Title(input, file), kNoProperties};
  const std::string status = BagString(input, "Status");
  const bool usable = status != "Error" && status != "initializationFailed";
  // An input that failed, or that has neither video nor audio, keeps its title but gets no
  // details.
  if (!usable || (!Flag(input, "hasVideo") && !Flag(input, "hasAudio"))) return description;
  std::string text = "Source Type: ";
  if (file) {
    LONGLONG size = 0;
    if (FAILED(input->GetInt64("fileSizeBytes", &size))) size = 0;
    text += "Audio/Video File\n\nInput Filename: " + BagString(input, "filename") + "\n" +
            Format("File Size: %s\n", SizeText(size).c_str()) +
            Format("Total Duration: %s\n", DurationText(input).c_str());
  } else {
    text += "Capture Device\n\n";
  }
  bool anyTrack = false;
  // Track bags are numbered from 0: two tracks are read as "kPropTrackInfo0" and
  // "kPropTrackInfo1". An unreadable numTracks counts as 0, so the loop does not run.
  for (LONG index = 0; index < Number(input, "numTracks"); ++index) {
    InterfacePtr<ITypedPropertyBag> track;
    if (FAILED(input->GetBag(Format("%s%d", "kPropTrackInfo", index).c_str(), track.Receive())) || !track.IsSet()) {
      // The first missing track ends the list, and blocks already added are kept.
      break;
    }
    const std::string block = TrackBlock(track.Get(), file);
    anyTrack = anyTrack || !block.empty();
    text += block;
  }
  // The source header alone is not shown: unless at least one track gave a block, the "no
  // properties" message stays.
  if (anyTrack) description.text = text;
  return description;
}

HRESULT SourcePropertiesWindowManager::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IKestrinSourcePropertiesWindowManager)) {
    return Answer(static_cast<IKestrinSelectionWindowManager*>(this), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

void SourcePropertiesWindowManager::Shutdown() {
  text_.Release();
  for (auto& other : others_) other.Release();
  toggle_.Release();
  view_.Release();
  factory_.Release();
}

HRESULT SourcePropertiesWindowManager::SetSite(IUnknown* context) {
  InterfacePtr<IUnknown> product;
  const HRESULT hr = RegisterWithProduct(context, static_cast<IKestrinSelectionWindowManager*>(this),
                                         "SourcePropertiesWindowManager", factory_, product);
  // Released first, so a new site without this interface leaves view_ empty and not pointing at
  // the former product. A missing view is not reported as a failure; the result is that of the
  // registration.
  view_.Release();
  if (product.IsSet()) view_.QueryFrom(product.Get());
  return hr;
}

HRESULT SourcePropertiesWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor || !role) return E_FAIL;
  if (IsRole(role, "BasicWindow")) return toggle_.KeepWindow(actor);
  if (IsRole(role, "SourcePropsBtn")) return toggle_.KeepCheck(actor);
  if (IsRole(role, "SourcePropsMenuItem")) return toggle_.KeepMenuItem(actor);
  if (IsRole(role, "MainText")) {
    text_.Release();
    return text_.QueryFrom(actor);
  }
  if (IsRole(role, "dragger") || IsRole(role, "Close")) {
    // Slot 0 holds the dragger and slot 1 the Close button; UnregisterActor relies on the same
    // numbering.
    others_[IsRole(role, "Close") ? 1 : 0] = InterfacePtr<IUnknown>(actor);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT SourcePropertiesWindowManager::UnregisterActor(IUnknown*, const char* role) {
  if (IsRole(role, "BasicWindow")) toggle_.KeepWindow(nullptr);
  if (IsRole(role, "SourcePropsBtn")) toggle_.KeepCheck(nullptr);
  if (IsRole(role, "SourcePropsMenuItem")) toggle_.KeepMenuItem(nullptr);
  if (IsRole(role, "MainText")) text_.Release();
  if (IsRole(role, "dragger")) others_[0].Release();
  if (IsRole(role, "Close")) others_[1].Release();
  return S_OK;
}

HRESULT SourcePropertiesWindowManager::Show(LONG show) { return toggle_.Show(view_.Get(), show != 0); }
HRESULT SourcePropertiesWindowManager::Close() { return toggle_.Show(view_.Get(), false); }

HRESULT SourcePropertiesWindowManager::SetSelected(void* input, LONG several) {
  // The untyped pointer must be the input's property bag. JobSettingsWindowManager's method of the
  // same name expects a JobRecord, so the two kinds of argument must not be mixed up.
  const SourceDescription description = DescribeSource(static_cast<ITypedPropertyBag*>(input), several != 0);
  toggle_.SetTitle(description.title);
  InterfacePtr<ITextObject> text;
  // The title above is updated even when no text control is registered.
  if (text_.IsSet() && SUCCEEDED(CreateTextFromString(description.text.c_str(), text.Receive()))) {
    text_->SetText(text.Get());
  }
  return S_OK;
}

HRESULT SourcePropertiesWindowManager::CloseQuery() {
  toggle_.Closed();
  return S_OK;  // kept hidden: the product opens the window type only once
}

HRESULT SourcePropertiesWindowManager::ButtonClicked(IUnknown*, const char* role) {
  // The Close button takes the same path as the toggle button, through toggle_, instead of closing
  // the window directly.
  return IsRole(role, "Close") ? Show(0) : S_OK;
}

HRESULT SourcePropertiesWindowManager::StateChanged(long state, const char* role) {
  return IsRole(role, "SourcePropsBtn") ? Show(state) : S_OK;
}

HRESULT SourcePropertiesWindowManager::MenuItemChosen(const char* role) {
  return IsRole(role, "SourcePropsMenuItem") ? toggle_.Toggle(view_.Get()) : S_OK;
}
