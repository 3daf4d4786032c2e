/*
 * Checks that a stored plug-in index is accepted only for the DLL it was made from. One test works
 * with real files: it writes an index beside a stand-alone sample DLL file, changes that file, and
 * reads again. The other works on text alone, formatting an index for a stamp of size and write
 * time, then parsing damaged copies of it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "HostTestPlugin.h"
#include "HostTestSupport.h"
#include "product/PluginIndex.h"

using hosttest::TempFile;

namespace {

PluginIndex SampleIndex() {
  return PluginIndex{"urn:sample", {{CLSID_HostTestPlain, "plain"}, {CLSID_HostTestRecorder, ""},
                                    {CLSID_HostTestButton, "two words"}}};
}

void ExpectSame(const PluginIndex& expected, const PluginIndex& actual) {
  EXPECT_EQ(expected.nameSpace, actual.nameSpace);
  // The assertion leaves this helper before the loop can index past the end of a shorter list.
  ASSERT_EQ(expected.components.size(), actual.components.size());
  for (size_t i = 0; i < expected.components.size(); ++i) {
    EXPECT_TRUE(IsEqualCLSID(expected.components[i].classId, actual.components[i].classId)) << i;
    EXPECT_EQ(expected.components[i].name, actual.components[i].name) << i;
  }
}

void SetLastWrite(const std::string& path, unsigned long long time) {
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  // FILETIME holds the 64-bit time as two 32-bit halves, low half first; the cast drops the upper
  // bits of the low one.
  const FILETIME written = {static_cast<DWORD>(time), static_cast<DWORD>(time >> 32)};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
  CloseHandle(file);
}

}  // namespace

TEST(PluginIndex, IsReadBackOnlyWhileItsDllKeepsItsSizeAndWriteTime) {
  TempFile dll(".dll", "MZ the first build");
  const std::string indexPath = PluginIndexPath(dll.Path());
  const PluginIndex written = SampleIndex();
  PluginIndex read;
  EXPECT_FALSE(ReadPluginIndex(dll.Path(), read));  // none yet

  WritePluginIndex(dll.Path(), written);
  ASSERT_TRUE(ReadPluginIndex(dll.Path(), read));
  ExpectSame(written, read);

  DllStamp stamp;
  ASSERT_TRUE(DllStamp::Of(dll.Path(), stamp));
  // File times count units of 100 nanoseconds, so 10,000,000 of them make one second.
  SetLastWrite(dll.Path(), stamp.lastWrite + 10'000'000);  // rebuilt a second later, same size
  EXPECT_FALSE(ReadPluginIndex(dll.Path(), read));

  // A fresh index takes up the moved write time, so the next refusal is due to the appended text
  // alone.
  WritePluginIndex(dll.Path(), written);
  ASSERT_TRUE(ReadPluginIndex(dll.Path(), read));
  { std::ofstream(dll.Path(), std::ios::app) << "longer"; }
  EXPECT_FALSE(ReadPluginIndex(dll.Path(), read));
  DeleteFileA(indexPath.c_str());
}

TEST(PluginIndex, RejectsAnIndexOfAnotherBuildOrDamagedOrCutShort) {
  const DllStamp stamp{4096, 133'000'000'000'000'000ull};
  const std::string whole = FormatPluginIndex(stamp, SampleIndex());
  PluginIndex read;
  ASSERT_TRUE(ParsePluginIndex(whole, stamp, read));
  ExpectSame(SampleIndex(), read);

  // Tries each proper prefix, from no text up to all but the last character, so a cut at any point
  // must be noticed.
  for (size_t length = 0; length < whole.size(); ++length) {
    EXPECT_FALSE(ParsePluginIndex(whole.substr(0, length), stamp, read)) << whole.substr(0, length);
  }
  const auto replaced = [&whole](const std::string& from, const std::string& to) {
    std::string text = whole;
    // Replaces the first occurrence only, so the "\r\n" case alters just the first line end. Text
    // that is not found makes replace throw, so an outdated pattern cannot pass unnoticed.
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string damaged[] = {
      FormatPluginIndex(DllStamp{4097, stamp.lastWrite}, SampleIndex()),
      FormatPluginIndex(DllStamp{4096, stamp.lastWrite + 1}, SampleIndex()),
      replaced("index 1", "index 2"),
      replaced("dll 4096 ", "dll 4096x "),
      replaced("namespace ", "namespaces "),
      replaced("{B89780A4", "{Z89780A4"),
      replaced(" plain\n", " \n"),
      replaced("component", "element"),
      replaced("end\n", "end\ncomponent {B89780A4-9B26-4E12-92E5-D37EB183122E} plain\n"),
      replaced("\n", "\r\n"),
  };
  for (const std::string& text : damaged) EXPECT_FALSE(ParsePluginIndex(text, stamp, read)) << text;
}
