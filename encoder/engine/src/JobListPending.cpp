// Placeholder answers of the job list's operations while they are built on
// another branch; this file goes when that work is merged.
#include "engine/KestrinProduct.h"

// Until the real operations arrive, the answer depends on the return type: most operations that
// report an HRESULT give E_NOTIMPL, while LONG queries give 0, which a caller reads as "no" or
// "none" and cannot tell from a real answer.
HRESULT CKestrinProduct::CloseAllJobs() { return E_NOTIMPL; }
LONG CKestrinProduct::IsSelectedJobEncoding() { return 0; }
HRESULT CKestrinProduct::CreateDefaultJob(LONG) { return E_NOTIMPL; }
// Copies the elements from `indices` up to `indices + count` into a vector for the other overload,
// so the caller's array need not outlive the call. `indices` must point to `count` readable
// elements; a count of 0 passes an empty vector. The last argument has no effect.
HRESULT CKestrinProduct::SelectJobs(const LONG* indices, LONG count, LONG) {
  SelectJobs(std::vector<LONG>(indices, indices + count));
  return S_OK;
}
HRESULT CKestrinProduct::ShowJobSettings() { return E_NOTIMPL; }
HRESULT CKestrinProduct::RemoveJobs(LONG, const LONG*, LONG, LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::DuplicateJob(LONG) { return E_NOTIMPL; }
// Counted anew from Selection() at each call, so no separate count has to be kept in step.
LONG CKestrinProduct::GetSelectedJobCount() { return static_cast<LONG>(Selection().size()); }
// Neither out parameter is written, so a caller must check the result before it reads them.
HRESULT CKestrinProduct::GetSelectedJobs(LONG*, LONG*) { return E_NOTIMPL; }
HRESULT CKestrinProduct::GetEncodingJobIndex(LONG*) { return E_NOTIMPL; }
// The index is not looked at: one past the list gets 0 just as a valid one does.
LONG CKestrinProduct::GetJobState(LONG) { return 0; }
LONG CKestrinProduct::GetStartRequested(LONG) { return 0; }
// An empty literal rather than null, so callers can use the text without a null check; it has
// static lifetime and must not be freed.
const char* CKestrinProduct::GetJobFileName(LONG) { return ""; }
LONG CKestrinProduct::IsEncoding() { return 0; }
LONG CKestrinProduct::IsQueueBusy() { return 0; }
LONG CKestrinProduct::IsJobSelected(LONG) { return 0; }
LONG CKestrinProduct::SelectedJobHasAudiences() { return 0; }
LONG CKestrinProduct::CountSelectedFileDestinations() { return 0; }
LONG CKestrinProduct::CountSelectedServerDestinations() { return 0; }
LONG CKestrinProduct::GetInputCount(LONG) { return 0; }
// The record pointer stays as the caller left it, so it must not be followed after this result.
HRESULT CKestrinProduct::GetJobRecord(LONG, JobRecord**) { return E_NOTIMPL; }
LONG CKestrinProduct::RestoreDefaultJob() { return 0; }
LONG CKestrinProduct::CanEditSelectedJob() { return 0; }
HRESULT CKestrinProduct::OpenJobFile(const char*, LONG*, LONG, const char*) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetJobFileName(LONG, const char*, LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SerializeJob(LONG) { return E_NOTIMPL; }
LONG CKestrinProduct::SaveAsDefaultJob() { return 0; }
HRESULT CKestrinProduct::AddInputFileAsJob(const char*, LONG, LONG, LONG_PTR) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetMonitoredAudience(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetInputMonitor(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetOutputMonitor(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetAudioMonitor(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetAudioMonitorForPass(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::ForwardAudioVisualization0() { return E_NOTIMPL; }
HRESULT CKestrinProduct::ForwardAudioVisualization1() { return E_NOTIMPL; }
HRESULT CKestrinProduct::GetInputPreviewRectangle(POINT*, SIZE*) { return E_NOTIMPL; }
HRESULT CKestrinProduct::GetOutputPreviewRectangle(POINT*, SIZE*) { return E_NOTIMPL; }
