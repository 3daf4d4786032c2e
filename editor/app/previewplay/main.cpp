// previewplay: plays a media file, or a range of it, in a window through the
// editor's preview controller and the playback engine in the "Common\"
// folder beside the program's, printing the positions it reports.
//   previewplay <file> [start ms] [end ms]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "app/PreviewController.h"
#include "core/util/CommandLineFile.h"
#include "core/util/ToolOutput.h"
#include "media/DllAccess.h"

namespace {

class Listener final : public IPreviewListener {
 public:
  void OnPreviewPosition(ULONG milliseconds) override {
    // One line a second of playback, and one for every jump back.
    if (!heard_ || milliseconds / 1000 != last_ / 1000 || milliseconds < last_) {
      ToolPrintf(stdout, "position %lu\n", milliseconds);
    }
    heard_ = true;
    last_ = milliseconds;
  }
  void OnPreviewVideoSize(LONG, LONG, const SIZE* size) override {
    ToolPrintf(stdout, "video size %ldx%ld\n", size->cx, size->cy);
  }
  void OnPreviewStopped() override {
    ToolPrintf(stdout, "stopped at %lu\n", last_);
    PostQuitMessage(0);
  }

 private:
  ULONG last_ = 0;
  bool heard_ = false;
};

// The stage's "Common\" folder: beside this program's folder.
std::string CommonFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  folder.resize(folder.find_last_of('\\'));
  folder.resize(folder.find_last_of('\\') + 1);
  return folder + "Common";
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Wide arguments: a file whose name the ANSI code page cannot spell is
// played by its short name, and shown by the name given.
int wmain(int argc, wchar_t** wide) {
  if (argc < 2 || argc > 4) {
    ToolPrintf(stderr, "usage: previewplay <file> [start ms] [end ms]\n");
    return 2;
  }
  const ULONG start = argc > 2 ? std::wcstoul(wide[2], nullptr, 10) : 0;
  const ULONG end = argc > 3 ? std::wcstoul(wide[3], nullptr, 10) : 0;
  const CommandLineFile file = FileToRead(wide[1]);
  if (!file.refusal.empty()) {
    ToolPrintf(stderr, "previewplay: %s\n", file.refusal.c_str());
    return 1;
  }
  editor::GetDllAccessPath().SetPathForType(DT_Common, CommonFolder().c_str());

  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = "previewplay";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExW(0, L"previewplay", wide[1], WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 320, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);

  Listener listener;
  CGuiEdPreviewer controller;
  HRESULT hr = controller.Init();
  if (SUCCEEDED(hr)) hr = controller.AttachWindow(window);
  if (SUCCEEDED(hr)) {
    controller.SetListener(&listener);
    controller.SetFile(file.path.c_str(), 0);
    hr = controller.Play(start, end);
  }
  if (FAILED(hr)) {
    ToolPrintf(stderr, "previewplay: cannot play %s (0x%08lx)\n", ShownName(wide[1]).c_str(),
                 static_cast<unsigned long>(hr));
    return 1;
  }
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return 0;
}
