// Builds every shipped layout (each with the plug-ins and the product of its
// own configuration) and takes its windows down again and again in one host,
// as windows open and close in a long session, and prints per layout what
// each build kept: heap memory in use, USER and GDI objects. A layout that
// keeps 2 KB or more per build, or a USER or GDI object, makes the exit code
// 1.
//
//   takedown_benchmark [builds per layout, default 200] [layout file name ...]
//
// The first builds fill the caches (images, fonts, plug-ins loaded on first
// use); the figures count from there. How each figure is taken under Wine:
// testsupport/ProcessFigures.h. Under Wine it runs in a Wine desktop of its
// own (testsupport/WineDesktop.h), where a hidden window is not waited for.
// The encoder's windows save their places in its preferences: the hosts run
// with an install folder of the run's own (testsupport/InstallFolder.h), so
// that the stage's preferences, the user's, stay as they are.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "InstallFolder.h"
#include "LayoutBuilding.h"
#include "ProcessFigures.h"
#include "SourceTree.h"
#include "WineDesktop.h"
#include "core/components/SiteLookups.h"
#include "core/util/MessageBoxSeam.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ErrorSink.h"
#include "interfaces/ServiceRegistry.h"

namespace {

constexpr long kWarmUpBuilds = 20;
constexpr double kBoundBytesPerBuild = 2048;
long reports = 0;

// A layout built with a product that was not started reports what it
// misses (an actor finds no job): only the count matters, and a box would
// wait for a person. Nothing is kept per report, which would count as growth.
class CountingErrorSink final : public MultiInterfaceObject<IKSOErrorSink> {
 public:
  HRESULT STDMETHODCALLTYPE Report(long, HRESULT, long, const char*, const char*) override {
    ++reports;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return S_OK; }
};

testsupport::ProcessFigures Settled() {
  // Closed windows leave posted work behind (deferred take-downs, destroys).
  for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
  return testsupport::MeasureProcess();
}

// One layout's run, with the encoder SDK's folder `sdk`; false when it kept
// more than the bound.
bool Measure(const std::string& layout, const std::string& sdk, long builds) {
  HostConfiguration configuration;
  std::string error;
  if (FAILED(hosttest::ShippedLayoutConfiguration(layout, configuration, error))) {
    std::printf("%-22s its configuration: %s\n", layout.c_str(), error.c_str());
    return false;
  }
  for (auto& entry : configuration.folders) {
    if (entry.first == "DT_EncSDK") entry.second = sdk;
  }
  Host host;
  InterfacePtr<IComponentBuilder> builder;
  InterfacePtr<ILayoutFactory> factory;
  InterfacePtr<IUnknown> document;
  InterfacePtr<CountingErrorSink> errors;
  InterfacePtr<IServiceRegistry> registry;
  if (FAILED(host.Start(configuration)) || FAILED(MakeObject(errors)) ||
      FAILED(registry.QueryFrom(host.ApplicationSite())) ||
      FAILED(registry->RegisterInstance(CLSID_ErrorReportService, static_cast<IKSOErrorSink*>(errors.Get()))) ||
      FAILED(CreateSiteObject(host.ApplicationSite(), CLSID_ComponentBuilder, builder.Receive())) ||
      FAILED(CreateSiteObject(host.ApplicationSite(), CLSID_LayoutFactory, factory.Receive())) ||
      FAILED(hosttest::LoadLayout(factory.Get(), SourceTreePath("layouts\\") + layout, document))) {
    std::printf("%-22s the host did not start or load it\n", layout.c_str());
    return false;
  }
  hosttest::RegisteredProduct product(host, configuration.product);
  if (FAILED(product.Status())) {
    std::printf("%-22s its product could not be made\n", layout.c_str());
    return false;
  }
  const auto round = [&] { return hosttest::BuildAndTakeDownEach(host, builder.Get(), factory.Get(), document.Get()); };
  int windows = 0;
  for (long build = 0; build < kWarmUpBuilds; ++build) windows = round();
  const testsupport::ProcessFigures before = Settled();
  const auto start = std::chrono::steady_clock::now();
  for (long build = 0; build < builds; ++build) round();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const testsupport::ProcessFigures after = Settled();

  const double perBuild = (static_cast<double>(after.heapBytes) - static_cast<double>(before.heapBytes)) / builds;
  const bool kept = perBuild >= kBoundBytesPerBuild || after.userObjects != before.userObjects ||
                    after.gdiObjects != before.gdiObjects;
  std::printf("%-22s %2d windows  %7.1f ms/build  %8.2f KB/build  USER %lu->%lu  GDI %lu->%lu%s\n", layout.c_str(),
              windows, ms / builds, perBuild / 1024, before.userObjects, after.userObjects, before.gdiObjects,
              after.gdiObjects, kept ? "  (over the bound)" : "");
  std::fflush(stdout);
  return !kept;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int exitCode = testsupport::RunAgainInWineDesktop(); exitCode >= 0) return exitCode;
  char* end = nullptr;
  const long builds = argc > 1 ? std::strtol(argv[1], &end, 10) : 200;
  if (argc > 1 && (*end != '\0' || builds < 1)) {
    std::fprintf(stderr, "usage: takedown_benchmark [builds per layout, a positive number] [layout ...]\n");
    return 2;
  }
  SetMessageBoxHandler([](HWND, const char*, const char*, UINT flags) {
    ++reports;
    return DefaultMessageBoxAnswer(flags);
  });
  std::vector<std::string> layouts(argv + (argc > 2 ? 2 : argc), argv + argc);
  if (layouts.empty()) layouts = hosttest::ShippedLayoutNames();
  std::printf("%ld builds of each layout after %ld to warm up; bound %.0f KB per build\n", builds, kWarmUpBuilds,
              kBoundBytesPerBuild / 1024);
  const testsupport::TemporaryFolder folder;
  const std::string sdk = testsupport::MakeInstallFolder(folder);
  if (sdk.empty()) {
    std::fprintf(stderr, "takedown_benchmark: the install folder could not be made\n");
    return 1;
  }
  bool passed = !layouts.empty();
  for (const std::string& layout : layouts) passed = Measure(layout, sdk, builds) && passed;
  std::printf("%ld reports of the builds\n", reports);
  return passed ? 0 : 1;
}
