/*
 * Drives a CTKVFilePreviewer through opening, playing, seeking, stopping and closing, and checks
 * what its owner hears and what it still holds afterwards. A request is queued first and runs
 * later, when the scheduler calls the previewer back; the player's reports then reach a recording
 * callback, which keeps them as text lines for the tests to compare. The fixture holds one
 * reference to the previewer and readies it in a fixed order: Init, callback, window, and then the
 * clip. Several tests also watch the reference count and the engine DLL's presence in the process
 * to show what has been let go.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "PreviewTestSupport.h"
#include "app/FilePreviewer.h"
#include "media/EditorByteBuffer.h"
#include "media/PropertyListObject.h"

namespace {

using preview_test::PumpFor;
using preview_test::PumpUntil;

// Records what the previewer hands its owner, one line per call.
class RecordingPreviewCallback final : public IPreviewCallback {
 public:
  HRESULT OnPosLength(ULONG position, ULONG length) override { return Add("pos", position, length); }
  HRESULT OnPresentationOpened() override { return Add("opened"); }
  HRESULT OnPresentationClosed() override { return Add("closed"); }
  HRESULT OnStatisticsChanged() override { return Add("statistics"); }
  HRESULT OnPreSeek(ULONG, ULONG newTime) override { return Add("preseek", newTime); }
  HRESULT OnPostSeek(ULONG, ULONG newTime) override { return Add("postseek", newTime); }
  HRESULT OnStop() override { return Add("stop"); }
  HRESULT OnPause(ULONG) override { return Add("pause"); }
  HRESULT OnBegin(ULONG) override { return Add("begin"); }
  HRESULT OnBuffering(ULONG, UINT16) override { return Add("buffering"); }
  HRESULT OnContacting(const char*) override { return Add("contacting"); }
  // Only the severity and the first code are kept. The code is printed as unsigned decimal, so
  // 0x80040008 with severity 1 becomes "error 1 2147745800".
  HRESULT ErrorOccurred(UINT8 severity, ULONG code, ULONG, const char*, const char*) override {
    return Add("error", severity, code);
  }
  HRESULT ChangingSize(LONG oldWidth, LONG oldHeight, const SIZE* newSize) override {
    return Add("size", static_cast<ULONG>(newSize->cx), static_cast<ULONG>(newSize->cy));
  }

  // The calls of one kind, or all without one.
  std::vector<std::string> Calls(const std::string& kind = "") const {
    std::vector<std::string> calls;
    for (const std::string& call : calls_) {
      // The kind is matched as a prefix, so "error" finds a line whatever numbers follow it. "pos"
      // would find "postseek 5000" too; the tests that ask for "pos" request no seek.
      if (kind.empty() || call.compare(0, kind.size(), kind) == 0) calls.push_back(call);
    }
    return calls;
  }
  bool Heard(const std::string& call) const { return !Calls(call).empty(); }
  void Clear() { calls_.clear(); }

 private:
  // ~0UL marks a number that was not given, so that value cannot be recorded as a last number:
  // Add("preseek", 5000) gives "preseek 5000", and Add("stop") just "stop".
  HRESULT Add(const char* kind, ULONG first = ~0UL, ULONG second = ~0UL) {
    char line[64];
    if (second != ~0UL) {
      std::snprintf(line, sizeof line, "%s %lu %lu", kind, first, second);
    } else if (first != ~0UL) {
      std::snprintf(line, sizeof line, "%s %lu", kind, first);
    } else {
      std::snprintf(line, sizeof line, "%s", kind);
    }
    calls_.push_back(line);
    return S_OK;
  }

  std::vector<std::string> calls_;
};

class FilePreviewerTest : public preview_test::PreviewSuite {
 protected:

  void SetUp() override { preview_test::UseEngineFolder("Common"); }
  // Runs after a test that an ASSERT cut short as well. Close comes before Release, and both come
  // before the fixture's members go, because the previewer was given the address of `owner`. A
  // test that releases the previewer itself must set the pointer to null, or it would be released
  // twice here.
  void TearDown() override {
    if (previewer != nullptr) {
      previewer->Close();
      previewer->Release();
    }
    preview_test::UseEngineFolder("Common");
  }

  // The ASSERT macros return from the function they stand in, which is why this helper and
  // OpenClip return void.
  void Start() {
    previewer = CreateOwnedObject<CTKVFilePreviewer>();
    ASSERT_NE(previewer, nullptr);
    ASSERT_EQ(previewer->Init(), S_OK);
    previewer->SetCallback(&owner);
    ASSERT_EQ(previewer->AttachWindow(window->Get()), S_OK);
  }
  void OpenClip() {
    ASSERT_EQ(previewer->OpenURL(Clip().c_str()), S_OK);
    ASSERT_TRUE(PumpUntil([this] { return owner.Heard("opened"); }, 2000));
    // The log starts empty after the open, so a test compares only the calls its own requests
    // cause.
    owner.Clear();
  }
  // What the scheduler does when it calls the previewer back.
  void SchedulerCall() {
    // Calling Func directly runs one request at a moment the test chooses, without pumping
    // messages.
    IKSOCallback* callback = previewer;
    callback->Func();
  }

  RecordingPreviewCallback owner;
  CTKVFilePreviewer* previewer = nullptr;
};

TEST_F(FilePreviewerTest, RequestsReachThePlayerInOrderOnePerSchedulerCall) {
  Start();
  OpenClip();
  ASSERT_EQ(previewer->Play(), S_OK);
  ASSERT_EQ(previewer->Seek(5000), S_OK);
  ASSERT_EQ(previewer->Pause(), S_OK);
  // Play, Seek and Pause have only been queued here: S_OK means the request was accepted, and the
  // owner has heard nothing yet.
  EXPECT_EQ(previewer->PendingOperationCount(), 3u);
  EXPECT_TRUE(owner.Calls().empty());

  SchedulerCall();
  EXPECT_EQ(owner.Calls(), std::vector<std::string>{"begin"});
  SchedulerCall();
  const std::string length = std::to_string(preview_test::ClipDuration(Clip()));
  // The log still holds the first call's "begin"; the one seek adds three lines, the last giving
  // the new position and the clip's length.
  EXPECT_EQ(owner.Calls(), (std::vector<std::string>{"begin", "preseek 5000", "postseek 5000", "pos 5000 " + length}));
  SchedulerCall();
  EXPECT_EQ(owner.Calls().back(), "pause");
  EXPECT_EQ(previewer->PendingOperationCount(), 0u);

  // The scheduler's own calls find nothing left to run, and nothing plays:
  // a player left playing would have ticked before a step three ticks on.
  owner.Clear();
  ASSERT_TRUE(preview_test::PumpPastEngineSteps(previewer->GetEngine(), 200));
  EXPECT_TRUE(owner.Calls().empty());
  ULONG painted = 0;
  previewer->GetSite()->GetPaintCount(&painted);
  EXPECT_GT(painted, 0u);
}

TEST_F(FilePreviewerTest, StopRemovesEveryPendingRequestUnrun) {
  Start();
  OpenClip();
  // Taken after the open, so references the open itself left behind are part of the base and the
  // two pending requests alone make the difference.
  const LONG references = previewer->RefCount();
  ASSERT_EQ(previewer->Play(), S_OK);
  ASSERT_EQ(previewer->Seek(1000), S_OK);
  // Each scheduler entry holds the previewer's callback.
  EXPECT_EQ(previewer->RefCount(), references + 2);

  ASSERT_EQ(previewer->Stop(), S_OK);
  EXPECT_EQ(previewer->PendingOperationCount(), 0u);
  EXPECT_EQ(previewer->RefCount(), references);
  // Requests left in the scheduler were due at once: before a step entered now.
  ASSERT_TRUE(preview_test::PumpPastEngineSteps(previewer->GetEngine(), 0));
  EXPECT_FALSE(owner.Heard("begin"));
  EXPECT_FALSE(owner.Heard("postseek"));
  EXPECT_FALSE(owner.Heard("stop")) << "a player that was not playing reports no stop";
}

// The request carries "name" in both rounds. With "playto" set to "main", the site gets channel
// "main" and no LayoutGroup; without "playto", the name is used and the site gets LayoutGroup
// "video" and no channel.
TEST_F(FilePreviewerTest, ASiteRequestNamesTheChannelOrTheLayoutGroup) {
  struct Case {
    const char* playto;
    const char* channel;
    const char* layoutGroup;
  };
  for (const Case& c : {Case{"main", "main", nullptr}, Case{nullptr, nullptr, "video"}}) {
    Start();
    InterfacePtr<IKSOPropertyList> request;
    ASSERT_EQ(editor::CreatePropertyList(request.Receive()), S_OK);
    for (const auto& [name, value] : {std::pair{"playto", c.playto}, std::pair{"name", "video"}}) {
      if (value == nullptr) continue;
      InterfacePtr<IKSOBuffer> text;
      // The length includes the terminating zero, since the values are read as C strings: "main"
      // is passed as 5 bytes.
      editor::ByteBuffer::CreateCopy(reinterpret_cast<const BYTE*>(value), static_cast<ULONG>(strlen(value) + 1),
                                     text.Receive());
      request->SetPropertyCString(name, text.Get());
    }
    IKSOSiteSupplier* supplier = previewer;
    // A request without properties is refused and does not use up the id: the next call succeeds
    // with the same 7.
    EXPECT_EQ(supplier->SitesNeeded(7, nullptr), E_INVALIDARG);
    ASSERT_EQ(supplier->SitesNeeded(7, request.Get()), S_OK);

    {
      // Released before the engine is unloaded, as it lives in the engine.
      InterfacePtr<IKSOPropertyList> site;
      ASSERT_EQ(site.QueryFrom(previewer->GetSite()), S_OK);
    for (const auto& [name, expected] : {std::pair{"channel", c.channel}, std::pair{"LayoutGroup", c.layoutGroup}}) {
      InterfacePtr<IKSOBuffer> value;
      const HRESULT hr = site->GetPropertyCString(name, value.Receive());
      if (expected == nullptr) {
        EXPECT_TRUE(FAILED(hr)) << name;
      } else {
        ASSERT_EQ(hr, S_OK) << name;
          EXPECT_STREQ(reinterpret_cast<const char*>(value->GetBuffer()), expected);
        }
      }
    }
    // The site given, the player shows the clip there.
    OpenClip();
    // S_OK and S_FALSE are both success codes, so the tests compare the exact value; SUCCEEDED
    // could not tell a showing site from a hidden one.
    EXPECT_EQ(previewer->GetSite()->IsShowing(), S_OK);
    EXPECT_EQ(supplier->SitesNotNeeded(7), S_OK);
    EXPECT_EQ(previewer->GetSite()->IsShowing(), S_FALSE);
    previewer->Close();
    previewer->Release();
    previewer = nullptr;
  }
}

TEST_F(FilePreviewerTest, AnEngineWithoutItsCloseEntryIsRefusedAndUnloaded) {
  for (const char* folder : {"tests\\noclose", "tests\\missing-engine"}) {
    preview_test::UseEngineFolder(folder);
    const std::string dll = testsupport::StagedFolder(folder) + "qven3260.dll";
    previewer = CreateOwnedObject<CTKVFilePreviewer>();
    EXPECT_EQ(previewer->Init(), PREVIEW_E_NOT_OPEN) << folder;
    // GetModuleHandleA adds no reference to the module, so the check cannot itself keep the DLL
    // loaded. The full path asks for the copy in this folder.
    EXPECT_EQ(GetModuleHandleA(dll.c_str()), nullptr) << folder;
    EXPECT_EQ(previewer->RefCount(), 1) << "nothing holds the previewer";
    EXPECT_EQ(previewer->AttachWindow(window->Get()), PREVIEW_E_NOT_READY);
    EXPECT_EQ(previewer->Play(), PREVIEW_E_NOT_READY);
    EXPECT_EQ(previewer->Stop(), PREVIEW_E_NOT_READY);
    // Close succeeds with no engine loaded, and again when repeated, so an owner may call it after
    // a failed Init.
    EXPECT_EQ(previewer->Close(), S_OK);
    EXPECT_EQ(previewer->Close(), S_OK);
    previewer->Release();
    previewer = nullptr;
  }
}

TEST_F(FilePreviewerTest, CloseLetsGoOfTheEngineAndEverythingItHeld) {
  Start();
  OpenClip();
  ASSERT_EQ(previewer->Play(), S_OK);
  ASSERT_TRUE(PumpUntil([this] { return owner.Calls("pos").size() >= 3; }, 3000));
  const std::string dll = testsupport::StagedFolder("Common") + "qven3260.dll";
  // Shows that the path names the loaded engine. Without this, a wrong path would also give null
  // after Close and the check below would prove nothing.
  ASSERT_NE(GetModuleHandleA(dll.c_str()), nullptr);

  EXPECT_EQ(previewer->Close(), S_OK);
  EXPECT_EQ(previewer->RefCount(), 1);
  EXPECT_EQ(GetModuleHandleA(dll.c_str()), nullptr);
  EXPECT_EQ(previewer->Close(), S_OK);
  // The window paints itself again.
  UpdateWindow(window->Get());
  // Messages are pumped with the DLL gone: a window procedure or timer still pointing into the
  // engine would be called here and crash.
  PumpFor(50);
}

TEST_F(FilePreviewerTest, AnUnreadableFileGoesToTheErrorSinkAndNothingPlays) {
  Start();
  const std::string junk = testsupport::FixturePath("previewer-junk.kv");
  std::FILE* file = std::fopen(junk.c_str(), "wb");
  std::fputs("not a media file", file);
  std::fclose(file);
  EXPECT_EQ(previewer->OpenURL(junk.c_str()), PREVIEW_E_FILE);
  // No messages are pumped in between, so the one error report has arrived by the time OpenURL
  // returns.
  EXPECT_EQ(owner.Calls("error"), std::vector<std::string>{"error 1 2147745800"});
  // Play is accepted although no file is open; the missing "begin" below shows that the request
  // leads to nothing.
  EXPECT_EQ(previewer->Play(), S_OK);
  // An open's report and the play request are both due at once.
  ASSERT_TRUE(preview_test::PumpPastEngineSteps(previewer->GetEngine(), 0));
  EXPECT_FALSE(owner.Heard("opened"));
  EXPECT_FALSE(owner.Heard("begin"));
  std::remove(junk.c_str());
}

TEST_F(FilePreviewerTest, CloseFileLetsTheFileBeReplaced) {
  Start();
  OpenClip();
  ASSERT_EQ(previewer->Play(), S_OK);
  ASSERT_TRUE(PumpUntil([this] { return owner.Heard("pos"); }, 2000));
  EXPECT_EQ(previewer->CloseFile(Clip().c_str()), S_OK);
  EXPECT_TRUE(preview_test::CanReplace(Clip()));
  // What a handle left open would do.
  HANDLE held = CreateFileA(Clip().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  // The handle above does not share deletion, and CanReplace answers false while it is held. This
  // shows that the probe notices an open file, so its earlier true means CloseFile really let go.
  EXPECT_FALSE(preview_test::CanReplace(Clip()));
  CloseHandle(held);
  EXPECT_EQ(previewer->CloseFile(testsupport::FixturePath("previewer-absent.kv").c_str()), PREVIEW_E_NOT_OPEN);
}

}  // namespace
