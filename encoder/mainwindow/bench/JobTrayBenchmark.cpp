// Prints how long the main window's job tray takes to refill its grid from
// the job list, as it does on every progress record of a running job: a
// JobTrayActor on a real grid of ostx3201 in the host, fed 10, 50, 200 and
// 1,000 jobs of the SDK stand-in (names, states, start and finish times).
// The first refill of each size makes the rows; the figures are the medians
// of the refills after it, with one job's progress changed (a progress
// record) and with every job's state text changed. Target: 200 jobs within a
// 60 Hz frame (16 ms).
//
//   jobtray_benchmark [refills per size, default 50]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "HostedGrid.h"
#include "TestElements.h"
#include "core/dll/ModuleFunction.h"
#include "core/dll/OwnModule.h"
#include "jobmodel/JobFactoryFace.h"
#include "mainwindow/JobTrayActor.h"

namespace {

using Clock = std::chrono::steady_clock;

// The staged SDK's job factory (the SDK stays loaded for the whole run).
InterfacePtr<IKVJobFactory> SdkFactory() {
  InterfacePtr<IKVJobFactory> factory;
  HMODULE sdk = LoadLibraryA((ProgramFolder() + "..\\EncSDK\\kvse3290.dll").c_str());
  auto create = sdk ? ModuleFunction<KSOCreateKVJobFactoryProc>(sdk, "KSOCreateKVJobFactory")
                    : nullptr;
  if (create) create(factory.Receive());
  return factory;
}

// Jobs as a run leaves them: named, in every state, with times.
std::vector<std::unique_ptr<JobRecord>> MakeJobs(IKVJobFactory* sdk, long count) {
  std::vector<std::unique_ptr<JobRecord>> jobs;
  const JobTime now = static_cast<JobTime>(std::time(nullptr));
  for (long i = 0; i < count; ++i) {
    auto job = std::make_unique<JobRecord>();
    InterfacePtr<IUnknown> made;
    if (SUCCEEDED(sdk->CreateInstance(CLSID_KVJob, made.Receive()))) job->sdkJob.QueryFrom(made.Get());
    if (job->sdkJob.IsSet()) job->sdkJob->SetString("name", ("Job " + std::to_string(i + 1)).c_str());
    job->state = static_cast<LONG>(1 + i % 10);
    job->statusText = "Encoding..." + std::to_string(i % 100) + "%";
    job->startTime = i % 3 ? now - 60 * i : kNoJobTime;
    job->endTime = i % 2 ? now : kNoJobTime;
    job->outputStates.push_back({i % 7 == 0 ? 6 : 1, 0});
    jobs.push_back(std::move(job));
  }
  return jobs;
}

double Refill(IKestrinJobTrayActor* tray, const std::vector<JobRecord*>& jobs) {
  const Clock::time_point start = Clock::now();
  tray->SetJobs(jobs.data(), jobs.data() + jobs.size());
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const long refills = argc > 1 ? std::max(1L, std::atol(argv[1])) : 50;
  HostedGrid bench;
  if (!bench.Start()) return 1;
  const InterfacePtr<IKVJobFactory> sdk = SdkFactory();
  if (!sdk.IsSet()) {
    std::printf("the encoder SDK stand-in could not be loaded\n");
    return 1;
  }
  int failed = 0;
  std::printf("job tray refill through SetJobs, median of %ld refills after the first\n", refills);
  for (long count : {10L, 50L, 200L, 1000L}) {
    InterfacePtr<IUnknown> grid = bench.Build({24, 230, 170, 110, 110});
    InterfacePtr<JobTrayActor> tray;
    MakeObject(tray);
    auto element = testsupport::Element("JobTrayActor", {{"role", "JobTray"}, {"manager", "Main"}});
    if (!grid.IsSet() || FAILED(tray->SetSite(bench.Site())) || FAILED(tray->ListenTo(grid.Get(), element))) {
      std::printf("%5ld jobs: the tray could not be built\n", count);
      return 1;
    }
    const auto owned = MakeJobs(sdk.Get(), count);
    std::vector<JobRecord*> jobs;
    for (const auto& job : owned) jobs.push_back(job.get());
    const double first = Refill(tray.Get(), jobs);
    std::vector<double> times;
    std::vector<double> allChanged;
    for (long i = 0; i < refills; ++i) {
      // A progress record changes the running job's text.
      jobs[0]->state = kJobEncoding;
      jobs[0]->statusText = "Encoding..." + std::to_string(i % 100) + "%";
      times.push_back(Refill(tray.Get(), jobs));
      for (JobRecord* job : jobs) {
        job->state = kJobEncoding;
        job->statusText = "Encoding..." + std::to_string(i % 100) + "%";
      }
      allChanged.push_back(Refill(tray.Get(), jobs));
    }
    std::sort(times.begin(), times.end());
    std::sort(allChanged.begin(), allChanged.end());
    const double median = times[times.size() / 2];
    const bool rows = tray->GetRowCount() == count;
    std::printf("%5ld jobs: first fill %9.3f ms, refill %8.3f ms (worst %8.3f ms), every row changed %8.3f ms%s%s\n",
                count, first, median, times.back(), allChanged[allChanged.size() / 2],
                count == 200 ? (median < 16.0 ? "  within 16 ms" : "  OVER 16 ms") : "", rows ? "" : "  WRONG ROW COUNT");
    if (!rows || (count == 200 && median >= 16.0)) failed = 1;
    tray->StopListening(grid.Get());
    tray.Release();
    grid.Release();
    bench.Clear();
  }
  return failed;
}
