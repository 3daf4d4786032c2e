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
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "LayoutLoadTarget.h"
#include "TestElements.h"
#include "core/components/SiteLookups.h"
#include "jobmodel/JobFactoryFace.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "mainwindow/JobTrayActor.h"
#include "product/Host.h"
#include "startup/FactoryObjects.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string HostFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

// The job tray's grid as the encoder's layout has it: an icon and four text
// columns, rows 18 pixels high.
std::string TrayLayout() {
  std::string text =
      "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><layoutdefinition name=\"main\">"
      "<o:window title=\"job tray benchmark\" width=\"700\" height=\"400\">"
      "<o:staticlayout left=\"0\" top=\"0\" width=\"700\" height=\"400\">"
      "<o:grid id=\"jobs\" left=\"0\" top=\"0\" width=\"660\" height=\"380\" bgcolor=\"#FFFFFF\" selecttype=\"multiline\">"
      "<gridheader height=\"20\"/><gridrow height=\"18\"/>";
  for (const char* width : {"24", "230", "170", "110", "110"}) {
    text += std::string("<o:gridcolumn width=\"") + width +
            "\" height=\"360\"><o:subgridcolumn><o:statictext height=\"18\"/></o:subgridcolumn></o:gridcolumn>";
  }
  return text + "</o:grid></o:staticlayout></o:window></layoutdefinition></layouts>";
}

class Bench {
 public:
  bool Start() {
    HostConfiguration configuration = HostConfiguration::Defaults(HostFolder());
    std::string error;
    if (FAILED(configuration.Apply("plugin ostc 0 1\nplugin osta 0 1\nplugin ostp 0 1\nplugin ostx 0 1\n"
                                   "plugin stag 9 0\n",
                                   HostFolder() + "..\\", error)) ||
        FAILED(host_.Start(configuration))) {
      std::printf("the host did not start: %s\n", error.c_str());
      return false;
    }
    return SUCCEEDED(CreateSiteObject(host_.ApplicationSite(), CLSID_ComponentBuilder, builder_.Receive())) &&
           SUCCEEDED(CreateSiteObject(host_.ApplicationSite(), CLSID_LayoutFactory, factory_.Receive()));
  }

  // The tray's grid, built in its window.
  InterfacePtr<IUnknown> BuildGrid() {
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "jobtray-benchmark-" + std::to_string(GetCurrentProcessId()) + ".xml";
    std::ofstream(path, std::ios::binary) << TrayLayout();
    InterfacePtr<IKSOBuffer> name;
    InterfacePtr<IKSOObjectFactory> factory;
    factory.QueryFrom(host_.ApplicationSite());
    CreateTextBuffer(factory.Get(), path.c_str(), name.Receive());
    InterfacePtr<LayoutLoadTarget> target;
    MakeObject(target);
    factory_->Load(0, name.Get(), target.Get());
    InterfacePtr<IKSOXmlElement> definition;
    if (SUCCEEDED(target->status) &&
        SUCCEEDED(factory_->FindLayout(target->document.Get(), "main", definition.Receive()))) {
      builder_->Build(host_.Services(), definition.Get(), window_.Receive());
    }
    std::remove(path.c_str());
    document_ = target->document;
    InterfacePtr<IOstrelComponent> grid;
    if (window_.IsSet()) FindDescendantByAttribute("id", "jobs", window_.Get(), grid.Receive());
    InterfacePtr<IUnknown> found;
    if (grid.IsSet()) found.QueryFrom(grid.Get());
    return found;
  }

  void Clear() { host_.Services()->RemoveAll(); }
  IUnknown* Site() { return host_.ApplicationSite(); }

 private:
  InterfacePtr<IUnknown> document_;
  Host host_;
  InterfacePtr<IComponentBuilder> builder_;
  InterfacePtr<ILayoutFactory> factory_;
  InterfacePtr<IUnknown> window_;
};

// The staged SDK's job factory (the SDK stays loaded for the whole run).
InterfacePtr<IKVJobFactory> SdkFactory() {
  InterfacePtr<IKVJobFactory> factory;
  HMODULE sdk = LoadLibraryA((HostFolder() + "..\\EncSDK\\kvse3290.dll").c_str());
  auto create = sdk ? reinterpret_cast<KSOCreateKVJobFactoryProc>(
                          reinterpret_cast<void*>(GetProcAddress(sdk, "KSOCreateKVJobFactory")))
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
  Bench bench;
  if (!bench.Start()) return 1;
  const InterfacePtr<IKVJobFactory> sdk = SdkFactory();
  if (!sdk.IsSet()) {
    std::printf("the encoder SDK stand-in could not be loaded\n");
    return 1;
  }
  int failed = 0;
  std::printf("job tray refill through SetJobs, median of %ld refills after the first\n", refills);
  for (long count : {10L, 50L, 200L, 1000L}) {
    InterfacePtr<IUnknown> grid = bench.BuildGrid();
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
    if (!rows) failed = 1;
    tray->StopListening(grid.Get());
    tray.Release();
    grid.Release();
    bench.Clear();
  }
  return failed;
}
