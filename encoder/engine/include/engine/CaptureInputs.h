#pragma once
// Capture inputs around a run and on the device registry's requests: the
// worker reclaims a sleeping or failed input's devices before its encode
// and lets them go after it; the GUI thread stops the selected job's input
// when another job claimed a device, and wakes it when a device came free.
#include <string>

#include "engine/EngineSeams.h"
#include "kestrin/JobRecord.h"

class CKestrinProduct;

class CaptureInputs final : public CaptureSeam {
 public:
  explicit CaptureInputs(CKestrinProduct& product) : product_(product) {}

  bool IsCaptureInput(JobRecord* job) override;
  void ReclaimBeforeRun(JobRecord* job) override;
  void ReleaseAfterRun(JobRecord* job, bool bringBack) override;
  void StopInput(JobRecord* job) override;
  void ReinitialiseInput(JobRecord* job) override;

 private:
  // The job's first input when it is a capture input, else null.
  InterfacePtr<ITypedPropertyBag> CaptureInputOf(JobRecord* job);
  // The device names of the input's user bag: audio, then video.
  std::pair<std::string, std::string> DeviceNames(ITypedPropertyBag* input);
  // Starts a sleeping input again or makes a failed one anew from its user
  // bag; the input the job has then.
  void Wake(JobRecord* job, ITypedPropertyBag* input);

  CKestrinProduct& product_;
};
