#pragma once
// The audio group of a job's chain around an encode: level meters before
// and after the limiter while the job runs, only the limiter (when it does
// anything) once the run is over, so a stored job never holds a meter.
#include "engine/EngineSeams.h"

class CKestrinProduct;

class AudioPrefilters final : public PrefiltersSeam {
 public:
  explicit AudioPrefilters(CKestrinProduct& product) : product_(product) {}

  // A job with audio gets "pre" meter, limiter and "post" meter (kept when
  // they are already there); a job whose audio is off gets none of them.
  void PrepareAudioPrefilters(JobRecord* job) override;
  // The meters go; so does a limiter with gain 0 that is off.
  void FinishAudioPrefilters(JobRecord* job) override;

 private:
  CKestrinProduct& product_;
};
