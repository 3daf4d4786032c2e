// The main window's switches of the audio meters: the input meters are tap
// 0 of the audio visualisation manager, the output meters tap 1. Nothing
// happens while no manager is registered.
#include <cstring>
#include <mutex>

#include "engine/KestrinProduct.h"
#include "kestrin/AudioMeterFaces.h"

namespace {

constexpr char kFirstPassText[] = "Analyzing (1st pass)";

}  // namespace

HRESULT CKestrinProduct::SetAudioMonitor(LONG on) {
  auto meters = managers_.Get<IKestrinAudioVisualizationManager>(ManagerSlot::kAudioVisualization);
  if (!meters.IsSet()) return S_OK;
  return on ? meters->EnableTap(0) : meters->DisableTap(0);
}

HRESULT CKestrinProduct::SetAudioMonitorForPass(LONG on) {
  auto meters = managers_.Get<IKestrinAudioVisualizationManager>(ManagerSlot::kAudioVisualization);
  if (!meters.IsSet()) return S_OK;
  // The analysis pass has no output to meter.
  bool analysing = false;
  {
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    const auto head = queue_.Head();
    analysing = head && head->job && head->job->statusText.rfind(kFirstPassText, 0) == 0;
  }
  return on && !analysing ? meters->EnableTap(1) : meters->DisableTap(1);
}

HRESULT CKestrinProduct::ForwardAudioVisualization0() {
  auto meters = managers_.Get<IKestrinAudioVisualizationManager>(ManagerSlot::kAudioVisualization);
  return meters.IsSet() ? meters->IsTapEnabled(0) : 0;
}

HRESULT CKestrinProduct::ForwardAudioVisualization1() {
  auto meters = managers_.Get<IKestrinAudioVisualizationManager>(ManagerSlot::kAudioVisualization);
  return meters.IsSet() ? meters->IsTapEnabled(1) : 0;
}
