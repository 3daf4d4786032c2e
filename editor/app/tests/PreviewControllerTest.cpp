#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PreviewTestSupport.h"
#include "app/PreviewController.h"
#include "media/EditorLog.h"

namespace {

using preview_test::PumpUntil;

constexpr char kLogKey[] = "TrimdeskPreviewTestLogging";

// The application's side, recorded.
struct RecordingListener final : IPreviewListener {
  void OnPreviewPosition(ULONG milliseconds) override {
    positions.push_back(milliseconds);
    // The player reports a position right after painting its frame.
    ULONG frame = 0;
    if (site != nullptr && SUCCEEDED(site->GetShownFrame(&frame))) shownFrames.push_back(frame);
  }
  void OnPreviewVideoSize(LONG, LONG, const SIZE* newSize) override { sizes.push_back(*newSize); }
  void OnPreviewStopped() override { ++stops; }

  // When set, the frame it shows at each position reported.
  IKSOSiteWindowed* site = nullptr;
  std::vector<ULONG> shownFrames;
  std::vector<ULONG> positions;
  std::vector<SIZE> sizes;
  int stops = 0;
};

// The controller over the real engine, with the editor's log written to a
// file so the addresses it opens can be read back.
class PreviewControllerTest : public preview_test::PreviewSuite {
 protected:

  void SetUp() override {
    preview_test::UseEngineFolder("Common");
    std::remove(log.c_str());
    SetLogLevel(1);
    editor::InitLog(kLogKey, log.c_str());
    ASSERT_EQ(controller.Init(), S_OK);
    controller.SetListener(&listener);
    ASSERT_EQ(controller.AttachWindow(window->Get()), S_OK);
  }
  void TearDown() override {
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kLogKey);
    editor::InitLog(kLogKey, log.c_str());
    std::remove(log.c_str());
  }

  static void SetLogLevel(DWORD level) {
    HKEY key = nullptr;
    RegCreateKeyExA(HKEY_CLASSES_ROOT, kLogKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    RegSetValueExA(key, "LogLevel", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&level), sizeof level);
    RegCloseKey(key);
  }
  std::string Log() const {
    std::ifstream file(log);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  int LogCount(const std::string& line) const {
    const std::string text = Log();
    int count = 0;
    for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
  }
  std::string OpenedUrl(const std::string& query) const {
    return "CTKVFilePreviewer::OpenURL(pszURL=\"" + Clip() + query + "\")";
  }
  bool PlayedPast(ULONG milliseconds) const {
    return !listener.positions.empty() && listener.positions.back() > milliseconds;
  }

  const std::string log = testsupport::FixturePath("trimdesk-preview-test.log");
  RecordingListener listener;
  CGuiEdPreviewer controller;
};

TEST_F(PreviewControllerTest, TheWholeFilePlaysToItsEndAndCanThenBeReplaced) {
  ASSERT_EQ(controller.SetFile(Clip().c_str(), 0), S_OK);
  ASSERT_EQ(controller.Play(0, 0), S_OK);
  EXPECT_EQ(LogCount(OpenedUrl("")), 1);
  EXPECT_EQ(LogCount("CGuiEdPreviewer::Play(): calling seek"), 1);
  // The frame the window shows moves on while it plays: seen at each
  // position, since the stop at the end clears the window at once.
  listener.site = controller.GetPreviewer()->GetSite();
  ASSERT_TRUE(PumpUntil([this] { return listener.stops > 0; }, 14000));

  // Positions rose, from the start to the end, which the stop follows.
  ASSERT_GE(listener.positions.size(), 50u);
  EXPECT_EQ(listener.positions.front(), 0u);
  EXPECT_TRUE(std::is_sorted(listener.positions.begin(), listener.positions.end()));
  EXPECT_EQ(listener.positions.back(), preview_test::ClipDuration(Clip()));
  EXPECT_EQ(listener.stops, 1);
  // The video's size reached the application; the window was painted.
  ASSERT_EQ(listener.sizes.size(), 1u);
  EXPECT_EQ(listener.sizes[0].cx, 320);
  ASSERT_FALSE(listener.shownFrames.empty());
  EXPECT_GE(*std::max_element(listener.shownFrames.begin(), listener.shownFrames.end()), 240u);
  EXPECT_TRUE(preview_test::CanReplace(Clip()));
}

TEST_F(PreviewControllerTest, ARangePlaysThroughAnAddressAndReportsFileTimes) {
  ASSERT_EQ(controller.SetFile(Clip().c_str(), 0), S_OK);
  ASSERT_EQ(controller.Play(2000, 7500), S_OK);
  EXPECT_EQ(LogCount(OpenedUrl("?start=2.000&end=7.500")), 1);
  ASSERT_TRUE(PumpUntil([this] { return listener.stops > 0; }, 9000));
  EXPECT_EQ(listener.positions.front(), 2000u);
  EXPECT_GE(*std::min_element(listener.positions.begin(), listener.positions.end()), 2000u);
  EXPECT_EQ(listener.positions.back(), 7500u);
  EXPECT_EQ(listener.stops, 1);
  EXPECT_EQ(LogCount("CGuiEdPreviewer::Internal_CloseFile(): calling CloseFile"), 1);
  EXPECT_TRUE(preview_test::CanReplace(Clip()));
}

TEST_F(PreviewControllerTest, AStartWithoutEndPlaysTheWholeFileUnlessTheFileHasADefaultEnd) {
  ASSERT_EQ(controller.SetFile(Clip().c_str(), 0), S_OK);
  ASSERT_EQ(controller.Play(3000, 0), S_OK);
  EXPECT_EQ(LogCount(OpenedUrl("")), 1);
  EXPECT_EQ(LogCount("CTKVFilePreviewer::Seek(nMilliseconds=3000)"), 1);
  ASSERT_TRUE(PumpUntil([this] { return PlayedPast(3100); }, 2000));
  // The open reports the file's start, then play goes on from the seek.
  EXPECT_TRUE(std::all_of(listener.positions.begin(), listener.positions.end(),
                          [](ULONG position) { return position == 0 || position >= 3000; }));
  ASSERT_EQ(controller.Stop(), S_OK);

  ASSERT_EQ(controller.SetFile(Clip().c_str(), 9000), S_OK);
  listener.positions.clear();
  ASSERT_EQ(controller.Play(3000, 0), S_OK);
  EXPECT_EQ(LogCount(OpenedUrl("?start=3.000&end=9.000")), 1);
  ASSERT_TRUE(PumpUntil([this] { return PlayedPast(3100); }, 2000));
  EXPECT_EQ(listener.positions.front(), 3000u);
  ASSERT_EQ(controller.Stop(), S_OK);
}

TEST_F(PreviewControllerTest, ASeekBeforeTheFileIsOpenWaitsForIt) {
  ASSERT_EQ(controller.SetFile(Clip().c_str(), 0), S_OK);
  ASSERT_EQ(controller.Seek(4000), S_OK);
  EXPECT_EQ(LogCount(OpenedUrl("")), 1);
  EXPECT_EQ(LogCount("CGuiEdPreviewer::Seek(): scheduling delayed seek"), 1);
  EXPECT_EQ(LogCount("CTKVFilePreviewer::Seek(nMilliseconds=4000)"), 0);
  ASSERT_TRUE(PumpUntil([this] { return !listener.positions.empty() && listener.positions.back() == 4000; }, 2000));
  EXPECT_EQ(LogCount("CGuiEdPreviewer::OnPresentationOpened(): performing delayed Seek(4000)"), 1);
  // The open's pause ran before the seek it held back.
  const std::string text = Log();
  EXPECT_LT(text.find("performing pause"), text.find("performing seek"));

  // A seek of the open file goes straight on; then the file is closed and
  // another may take its place.
  ASSERT_EQ(controller.Seek(6000), S_OK);
  EXPECT_EQ(LogCount("CGuiEdPreviewer::Seek(): calling seek"), 1);
  ASSERT_TRUE(PumpUntil([this] { return listener.positions.back() == 6000; }, 2000));
  ASSERT_EQ(controller.CloseFile(), S_OK);
  EXPECT_TRUE(preview_test::CanReplace(Clip()));
  EXPECT_EQ(controller.Play(0, 0), PREVIEW_E_NOT_READY) << "no current file";
}

TEST_F(PreviewControllerTest, StopPausesWithoutClosing) {
  ASSERT_EQ(controller.SetFile(Clip().c_str(), 0), S_OK);
  ASSERT_EQ(controller.Play(0, 0), S_OK);
  ASSERT_TRUE(PumpUntil([this] { return PlayedPast(200); }, 2000));
  ASSERT_EQ(controller.Stop(), S_OK);
  // The pause, due at once, has answered with the time it holds; a player
  // that still played would then have ticked before a step three ticks on.
  IKSOClientEngine* engine = controller.GetPreviewer()->GetEngine();
  ASSERT_TRUE(preview_test::PumpPastEngineSteps(engine, 0));
  const ULONG held = listener.positions.back();
  ASSERT_TRUE(preview_test::PumpPastEngineSteps(engine, 200));
  EXPECT_EQ(listener.positions.back(), held);
  EXPECT_EQ(listener.stops, 0);
  EXPECT_EQ(LogCount("CGuiEdPreviewer::Internal_CloseFile(): calling Stop"), 0);
  // Still open: playing on needs no new open.
  ASSERT_EQ(controller.Play(held, 0), S_OK);
  EXPECT_EQ(LogCount(OpenedUrl("")), 1);
  ASSERT_TRUE(PumpUntil([this, held] { return PlayedPast(held + 100); }, 2000));
}

TEST_F(PreviewControllerTest, TraceLinesPrintResultsInFullAndPointersWhole) {
  preview_test::UseEngineFolder("tests\\missing-engine");
  CGuiEdPreviewer failing;
  EXPECT_EQ(failing.Init(), PREVIEW_E_NOT_OPEN);
  EXPECT_EQ(failing.Play(0, 0), PREVIEW_E_NOT_READY);
  EXPECT_EQ(failing.Stop(), PREVIEW_E_NOT_READY);
  EXPECT_EQ(LogCount("CTKVFilePreviewer::Init(): failed (res = 0x80040009), Destroying..."), 1);
  EXPECT_EQ(LogCount("CGuiEdPreviewer::Init(): failed (res = -2147221495 (0x80040009)), Destroying..."), 1);
  EXPECT_EQ(LogCount("CGuiEdPreviewer::Init(): initializing previewer (res = -2147221495 (0x80040009))"), 1);
  // The player of the good controller, printed whole on 64-bit builds too.
  char player[64];
  std::snprintf(player, sizeof player, "m_pIPlayer=%p", static_cast<void*>(nullptr));
  EXPECT_GE(LogCount(player), 1);
}

}  // namespace
