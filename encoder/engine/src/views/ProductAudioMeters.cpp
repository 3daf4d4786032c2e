// The main window's switches of the audio meters: the input meters are tap
// 0 of the audio visualisation manager, the output meters tap 1. Nothing
// happens while no manager is registered.
#include <mutex>

#include "engine/KestrinProduct.h"

namespace {

constexpr LONG kInputTap = 0;
constexpr LONG kOutputTap = 1;
// The first pass of a two-pass run, as far as its status text goes before
// its closing parenthesis.
constexpr char kFirstPassPrefix[] = "Analyzing (1st pass";

}  // namespace

InterfacePtr<IKestrinAudioVisualizationManager> CKestrinProduct::AudioMeters() {
  return managers_.Get<IKestrinAudioVisualizationManager>(ManagerSlot::kAudioVisualization);
}

HRESULT CKestrinProduct::SetAudioMonitor(LONG on) {
  auto meters = AudioMeters();
  if (!meters.IsSet()) return S_OK;
  return on ? meters->EnableTap(kInputTap) : meters->DisableTap(kInputTap);
}

HRESULT CKestrinProduct::SwitchOutputMeters(bool on) {
  auto meters = AudioMeters();
  if (!meters.IsSet()) return S_OK;
  return on ? meters->EnableTap(kOutputTap) : meters->DisableTap(kOutputTap);
}

HRESULT CKestrinProduct::SetAudioMonitorForPass(LONG on) {
  bool analysing = false;
  if (JobRecord* job = Job(EncodingJobIndex())) {
    // The output meters show nothing while the first pass only analyses.
    std::lock_guard<std::mutex> guard(queue_.Mutex());
    analysing = job->statusText.rfind(kFirstPassPrefix, 0) == 0;
  }
  return SwitchOutputMeters(on && !analysing);
}

void OutputMeterSwitch::SetAudioMonitorForPass(LONG on) { product_.SwitchOutputMeters(on != 0); }

HRESULT CKestrinProduct::ForwardAudioVisualization0() {
  auto meters = AudioMeters();
  return meters.IsSet() ? meters->IsTapEnabled(kInputTap) : 0;
}

HRESULT CKestrinProduct::ForwardAudioVisualization1() {
  auto meters = AudioMeters();
  return meters.IsSet() ? meters->IsTapEnabled(kOutputTap) : 0;
}
