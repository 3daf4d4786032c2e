#pragma once
// The encoder's product run on the real host, driven by a session whose
// steps run inside the product's own loops; a run that hangs longer than a
// step may take is ended, so that the test fails rather than waits.
#include <windows.h>

#include <vector>

#include "SessionDriver.h"
#include "product/CommandLineOptions.h"
#include "product/Host.h"

struct KestrinDrivenRun {
  int exitCode = 0;
  size_t stepsRan = 0;
  bool allRan = false;
  bool stalled = false;
};

KestrinDrivenRun RunKestrinDriven(Host& host, const CLSID& productClass, const CommandLineOptions& options,
                                  std::vector<testsupport::SessionStep> steps);

// The same, for a session that must run every step without a stall (each a
// test failure); the run's exit code.
int RunKestrinSession(Host& host, const CLSID& productClass, const CommandLineOptions& options,
                      std::vector<testsupport::SessionStep> steps);
