#pragma once
// The selected job's media previews on the GUI thread: the "pre" window
// shows the input, "post" the encoded output while the job encodes, "crop"
// a still picture for the cropping controls. The windows' sinks are
// attached to the SDK's sink hosts of the job's input and of the job; a
// capture input runs its device for them while it does not encode.
#include <mutex>

#include "core/com/InterfacePtr.h"
#include "interfaces/PreviewWindowFaces.h"
#include "jobmodel/PreviewSinkFaces.h"
#include "kestrin/JobRecord.h"

class CKestrinProduct;

class MediaPreviews {
 public:
  explicit MediaPreviews(CKestrinProduct& product) : product_(product) {}

  // Finds "pre", "post" and "crop" through the host's named components,
  // turns them off and hands "pre" and "post" to the main window manager; a
  // window that is not there is skipped from then on.
  void FindWindows();
  // The counterpart at the product's stop: the "crop" window's player holds
  // the video filters manager as its overlay client, and that manager holds
  // the product, so the windows found are let go and the manager's overlay
  // is taken back before the product lets go of its managers.
  void LetGoOfWindows();

  // Stops and restarts what the selected job shows (a file input with
  // video waits, at most 300 times 5 ms, for the "crop" window to stop
  // before its source is let go).
  void RefreshPreviews();
  // The previews and the capture preview stop (the level meters too): of
  // the selected job, or of `job`, which the selection is leaving.
  void StopPreviews();
  void StopPreviews(JobRecord* job);
  // "pre", then "post", off: no job is shown.
  void TurnWindowsOff();
  // "pre" off: the job's input is not shown.
  void TurnInputWindowOff();
  // After a prefilter, destination or clip change: what the output pane
  // will show.
  void RefreshOutputPreview();
  // The selected job's encode began or ended.
  void SelectedJobStartedEncoding(JobRecord* job);
  void SelectedJobFinishedEncoding(JobRecord* job);

  // Tells the main window what the job's input shows (1 video, with the
  // input's video sink settings; 2 audio only; else 0).
  void ShowInputKind(JobRecord* job);
  HRESULT StartInputPreview(JobRecord* job);
  void StopInputPreview(JobRecord* job);
  HRESULT StartOutputPreview(JobRecord* job);
  void StopOutputPreview(JobRecord* job);
  void StartCropPreview();
  void StopCropPreview();
  void StartCapturePreview(JobRecord* job);
  void StopCapturePreview(JobRecord* job);
  // A capture input's "pre" level meter and the product's audio sink.
  void PrepareLevelMeterPreview(JobRecord* job);

  // A sink settings bag for the job's input: its sink host (kept in the
  // record) fills the format; E_FAIL for an unusable input.
  HRESULT PrepareSinkSettings(const char* mediaFormat, JobRecord* job, ITypedPropertyBag* settings);
  // The output picture's size: the stored "outputWidth"/"outputHeight" (one
  // missing follows the source's ratio), else the enabled crop, else the
  // display size when set, else the frame size.
  static void OutputSinkSize(JobRecord* job, ULONG* width, ULONG* height);

  // The "pre" (input) or "post" window's place and size in its window.
  HRESULT WindowRectangle(bool input, POINT* position, SIZE* size);

  bool InputPreviewRunning() const { return inputRunning_; }
  bool OutputPreviewRunning() const { return outputRunning_; }
  bool CapturePreviewStarted() const { return captureStarted_; }

 private:
  void SetMode(IKestrinPreviewWindow* window, LONG mode);
  HRESULT NewSinkSettings(ULONG position, InterfacePtr<ITypedPropertyBag>* settings);
  HRESULT OutputSinkSettings(JobRecord* job, InterfacePtr<ITypedPropertyBag>* settings);
  void ShowAudienceRows(JobRecord* job, bool on);
  void WaitForCropStopped();
  void ConnectLevelMeters(JobRecord* job);
  bool VisualizationWantsInput();
  bool ShowInput();
  bool ShowOutput();
  IUnknown* OwnAudioSink();

  CKestrinProduct& product_;
  InterfacePtr<IKestrinPreviewWindow> pre_;
  InterfacePtr<IKestrinPreviewWindow> post_;
  InterfacePtr<IKestrinPreviewWindow> crop_;
  bool inputRunning_ = false;
  bool outputRunning_ = false;
  InterfacePtr<IKVSinkHost> cropHost_;  // the input the "crop" sink is attached to
  bool captureStarted_ = false;
  bool metersConnected_ = false;
  bool ownSinkAttached_ = false;
  std::mutex captureLock_;
};
