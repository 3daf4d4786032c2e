#pragma once
// The job views on the GUI thread: the readiness rule, the refreshes of the
// windows that show jobs, the selection and the destination list, and the
// work of the deferred notifications (the product's manager-host handlers).
// The selected job's media previews are the product's (MediaPreviews).
#include <atomic>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "engine/EngineSeams.h"
#include "jobmodel/FilterChainFace.h"
#include "kestrin/JobRecord.h"

class CKestrinProduct;

// 3 without a job; for an encoding job 1 while its first pass is analysed,
// else 0; 2 for a done job; 3 for any other state. Reads the status text:
// the caller holds the job-list mutex.
LONG JobProgressKind(const JobRecord* job);

class JobViews final : public JobViewsSeam {
 public:
  explicit JobViews(CKestrinProduct& product) : product_(product) {}

  void EncodeStateDisplay() override;
  void JobsChanged(const std::vector<LONG>& indices) override;
  void DestinationList() override;
  void SelectionChanged() override;
  void CaptureInput(LONG_PTR duration, LONG_PTR video, LONG_PTR audio, LONG_PTR job) override;
  void StatisticsStart() override;
  void StatisticsStop() override;
  void ClearCaptureMenus() override;
  void ShowCaptureMenus(IUnknown* input) override;
  // The selected job's media previews (MediaPreviews).
  void SelectedJobStartedEncoding(JobRecord* job) override;
  void SelectedJobFinishedEncoding(JobRecord* job) override;
  void RestartSelectedPreviews() override;
  void StopPreviews() override;

  // Readiness changes only a job that is new, ready, done or failed: a
  // queued or encoding one keeps its state. Under the job-list mutex.
  void ReevaluateJobReadiness(LONG index, bool updateViews) override;
  void RefreshJobViews(LONG index) override;
  void RefreshJobViewsForSelection() override;
  void RefreshSelectedJob(bool updateViews) override;
  void LeaveSelectedJob(JobRecord* job) override;
  void ShowSelection(JobRecord* first, LONG count, bool notify) override;
  void JobSaved(JobRecord* job) override;

  // The capture dialogs of the selected job's input (E_POINTER without one).
  HRESULT ShowCaptureDialogMenus(ITypedPropertyBag* input);
  // The control of the capture dialogs the menus show, or null.
  IKVCaptureDialogControl* CaptureDialogControl() const { return dialogControl_.Get(); }
  // The SDK's control goes before the SDK unloads.
  void ReleaseCaptureDialogControl() { dialogControl_.Release(); }

  // The selected job's level meters on the audio visualisation manager
  // (JobViewsLevelMeters.cpp): its first level-meter prefilter is tap 0, its
  // second, when the job's audio is enabled, tap 1. Also on the
  // notification thread, under the job-list mutex.
  bool ShowsLevelMetersOf(JobRecord* job) override { return job && meteredJob_ == job; }
  void ReleaseLevelMeters() override;
  // Null lets the meters go and shows stereo labels.
  void ConnectLevelMeters(JobRecord* job) override;

 private:
  CKestrinProduct& product_;
  InterfacePtr<IKVCaptureDialogControl> dialogControl_;
  std::atomic<JobRecord*> meteredJob_{nullptr};
};
