// Every DLL the build stages, loaded, used and freed again and again in one
// process, as the host reloads plug-ins, the editor its playback engine and
// the preferences the log-file writer: each round unloads the DLL, and no
// round keeps a thread-local storage slot (the process aborts once they are
// all taken, after about a thousand).
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DllRound.h"
#include "ProcessFigures.h"
#include "TestStage.h"
#include "codecs/CodecEntries.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ModuleFunction.h"
#include "encoder/LogFileObserverFace.h"
#include "encoder/LogSystemFaces.h"
#include "interfaces/Broker.h"
#include "interfaces/Plugin.h"
#include "jobmodel/JobFactoryFace.h"
#include "qvgui/QVGui.h"
#include "resstrings/StringManagerFace.h"

namespace {

// Calls a DLL's creation entry and releases what it made.
using Use = std::function<void(HMODULE)>;

template <typename Proc>
Proc Entry(HMODULE module, const char* name) {
  const auto entry = ModuleFunction<Proc>(module, name);
  EXPECT_NE(entry, nullptr) << name;
  return entry;
}

// An entry that hands out one reference to a new object.
template <typename Face>
Use MadeAndReleased(const char* name) {
  return [name](HMODULE module) {
    const auto create = Entry<HRESULT(__cdecl*)(Face**)>(module, name);
    if (!create) return;
    Face* made = nullptr;
    ASSERT_EQ(create(&made), S_OK) << name;
    ASSERT_NE(made, nullptr) << name;
    made->Release();
  };
}

void UsePlugin(HMODULE module) {
  const auto create = Entry<KSOCreateInstanceProc>(module, kKSOCreateInstance);
  const auto shutdown = Entry<KSOShutdownProc>(module, kKSOShutdown);
  if (!create || !shutdown) return;
  IUnknown* library = nullptr;
  ASSERT_EQ(create(&library), S_OK);
  ASSERT_NE(library, nullptr);
  library->Release();
  EXPECT_EQ(shutdown(), S_OK);
}

void UseEngine(HMODULE module) { EXPECT_EQ(testsupport::MakeAndCloseEngine(module), S_OK); }

// The tests' engine without a close entry, which refuses to make one.
void UseEngineWithoutClose(HMODULE module) {
  const auto create = Entry<HRESULT(__cdecl*)(void**)>(module, "CreateEngine");
  if (!create) return;
  void* engine = nullptr;
  EXPECT_EQ(create(&engine), E_FAIL);
  EXPECT_EQ(engine, nullptr);
}

// The writer observes the log system the process has loaded already (the
// encoder's log receiver keeps it), which it finds by name.
void UseFileObserver(HMODULE module) {
  const auto create = Entry<CreateFileObserverProc>(module, "CreateFileObserver");
  if (!create) return;
  const HMODULE logSystem = LoadLibraryA((testsupport::StagedFolder("EncSDK") + "eqlo3290.dll").c_str());
  ASSERT_NE(logSystem, nullptr);
  IKSOLogFileObserver* observer = nullptr;
  EXPECT_EQ(create(&observer), S_OK);
  if (observer) {
    EXPECT_EQ(observer->Stop(), S_OK);
    observer->Release();
  }
  FreeLibrary(logSystem);
}

void UseBroker(HMODULE module) {
  const auto setUp = Entry<QMSetupObjectBrokerFn>(module, kQMSetupObjectBroker);
  const auto root = Entry<QMGetRootObjectFactoryFn>(module, kQMGetRootObjectFactory);
  const auto shutDown = Entry<QMShutdownObjectBrokerFn>(module, kQMShutdownObjectBroker);
  if (!setUp || !root || !shutDown) return;
  ASSERT_EQ(setUp(), S_OK);
  IUnknown* factory = root();
  EXPECT_NE(factory, nullptr);
  if (factory) factory->Release();
  EXPECT_EQ(shutDown(), S_OK);
}

void UseAudioCodec(HMODULE module) {
  const auto open = Entry<TAOpenCodec2Proc>(module, "TAOpenCodec2");
  const auto close = Entry<TACloseCodecProc>(module, "TACloseCodec");
  if (!open || !close) return;
  TACodecHandle codec = nullptr;
  ASSERT_EQ(open(&codec, testsupport::StagedFolder("Codecs").c_str()), S_OK);
  EXPECT_EQ(close(codec), S_OK);
}

void UseVideoCodec(HMODULE module) {
  const auto open = Entry<QVCodec_OpenProc>(module, "QVCodec_Open");
  const auto close = Entry<QVCodec_CloseProc>(module, "QVCodec_Close");
  if (!open || !close) return;
  QVCodecHandle codec = nullptr;
  ASSERT_EQ(open(&codec), S_OK);
  EXPECT_EQ(close(codec), S_OK);
}

void UseGuiLibrary(HMODULE module) {
  const auto initialize = Entry<decltype(&QVGuiInitialize)>(module, "QVGuiInitialize");
  const auto terminate = Entry<decltype(&QVGuiTerminate)>(module, "QVGuiTerminate");
  if (!initialize || !terminate) return;
  EXPECT_TRUE(initialize(GetModuleHandleA(nullptr)));
  terminate();
}

// A module of the tests that logs through a log binding of its own.
void UseLoggingModule(HMODULE module) {
  const auto log = Entry<void(__cdecl*)(const char*)>(module, "LogFromModule");
  if (log) log(testsupport::StagedFolder("EncSDK").c_str());
}

// The access-path probe has no creation entry: the paths it is handed at
// load (DllLoader) are its use.
void UseAccessPathProbe(HMODULE module) { EXPECT_NE(GetProcAddress(module, "GetRecordedBlock"), nullptr); }

// By the folder and name of the staged DLL, in lower case: a copy staged
// elsewhere (trimdesk's Codecs and Common folders) is used as its original.
const std::map<std::string, Use>& Uses() {
  static const std::map<std::string, Use> uses = {
      {"bin\\quillpane.dll", MadeAndReleased<IUnknown>("CreateBrowserInstance")},
      {"bin\\qvgu3266.dll", UseGuiLibrary},
      {"codecs\\tahl3260.dll", UseAudioCodec},
      {"codecs\\tv103260.dll", UseVideoCodec},
      {"codecs\\tv203260.dll", UseVideoCodec},
      {"codecs\\tv303260.dll", UseVideoCodec},
      {"codecs\\tvau3260.dll", UseAudioCodec},
      {"common\\qven3260.dll", UseEngine},
      {"common\\qvrs3260.dll", MadeAndReleased<IQVStringManager>("QVCreateInstance")},
      {"encsdk\\eqlo3290.dll", MadeAndReleased<ILogSystem>("KSOGetLogSystemInterface")},
      {"encsdk\\file3290.dll", UseFileObserver},
      {"encsdk\\kvse3290.dll", MadeAndReleased<IKVJobFactory>("KSOCreateKVJobFactory")},
      {"factorium\\fact3201.dll", UseBroker},
      {"plugins\\dnsf3290.dll", UsePlugin},
      {"plugins\\equi3290.dll", UsePlugin},
      {"plugins\\kest3290.dll", UsePlugin},
      {"plugins\\osta3201.dll", UsePlugin},
      {"plugins\\ostc3201.dll", UsePlugin},
      {"plugins\\ostp3201.dll", UsePlugin},
      {"plugins\\ostx3201.dll", UsePlugin},
      {"plugins\\stag3290.dll", UsePlugin},
      {"resources\\equp3280.dll", MadeAndReleased<IUnknown>("QMCreateInstance")},
      {"tests\\audd3290.dll", UsePlugin},
      {"tests\\ctlt3201.dll", UsePlugin},
      {"tests\\eqdm3290.dll", UsePlugin},
      {"tests\\hstt3201.dll", UsePlugin},
      {"tests\\logbindingmodule.dll", UseLoggingModule},
      {"noclose\\qven3260.dll", UseEngineWithoutClose},
      {"tests\\prob3201.dll", UseAccessPathProbe},
      {"tests\\qvgu3266.dll", UseGuiLibrary},
      {"tests\\stgd3290.dll", UsePlugin},
      {"tests\\tstl3201.dll", UsePlugin},
      {"tests\\vfdm3290.dll", UsePlugin},
      {"trimdesk\\qvgu3266.dll", UseGuiLibrary},
      {"tools\\kvto3260.dll", MadeAndReleased<IUnknown>("KSOCreateKVEdit")},
  };
  return uses;
}

// The shared runtimes staged beside the programs: this program keeps them.
bool IsRuntime(const std::string& name) {
  return name == "libstdc++-6.dll" || name == "libgcc_s_seh-1.dll" || name == "libwinpthread-1.dll";
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The row of Uses() for a path under the stage.
std::string RowOf(const std::string& staged) {
  const size_t name = staged.find_last_of('\\');
  const size_t folder = name == std::string::npos || name == 0 ? std::string::npos : staged.find_last_of('\\', name - 1);
  return Lower(folder == std::string::npos ? staged : staged.substr(folder + 1));
}

// The DLLs under `folder` (relative to the stage, ends with a backslash, or
// empty), by their paths relative to the stage.
void FindDlls(const std::string& folder, std::vector<std::string>& dlls) {
  WIN32_FIND_DATAA found{};
  HANDLE search = FindFirstFileA((testsupport::StageFolder() + folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (name != "." && name != "..") FindDlls(folder + name + "\\", dlls);
    } else if (Lower(name).ends_with(".dll") && !IsRuntime(Lower(name))) {
      dlls.push_back(folder + name);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

std::vector<std::string> StagedDlls() {
  std::vector<std::string> dlls;
  FindDlls("", dlls);
  return dlls;
}

class StagedDllRounds : public ::testing::TestWithParam<std::string> {
 protected:
  static constexpr int kRounds = 200;

  void SetUp() override {
    // The folders the DLLs look in for the DLLs they load themselves.
    for (const char* type : {"Plugins", "Codecs", "EncSDK", "Common", "Factorium"}) {
      GetDllAccessPath().SetPath((std::string("DT_") + type).c_str(), testsupport::StagedFolder(type).c_str());
    }
  }
};

TEST_P(StagedDllRounds, UnloadsAfterEachRoundAndKeepsNoThreadSlot) {
  if (!std::getenv("OSTREL_TEST_DLL_ROUNDS")) GTEST_SKIP() << "needs a process that has loaded none of the stage's DLLs";
  const auto use = Uses().find(RowOf(GetParam()));
  ASSERT_NE(use, Uses().end()) << GetParam() << " is staged, but this test does not know how to use it";
  const std::string path = testsupport::StageFolder() + GetParam();
  ASSERT_EQ(GetModuleHandleA(path.c_str()), nullptr) << "loaded before the first round";
  DWORD afterFirst = 0;
  for (int round = 1; round <= kRounds; ++round) {
    const testsupport::DllRoundEnd end = testsupport::LoadUseAndFree(path, use->second);
    ASSERT_NE(end, testsupport::DllRoundEnd::kNotLoaded) << "not loaded in round " << round;
    ASSERT_NE(end, testsupport::DllRoundEnd::kStayedLoaded) << "still loaded after round " << round;
    ASSERT_FALSE(HasFatalFailure()) << "in round " << round;
    if (round == 1) afterFirst = testsupport::NextFreeTlsSlot();
  }
  EXPECT_EQ(testsupport::NextFreeTlsSlot(), afterFirst) << "the next free thread-local storage slot after round "
                                                       << kRounds << ", where after round 1 it was " << afterFirst;
}

INSTANTIATE_TEST_SUITE_P(Stage, StagedDllRounds, ::testing::ValuesIn(StagedDlls()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// A DLL of the table that is not staged would go untested.
TEST(StagedDllTable, EveryDllOfTheTableIsStaged) {
  std::vector<std::string> staged;
  for (const std::string& dll : StagedDlls()) staged.push_back(RowOf(dll));
  for (const auto& [dll, use] : Uses()) {
    EXPECT_NE(std::find(staged.begin(), staged.end(), dll), staged.end()) << dll << " is not staged";
  }
}

}  // namespace
