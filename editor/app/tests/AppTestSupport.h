#pragma once
// Shared by the editor program's tests: one running application per test
// suite with its main dialog shown (showing a window on the test display
// costs seconds), on the staged tools, engine, codecs and strings, and
// generated media files.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ElementTestSupport.h"
#include "ModalScript.h"
#include "PreviewTestSupport.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "app/App.h"
#include "app/DataflowNode.h"
#include "app/Propagation.h"
#include "media/DllAccess.h"
#include "media/MediaTools.h"
#include "media/ResourceStrings.h"
#include "TrimdeskResources.h"

namespace app_test {

// The staged DLLs of the editor's own folders, and its strings.
inline void UseStagedEditorFolders() {
  StartGuiLibrary();
  for (const auto& [type, folder] : {std::pair{2u, "Codecs"}, std::pair{3u, "Tools"}, std::pair{4u, "Common"}})
    editor::GetDllAccessPath().SetPathForType(type, testsupport::StagedFolder(folder).c_str());
  editor::InitResourceStrings();
  editor::AddStringModule(GetModuleHandleA(nullptr), editor::kEditorStringModule);
  editor::SetDefaultStringModule(editor::kEditorStringModule);
}

// A clip of video and audio; `video` false gives audio alone.
inline std::string MakeClip(const char* name, std::uint32_t duration, bool video = true) {
  const std::string path = testsupport::FixturePath(name);
  editor::FileDescription description;
  description.duration = duration;
  if (video) description.streams.push_back({"video/x-qv-tavivideo", 40, 300, 10});
  description.streams.push_back({"audio/x-qv-taviaudio", 100, 120, 1});
  EXPECT_EQ(editor::GenerateMediaFile(path.c_str(), description), S_OK);
  return path;
}

// The long clips of the session's end are some hundred MB: read in blocks.
inline std::string ReadBytes(const std::string& path) { return testsupport::ReadWholeFile(path); }

inline bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The names of the files that `pattern`, a path with wildcards in its last
// part, matches.
inline std::set<std::string> FilesLike(const std::string& pattern) {
  std::set<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.insert(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

// The unfinished files the editing tools leave beside `target` (whose name
// may hold wildcards) while they write it.
inline std::set<std::string> WritesBeside(const std::string& target) { return FilesLike(target + ".kvt*.tmp"); }

// The top-level windows of this process, which the system's session end
// sends its messages to.
inline BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM windows) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId()) reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}
inline std::vector<HWND> ProcessWindows() {
  std::vector<HWND> windows;
  EnumWindows(&CollectProcessWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}
// The session's query to every window of the process, as the system sends
// it; true when all of them let the session end.
inline bool QueryEnd(LPARAM flags) {
  const std::vector<HWND> windows = ProcessWindows();
  size_t allowing = 0;
  for (HWND window : windows) {
    if (SendMessageA(window, WM_QUERYENDSESSION, 0, flags)) ++allowing;
  }
  return !windows.empty() && allowing == windows.size();
}
// The session's outcome to every window of the process.
inline void TellEnd(BOOL ending, LPARAM flags) {
  for (HWND window : ProcessWindows()) SendMessageA(window, WM_ENDSESSION, ending, flags);
}

// Runs `work` in one propagation batch, as an event of the dialog would.
template <typename Work>
void InBatch(Work work) {
  BeginPropagationBatch();
  work();
  EndPropagationBatch();
}

// Counts the changes a value node reports.
struct SetCounter : IDataflowNotifier {
  int count = 0;
  void OnNodeChanged() override { ++count; }
};

class RunningAppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    UseStagedEditorFolders();
    app_ = new App;
    ASSERT_EQ(app_->Init(), S_OK);
    CMainDialog* dialog = app_->GetControls()->GetMainDialog();
    ASSERT_TRUE(dialog->DoModeless());
    dialog->Show(TRUE);
    DrainMessages();
  }
  static void TearDownTestSuite() {
    // As at the program's exit: a temporary document goes with it.
    InBatch([] {
      app_->CloseDocument();
      app_->DeleteTemporaryDocument();
    });
    delete app_;
    app_ = nullptr;
  }
  void SetUp() override {
    InBatch([] {
      app_->CloseDocument();
      app_->NewDocument();
    });
    SetForegroundWindow(Dialog()->GetHWND());
    DrainMessages();
  }

  static CMainDialog* Dialog() { return app_->GetControls()->GetMainDialog(); }
  static DocumentValues& Values() { return app_->Values(); }
  // Opens the file as the Open command does, answering nothing.
  static HRESULT Open(const std::string& path) {
    HRESULT hr = E_FAIL;
    InBatch([&] { hr = app_->OpenFileCommand(editor::CFileSpec(path.c_str())); });
    return hr;
  }
  static bool ItemEnabled(int id) { return IsWindowEnabled(GetDlgItem(Dialog()->GetHWND(), id)) != FALSE; }
  static bool MenuEnabled(int command) {
    const UINT state = GetMenuState(GetMenu(Dialog()->GetHWND()), command, MF_BYCOMMAND);
    return !(state & (MF_GRAYED | MF_DISABLED));
  }

  inline static App* app_ = nullptr;
};

}  // namespace app_test
