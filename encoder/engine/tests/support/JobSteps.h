#pragma once
// The length of a step of a job's run, as the job file stores it: the
// encoder SDK stand-in takes five steps a pass, so a long step keeps a job
// encoding through a test's session.
#include <string>

// Writes `stepMs` into the job file at `path`; false when the file stores
// no step length.
bool SetJobStepMilliseconds(const std::string& path, unsigned stepMs);
