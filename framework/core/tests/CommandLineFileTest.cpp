#include "core/util/CommandLineFile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "TemporaryFolder.h"
#include "core/util/AnsiPath.h"

namespace {

// A device's name answers a device wherever it stands, also where the device
// is not there to be opened: a program without a console has no CONIN$, a
// machine without a printer port no LPT1, and both had been taken for files
// (a job named CONIN$ as its input; a write to "lpt1.kv" failed as a write).
TEST(CommandLineFileTest, DeviceNamesAreDevicesAndOnlyThey) {
  const testsupport::TemporaryFolder folder;
  const std::wstring in = WidenAnsi(folder.Path());
  const struct {
    std::wstring name;
    NamedKind kind;
  } cases[] = {
      {L"NUL", NamedKind::kDevice},
      {L"nul.kv", NamedKind::kDevice},
      {L"con.kv", NamedKind::kDevice},
      {L"CON", NamedKind::kDevice},
      {L"lpt1.kv", NamedKind::kDevice},
      {L"LPT9", NamedKind::kDevice},
      {L"com1", NamedKind::kDevice},
      {L"Aux.txt", NamedKind::kDevice},
      {L"prn ", NamedKind::kDevice},
      {in + L"con.kv", NamedKind::kDevice},
      {in + L"lpt1.tar.gz", NamedKind::kDevice},
      {L"CONIN$", NamedKind::kDevice},
      {L"conout$", NamedKind::kDevice},
      {L"\\\\.\\CONIN$", NamedKind::kDevice},
      {in + L"CONOUT$", NamedKind::kDevice},
      {in + L"console.kv", NamedKind::kMissing},
      {in + L"lpt10.kv", NamedKind::kMissing},
      {in + L"com.kv", NamedKind::kMissing},
      {in + L"xnul.kv", NamedKind::kMissing},
      {in, NamedKind::kFolder},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<int>(KindOfName(c.name)), static_cast<int>(c.kind)) << ShownName(c.name);
  }
}

// Read or written, a device is refused as one, named as given.
TEST(CommandLineFileTest, ADeviceIsRefusedToReadAndToWrite) {
  for (const wchar_t* name : {L"CONIN$", L"CONOUT$", L"con.kv", L"lpt1.kv"}) {
    const std::string expected = ShownName(name) + " is a device, not a file";
    EXPECT_EQ(FileToRead(name).refusal, expected);
    EXPECT_EQ(FileToWrite(name).refusal, expected);
  }
}

}  // namespace
