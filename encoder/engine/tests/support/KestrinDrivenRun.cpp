/*
 * Runs the product on the host while a session driver feeds it steps, then gathers what the driver
 * saw. The driver has to be started first, because RunProduct returns only with the run's exit
 * code, when the product is done. Its counts are read before it is stopped.
 */
#include "KestrinDrivenRun.h"

#include <gtest/gtest.h>

#include "KestrinRun.h"

KestrinDrivenRun RunKestrinDriven(Host& host, const CLSID& productClass, const CommandLineOptions& options,
                                  std::vector<testsupport::SessionStep> steps) {
  testsupport::SessionDriver driver(testsupport::kKestrinStepLimitMs, &testsupport::EndHungKestrinRun);
  driver.Start(std::move(steps));
  KestrinDrivenRun run;
  run.exitCode = host.RunProduct(productClass, options);
  run.stepsRan = driver.StepsRan();
  run.allRan = driver.AllStepsRan();
  run.stalled = driver.Stalled();
  driver.Stop();
  return run;
}

int RunKestrinSession(Host& host, const CLSID& productClass, const CommandLineOptions& options,
                      std::vector<testsupport::SessionStep> steps) {
  const KestrinDrivenRun run = RunKestrinDriven(host, productClass, options, std::move(steps));
  // These checks do not end the function, so the exit code is returned even when they fail; the
  // step count tells how far the session came.
  EXPECT_TRUE(run.allRan) << "the session stopped after step " << run.stepsRan;
  EXPECT_FALSE(run.stalled) << "the run hung after step " << run.stepsRan;
  return run.exitCode;
}
