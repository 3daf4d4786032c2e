// A DLL of the system loaded and unloaded again and again gives its memory
// back: what the C++ runtime sets aside at its start is the shared runtime's,
// made once for the process.
#include <gtest/gtest.h>
#include <windows.h>

#include "ProcessFigures.h"
#include "TestStage.h"

TEST(DllUnloadTest, ALoadedAndUnloadedDllLeavesNothingBehind) {
  const std::string dll = testsupport::StagedFolder("tests") + "hstt3201.dll";
  const auto cycle = [&dll] {
    HMODULE module = LoadLibraryA(dll.c_str());
    ASSERT_NE(module, nullptr) << dll;
    FreeLibrary(module);
  };
  // The first loads build what the loader keeps for good (its own tables).
  for (int warm = 0; warm < 3; ++warm) ASSERT_NO_FATAL_FAILURE(cycle());
  constexpr int kCycles = 20;
  const size_t before = testsupport::MeasureProcess().heapBytes;
  for (int i = 0; i < kCycles; ++i) ASSERT_NO_FATAL_FAILURE(cycle());
  const size_t after = testsupport::MeasureProcess().heapBytes;
  EXPECT_LT(after > before ? (after - before) / kCycles : 0, 4096u);
}
