#pragma once
// An input made from a bag, and the job's prefilter chain. Every input keeps
// the bag it was made from under "userSpecifiedPropBag" and describes itself
// by its "pluginType":
// - "avFileInput": "Okay" when its "filename" names an existing media file
//   (by extension), with fixed media keys but the file's size and the
//   picture's size, which a file of the maker's format gives (else
//   320x240), and one description per track ("numTracks", then
//   "kPropTrackInfo0" ...: the video, then the audio); audio-only
//   extensions give an input without video. A missing file or another extension gives
//   "Error".
// - "captureInput": holds its devices ("audioDeviceID", "videoDeviceID")
//   while it lives: "Okay" when they were free, "initializationFailed" while
//   another live capture input holds one, "Error" for a device the SDK does
//   not have. IKVCaptureInput gives them back ("Hibernating") and takes them
//   again; IKVCapturePreview runs the devices for previews while they are
//   held.
// - any other type: "Error" (an empty input of that type).
#include <string>
#include <vector>

#include "inputs/FilterChain.h"
#include "inputs/MediaFileHead.h"
#include "inputs/PreviewSinks.h"
#include "jobmodel/PreviewSinkFaces.h"

// Every input is the sink host of its source's previews.
class Input final : public FilterChainObject<IKVCaptureInput, IKVSinkHost, IKVCapturePreview> {
 public:
  // `userBag` 1: `settings` is the user's bag; 0: `settings` is an input
  // whose "userSpecifiedPropBag" is (re-creating it).
  static HRESULT CreateFrom(ITypedPropertyBag* settings, ULONG userBag, IUnknown** out);
  ~Input() override;

  // Only a capture input answers as one, though every input has the face.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out && !capture_ && IsEqualIID(iid, IID_IKVCaptureInput)) return UnknownInterface(out);
    return FilterChainObject::QueryInterface(iid, out);
  }
  const GUID& STDMETHODCALLTYPE ClassId() override { return CLSID_KVInput; }

  HRESULT STDMETHODCALLTYPE GiveBackDevices() override;
  HRESULT STDMETHODCALLTYPE Restart() override;
  // Stored as the bag it was made from (and its chain): read back, it
  // describes itself again (InputStorage.cpp).
  HRESULT STDMETHODCALLTYPE GetStoredBag(ITypedPropertyBag** bag) override;
  HRESULT STDMETHODCALLTYPE Loaded() override;

  HRESULT STDMETHODCALLTYPE DescribeFormat(ITypedPropertyBag* settings) override {
    return PreviewSinks::Describe(this, settings);
  }
  HRESULT STDMETHODCALLTYPE AttachSink(ITypedPropertyBag* settings, IUnknown* sink) override {
    return sinks_.Attach(settings, sink);
  }
  HRESULT STDMETHODCALLTYPE DetachSink(IUnknown* sink) override { return sinks_.Detach(sink); }
  ULONG STDMETHODCALLTYPE GetSinkCount() override { return sinks_.Count(); }
  // A capture input previews only while it holds its devices; a file input
  // always can.
  HRESULT STDMETHODCALLTYPE StartPreview() override;
  HRESULT STDMETHODCALLTYPE StopPreview() override;

 protected:
  void* AnswerMore(REFIID iid) override;

 private:
  void Describe();
  void DescribeFile();
  void DescribeCapture();
  // The input's own picture keys, as its preview sinks and the run read them.
  void DescribePicture(const PictureSize& picture, double frameRate);
  bool capture_ = false;
  std::vector<std::string> devices_;  // held while awake
  PreviewSinks sinks_;
};
