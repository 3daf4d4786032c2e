// The windows of layouts/kestrin.xml that keep one size (their minimum
// size is their maximum) as the host builds them: as a fixed dialog of the
// system, none offers a maximise box, which would blow the window up over
// the screen with its controls left in a corner.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "HostedGrid.h"
#include "SourceTree.h"
#include "TemporaryFolder.h"
#include "core/windows/HostWindow.h"

namespace {

TEST(FixedWindowFrames, AWindowOfOneSizeHasNoMaximiseBox) {
  HostedGrid host;
  ASSERT_TRUE(host.Start());
  const std::string path = SourceTreePath("layouts\\kestrin.xml");
  const std::string text = testsupport::ReadWholeFile(path);
  const std::regex definition(
      R"re(<layoutdefinition name="([^"]+)">\s*<o:(?:window|dialog)\s[^>]*\bminsize="([^"]+)"[^>]*\bmaxsize="([^"]+)")re");
  int fixed = 0;
  for (auto found = std::sregex_iterator(text.begin(), text.end(), definition); found != std::sregex_iterator();
       ++found) {
    if ((*found)[2] != (*found)[3]) continue;
    ++fixed;
    const std::string name = (*found)[1];
    const InterfacePtr<IUnknown> window = host.BuildWindowOf(path, name.c_str());
    ASSERT_TRUE(window.IsSet()) << name;
    const HWND native = NativeWindowOf(window.Get());
    ASSERT_NE(native, nullptr) << name;
    EXPECT_EQ(GetWindowLongA(native, GWL_STYLE) & WS_MAXIMIZEBOX, 0) << name;
    host.Clear();
  }
  EXPECT_GT(fixed, 1) << "the fixed windows were not found in " << path;
}

}  // namespace
