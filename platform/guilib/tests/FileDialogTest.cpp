#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "qvgui/QVCommonDialogs.h"

namespace {

constexpr char kTitle[] = "Choose a clip";
// The file-name box of the system's file dialog.
constexpr int kFileNameBox = 0x47c;

// Types `name` into the dialog's file-name box and presses OK, as a person
// would, once the dialog is up (unless the dialog has ended without one).
void TypeNameAndConfirm(const std::wstring& name, const std::atomic<bool>& ended) {
  HWND dialog = nullptr;
  while (dialog == nullptr && !ended) {
    dialog = FindWindowA("#32770", kTitle);
    if (dialog == nullptr) Sleep(10);
  }
  if (dialog == nullptr) return;
  SetDlgItemTextW(dialog, kFileNameBox, name.c_str());
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

std::wstring TempFolder() {
  wchar_t folder[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, folder);
  return folder;
}

std::string Ansi(const std::wstring& text) {
  std::string ansi(static_cast<std::size_t>(WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, ansi.data(), static_cast<int>(ansi.size()), nullptr, nullptr);
  ansi.resize(ansi.size() - 1);
  return ansi;
}

// A name the ANSI code page cannot spell is chosen whole, to open an existing
// file and to save a new one.
TEST(FileDialogTest, ANameOutsideTheAnsiCodePageIsChosenWhole) {
  const std::wstring folder = TempFolder();
  const std::wstring name = L"\x0141\x00f3\x0064\x017a-\x043a\x043b\x0438\x043f.kv";  // "Łódź-клип.kv"
  const std::wstring path = folder + name;
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  const std::wstring fresh = L"\x043d\x043e\x0432\x044b\x0439.kv";  // "новый.kv"
  DeleteFileW((folder + fresh).c_str());

  const struct {
    UINT options;
    std::wstring typed;
  } cases[] = {{0, name}, {kQVFileSave | kQVFileOverwritePrompt, fresh}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options);
    CQVOpenFileDialog dialog(nullptr);
    dialog.SetTitle(kTitle);
    dialog.SetFilter("Media files (*.kv)|*.kv|All files|*.*");
    dialog.SetDefaultExtension("kv");
    dialog.SetInitialFolder(Ansi(folder).c_str());
    dialog.SetOptions(c.options);
    std::atomic<bool> ended{false};
    std::thread typist(TypeNameAndConfirm, c.typed, std::cref(ended));
    const int result = dialog.DoModal();
    ended = true;
    typist.join();
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(std::wstring(dialog.GetPathName()), folder + c.typed);
  }
  DeleteFileW(path.c_str());
}

}  // namespace
