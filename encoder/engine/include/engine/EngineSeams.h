#pragma once
// Where the queue, the worker and the notifications reach the parts of the
// engine that manage job views, inputs, prefilters and previews. Each part
// is one interface here; the product holds one of each and calls nothing
// else of it. Until a part is wired, its base below does nothing, which is
// what the product needs while no job has views, capture inputs or prefilters.
#include <vector>

#include <unknwn.h>

struct JobRecord;

// The job views (readiness, refreshes and the deferred notifications' work
// on the GUI thread).
class JobViewsSeam {
 public:
  virtual ~JobViewsSeam() = default;
  virtual void EncodeStateDisplay() {}
  // The job indices posted since the last run (-1: all jobs).
  virtual void JobsChanged(const std::vector<LONG>& indices) {}
  virtual void DestinationList() {}
  virtual void SelectionChanged() {}
  virtual void CaptureInput(LONG_PTR duration, LONG_PTR video, LONG_PTR audio, LONG_PTR job) {}
  virtual void StatisticsStart() {}
  virtual void StatisticsStop() {}
  // The selected job's encoding previews: started before its encode and
  // stopped after it.
  virtual void SelectedJobStartedEncoding(JobRecord* job) {}
  virtual void SelectedJobFinishedEncoding(JobRecord* job) {}
  virtual void ClearCaptureMenus() {}
  virtual void ShowCaptureMenus(IUnknown* input) {}
  virtual void RestartSelectedPreviews() {}
  // The selected job's level meters (notification thread, job-list mutex held).
  virtual bool ShowsLevelMetersOf(JobRecord* job) { return false; }
  virtual void ReleaseLevelMeters() {}
  virtual void ConnectLevelMeters(JobRecord* job) {}

  // The refreshes the job list runs on the GUI thread after it changed a
  // job or the selection.
  virtual void ReevaluateJobReadiness(LONG index, bool updateViews) {}
  virtual void RefreshJobViews(LONG index) {}
  virtual void RefreshJobViewsForSelection() {}
  // The selected job's views (with `updateViews`) and previews again.
  virtual void RefreshSelectedJob(bool updateViews) {}
  // Stops the selected job's previews and level meters.
  virtual void StopPreviews() {}
  // The selection leaves `job` (its previews, statistics and crop preview).
  virtual void LeaveSelectedJob(JobRecord* job) {}
  // The managers that show one job (output, job settings, statistics) get
  // the new selection: its first job, or null, and the number selected.
  virtual void ShowSelection(JobRecord* first, LONG count, bool notify) {}
  // The output window manager shows the job's outputs and, when it has
  // audiences, their summary.
  virtual void ShowJobOutputs(JobRecord* job) {}
  // The statistics window manager hears that the job was saved.
  virtual void JobSaved(JobRecord* job) {}
  // Closing every job: the output window manager closes.
  virtual void CloseOutputs() {}
};


// The job list's audio monitor switch.
class JobListSeam {
 public:
  virtual ~JobListSeam() = default;
  virtual void SetAudioMonitorForPass(LONG pass) {}
};

// The audio prefilters a run needs.
class PrefiltersSeam {
 public:
  virtual ~PrefiltersSeam() = default;
  virtual void PrepareAudioPrefilters(JobRecord* job) {}
  virtual void FinishAudioPrefilters(JobRecord* job) {}
};

// Capture inputs around a run and on the device registry's requests.
class CaptureSeam {
 public:
  virtual ~CaptureSeam() = default;
  // Before the run: reclaims the devices of a hibernating or failed
  // capture input and starts it again (or re-adds it).
  virtual void ReclaimBeforeRun(JobRecord* job) {}
  // After the run: stops a capture input and lets its devices go; with
  // `bringBack` it is made ready for preview again.
  virtual void ReleaseAfterRun(JobRecord* job, bool bringBack) {}
  virtual bool IsCaptureInput(JobRecord* job) { return false; }
  // The device registry took the devices of the selected job: stop its input.
  virtual void StopInput(JobRecord* job) {}
  // A device became free for the selected job's waiting input.
  virtual void ReinitialiseInput(JobRecord* job) {}
};
