#pragma once
// Shared by the preview tests: the staged playback engine, a generated clip,
// a real window to play into, and message pumping while the engine's
// scheduler runs on this thread.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "TemporaryFolder.h"
#include "TestStage.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "media/DllAccess.h"
#include "media/HeaderChunks.h"
#include "media/MediaTools.h"
#include "media/StreamReader.h"
#include "playback/PlaybackFaces.h"

namespace preview_test {

// Points the editor's "Common\" folder at `typeFolder` of the stage.
inline void UseEngineFolder(const char* typeFolder) {
  editor::GetDllAccessPath().SetPathForType(DT_Common, testsupport::StagedFolder(typeFolder).c_str());
}

// A video and audio clip of `duration` ms at `path`.
inline bool WriteClip(const std::string& path, ULONG duration) {
  editor::FileDescription description;
  description.duration = duration;
  description.streams.push_back({"video/x-qv-tavivideo", 40, 300, 10});
  description.streams.push_back({"audio/x-qv-taviaudio", 100, 120, 1});
  return SUCCEEDED(editor::GenerateMediaFile(path.c_str(), description));
}

// The duration the clip's header states (it ends with its last packet, a
// little before the duration it was written for).
inline ULONG ClipDuration(const std::string& path) {
  std::unique_ptr<editor::CKVStreamReader> reader = editor::OpenMediaFile(path.c_str());
  std::uint32_t size = 0;
  const std::uint8_t* bytes = reader != nullptr ? reader->GetPropertiesHeader(size) : nullptr;
  editor::CKVProperties properties;
  return bytes != nullptr && SUCCEEDED(properties.Unpack(bytes, size)) ? properties.GetDuration() : 0;
}

// Delivers the thread's messages until `done` holds or `milliseconds` pass;
// whether it held.
inline bool PumpUntil(const std::function<bool()>& done, DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

inline void PumpFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

// Counts the runs of an entry of the engine's scheduler.
class SchedulerProbe final : public MultiInterfaceObject<IKSOCallback> {
 public:
  HRESULT STDMETHODCALLTYPE Func() override {
    ++runs;
    return S_OK;
  }
  int runs = 0;
};

// Delivers the thread's messages until the engine's scheduler has run an
// entry made now, due in `milliseconds`; whether it ran. The scheduler runs
// its entries by due time however late the thread comes to them, so every
// step due before it has run by then: a request due at once, and a playing
// player's next tick (due 66 ms after its last).
inline bool PumpPastEngineSteps(IKSOClientEngine* engine, ULONG milliseconds) {
  InterfacePtr<IKSOScheduler> scheduler;
  if (engine == nullptr || FAILED(scheduler.QueryFrom(engine))) return false;
  auto probe = InterfacePtr<SchedulerProbe>::Adopt(CreateOwnedObject<SchedulerProbe>());
  if (!probe.IsSet() || scheduler->RelativeEnter(probe.Get(), milliseconds) == 0) return false;
  return PumpUntil([&] { return probe->runs != 0; }, milliseconds + 10000);
}

// A shown top-level window the engine's site paints into. Without a window
// manager, taking down a shown window waits two seconds for one: a test
// suite makes one and keeps it.
class VideoWindow {
 public:
  VideoWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = "PreviewTestVideo";
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, "PreviewTestVideo", "Preview", WS_POPUP | WS_VISIBLE, 40, 40, 320, 240, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  ~VideoWindow() { DestroyWindow(window_); }
  VideoWindow(const VideoWindow&) = delete;
  VideoWindow& operator=(const VideoWindow&) = delete;

  HWND Get() const { return window_; }

 private:
  HWND window_ = nullptr;
};

// Whether another file can take `path`'s place, as an in-place save does.
inline bool CanReplace(const std::string& path) {
  const std::string other = path + ".new";
  CopyFileA(path.c_str(), other.c_str(), FALSE);
  return MoveFileExA(other.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) != FALSE;
}

// A suite over the staged engine, with a 10-second clip and a window made
// once for the suite.
class PreviewSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(WriteClip(Clip(), 10000));
    window = new VideoWindow;
  }
  static void TearDownTestSuite() {
    delete window;
    window = nullptr;
  }
  static std::string Clip() { return testsupport::FixturePath("preview-clip.kv"); }

  static inline VideoWindow* window = nullptr;
};

}  // namespace preview_test
