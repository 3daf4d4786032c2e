#pragma once
// The job list's switch of the output audio meters as the worker and the
// status handler use it around the passes of a run. They know the pass, so
// the switch reads no job and takes no job-list mutex (the status handler
// holds it while it switches).
#include "engine/EngineSeams.h"

class CKestrinProduct;

class OutputMeterSwitch final : public JobListSeam {
 public:
  explicit OutputMeterSwitch(CKestrinProduct& product) : product_(product) {}

  void SetAudioMonitorForPass(LONG on) override;

 private:
  CKestrinProduct& product_;
};
