// The preview and meter switches of the main window and the preview
// windows' places.
#include "engine/JobPartManagerCalls.h"
#include "engine/KestrinProduct.h"

namespace {

constexpr LONG kLastMonitoredAudience = 30;
constexpr LONG kInputTap = 0;
constexpr LONG kOutputTap = 1;
// The first pass of a two-pass run, as far as its status text goes before
// its closing parenthesis.
constexpr char kFirstPassPrefix[] = "Analyzing (1st pass";

}  // namespace

HRESULT CKestrinProduct::SetMonitoredAudience(LONG index) {
  JobRecord* job = SelectedJob();
  if (!outputMonitor_ || !job) return S_OK;
  const bool encoding = job->state == kJobEncoding;
  if (encoding) previews_.StopOutputPreview(job);
  job->MonitoredAudience() = index < 0 || index > kLastMonitoredAudience ? 0 : index;
  if (encoding) previews_.StartOutputPreview(job);
  return S_OK;
}

HRESULT CKestrinProduct::SetInputMonitor(LONG on) {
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
  if (!job || job->state != kJobEncoding) return S_OK;
  if (on) {
    previews_.StartOutputPreview(job);
  } else {
    previews_.StopOutputPreview(job);
  }
  return S_OK;
}

HRESULT CKestrinProduct::SetAudioMonitor(LONG on) {
  auto meters = managers_.Get<IAudioVisualizationTapCalls>(ManagerSlot::kAudioVisualization);
  if (!meters.IsSet()) return S_OK;
  return on ? meters->EnableTap(kInputTap) : meters->DisableTap(kInputTap);
}

HRESULT CKestrinProduct::SetAudioMonitorForPass(LONG on) {
  auto meters = managers_.Get<IAudioVisualizationTapCalls>(ManagerSlot::kAudioVisualization);
  if (!meters.IsSet()) return S_OK;
  bool analysing = false;
  if (JobRecord* job = Job(EncodingJobIndex())) {
    // The output meters show nothing while the first pass only analyses.
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    analysing = job->statusText.rfind(kFirstPassPrefix, 0) == 0;
  }
  return on && !analysing ? meters->EnableTap(kOutputTap) : meters->DisableTap(kOutputTap);
}
HRESULT CKestrinProduct::ForwardAudioVisualization0() { return E_NOTIMPL; }
HRESULT CKestrinProduct::ForwardAudioVisualization1() { return E_NOTIMPL; }

HRESULT CKestrinProduct::GetInputPreviewRectangle(POINT* position, SIZE* size) {
  if (!position || !size) return E_POINTER;
  return previews_.WindowRectangle(true, position, size);
}

HRESULT CKestrinProduct::GetOutputPreviewRectangle(POINT* position, SIZE* size) {
  if (!position || !size) return E_POINTER;
  return previews_.WindowRectangle(false, position, size);
}
