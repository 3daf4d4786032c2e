// The preview switches of the main window and the preview
// windows' places.
#include "engine/KestrinProduct.h"

namespace {

// The highest audience index the output preview accepts: 30 is kept, while 31 or -1 falls back to
// 0.
constexpr LONG kLastMonitoredAudience = 30;

}  // namespace

// With the output monitor off or no job selected, the index is dropped, not remembered for later.
HRESULT CKestrinProduct::SetMonitoredAudience(LONG index) {
  JobRecord* job = SelectedJob();
  if (!outputMonitor_ || !job) return S_OK;
  const bool encoding = job->state == kJobEncoding;
  // An encoding job's preview is stopped before its index changes and started after, so no preview
  // runs across the change.
  if (encoding) previews_.StopOutputPreview(job);
  job->MonitoredAudience() = index < 0 || index > kLastMonitoredAudience ? 0 : index;
  if (encoding) previews_.StartOutputPreview(job);
  return S_OK;
}

HRESULT CKestrinProduct::SetInputMonitor(LONG on) {
  // Stored before the job is looked up, so the switch holds even when nothing is selected.
  inputMonitor_ = on ? 1 : 0;
  JobRecord* job = SelectedJob();
  if (!job) return S_OK;
  if (!on) {
    previews_.StopInputPreview(job);
  } else if (job->state == kJobEncoding) {
    previews_.StartInputPreview(job);
  } else {
    previews_.RefreshPreviews();
  }
  return S_OK;
}

HRESULT CKestrinProduct::SetOutputMonitor(LONG on) {
  outputMonitor_ = on ? 1 : 0;
  JobRecord* job = SelectedJob();
  // Unlike the input preview, a job that is not encoding has nothing to start or stop here.
  if (!job || job->state != kJobEncoding) return S_OK;
  if (on) {
    previews_.StartOutputPreview(job);
  } else {
    previews_.StopOutputPreview(job);
  }
  return S_OK;
}

HRESULT CKestrinProduct::GetInputPreviewRectangle(POINT* position, SIZE* size) {
  if (!position || !size) return E_POINTER;
  return previews_.WindowRectangle(true, position, size);
}

HRESULT CKestrinProduct::GetOutputPreviewRectangle(POINT* position, SIZE* size) {
  if (!position || !size) return E_POINTER;
  return previews_.WindowRectangle(false, position, size);
}
