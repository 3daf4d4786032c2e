// The encoder's main window on the real host with layouts/kestrin.xml and
// its configuration, as kshost runs it without a job file: its File menu's
// job items follow the selection from the start.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "KestrinDrivenRun.h"
#include "KestrinRun.h"
#include "SessionDriver.h"
#include "SourceTree.h"
#include "TestStage.h"
#include "kestrin/ProductFaces.h"
#include "product/CommandLineOptions.h"
#include "product/Host.h"
#include "product/HostConfiguration.h"

namespace {

// The labels are matched whole, access-key ampersands included. The order of the result comes from
// the menu itself, not from this table, so moving an item in the menu changes the strings the test
// compares.
constexpr const char* kJobItems[] = {"&Close Job", "&Save Job", "Save Job &As..."};

// The items of the window's File menu by their labels, each "label on" or
// "label off"; empty while the menu bar is not there.
std::string JobItemStates(HWND window) {
  const HMENU bar = window ? GetMenu(window) : nullptr;
  HMENU file = nullptr;
  char label[64];
  // The File menu is found by its label, not by its position. A null bar skips the loop and leaves
  // file null, which in turn skips the next loop, so the result stays empty.
  for (int i = 0; bar && i < GetMenuItemCount(bar) && !file; ++i) {
    if (GetMenuStringA(bar, i, label, sizeof(label), MF_BYPOSITION) > 0 && std::string(label) == "&File") {
      file = GetSubMenu(bar, i);
    }
  }
  std::string states;
  for (int i = 0; file && i < GetMenuItemCount(file); ++i) {
    // A separator has no text, so GetMenuStringA returns 0 for it and the item is passed over.
    if (GetMenuStringA(file, i, label, sizeof(label), MF_BYPOSITION) <= 0) continue;
    for (const char* item : kJobItems) {
      if (std::string(label) != item) continue;
      // Windows keeps grayed and disabled as two flags; either one counts as off.
      const bool off = (GetMenuState(file, i, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) != 0;
      states += std::string(states.empty() ? "" : ", ") + item + (off ? " off" : " on");
    }
  }
  return states;
}

TEST(MainWindowMenu, TheJobItemsFollowTheSelectionFromTheStart) {
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  std::string error;
  ASSERT_EQ(configuration.ApplyFile(SourceTreePath("layouts\\kestrin.cfg"), error), S_OK) << error;
  CommandLineOptions options;
  ASSERT_EQ(options.Parse({"-x", SourceTreePath("layouts\\kestrin.xml")}, error), S_OK) << error;
  Host host;
  ASSERT_EQ(host.Start(configuration), S_OK);
  InterfacePtr<IKSOObjectFactory> factory;
  ASSERT_EQ(factory.QueryFrom(host.ApplicationSite()), S_OK);
  // The closure keeps the raw pointer, not a reference, so factory must stay set until the last
  // step has run. The product itself is looked up at each call.
  auto product = [factory = factory.Get()] { return testsupport::RunningKestrinProduct<IKestrinProduct>(factory); };

  std::vector<std::string> seen;
  // The state is recorded before it is tested: a look that finds no menu leaves an empty string in
  // seen, and the exact comparison at the end would then fail.
  auto look = [&seen] {
    seen.push_back(JobItemStates(testsupport::KestrinMainWindow()));
    return !seen.back().empty();
  };
  std::vector<testsupport::SessionStep> steps;
  auto step = [&steps](std::function<bool()> run) { steps.push_back({std::move(run), false}); };
  step(look);
  // The job must exist before index 0 can be selected; a failing call makes the step return false
  // without trying the next one.
  step([product] {
    const LONG first = 0;
    return product().IsSet() && SUCCEEDED(product()->CreateDefaultJob(1)) &&
           SUCCEEDED(product()->SelectJobs(&first, 1, 1));
  });
  step(look);
  step([product] {
    const LONG first = 0;
    return product().IsSet() && SUCCEEDED(product()->RemoveJobs(1, &first, 0, 1));
  });
  step(look);
  // Posting only queues the close and returns at once, so the window is not closed from within the
  // step.
  step([] { return PostMessageA(testsupport::KestrinMainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0) != FALSE; });

  const int exitCode = RunKestrinSession(host, configuration.product, options, std::move(steps));
  // The session is over here, so no step needs the raw pointer any more; the reference goes before
  // the host shuts down.
  factory.Release();
  host.Shutdown();

  EXPECT_EQ(exitCode, 0);
  const std::string none = "&Close Job off, &Save Job off, Save Job &As... off";
  const std::string one = "&Close Job on, &Save Job on, Save Job &As... on";
  EXPECT_EQ(seen, (std::vector<std::string>{none, one, none}));
}

}  // namespace
