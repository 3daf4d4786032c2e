/*
 * Tests the staged playback DLL through its exported functions and interfaces. Each test loads the
 * module, creates an engine and a player, and hooks up a recorder that writes every notification
 * as one line of text; the tests then compare those lines, often with their order. Scheduled work
 * runs only while the test's thread handles messages, so nearly every expectation about playback
 * comes after some pumping. Clips are generated on the spot, so their durations and sizes are
 * known.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MessagePump.h"
#include "TemporaryFolder.h"
#include "TestStage.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/ModuleFunction.h"
#include "media/MediaProperties.h"
#include "media/MediaTools.h"
#include "media/StreamReader.h"
#include "playback/PlaybackFaces.h"

namespace {

// Handles messages for the whole time given, even if nothing arrives. The wait is capped at 5 ms
// so the end is noticed on a quiet queue.
void Pump(DWORD milliseconds) {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  while (GetTickCount64() < end) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

// One video stream of `width` x `height` in its type-specific data, 2 s long.
bool WriteSizedClip(const std::string& path, std::uint16_t width, std::uint16_t height) {
  std::unique_ptr<editor::CKVFileWriter> writer = editor::CKVFileWriter::Create(path.c_str());
  if (writer == nullptr) return false;
  editor::CKVMediaProperties header;
  header.SetMimeType("video/x-qv-tavivideo");
  header.Set(editor::CKVMediaProperties::kDuration, 2000);
  std::vector<std::uint8_t> data(26, 0);
  // Width and height go high byte first into bytes 12 to 15, where the player looks for them: 176
  // becomes 00 B0.
  data[12] = static_cast<std::uint8_t>(width >> 8);
  data[13] = static_cast<std::uint8_t>(width);
  data[14] = static_cast<std::uint8_t>(height >> 8);
  data[15] = static_cast<std::uint8_t>(height);
  header.SetTypeSpecificData(data.data(), static_cast<std::uint32_t>(data.size()));
  // The header is measured, packed into a buffer of that size and added; only after WriteHeaders
  // do the packets follow.
  std::vector<std::uint8_t> bytes(header.GetSize());
  header.Pack(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  if (FAILED(writer->AddHeader(static_cast<std::uint32_t>(bytes.size()), bytes.data())) ||
      FAILED(writer->WriteHeaders())) {
    return false;
  }
  const std::uint8_t payload[16] = {};
  // One key frame every 40 ms gives 50 packets, the last at 1960 ms. Their content does not
  // matter, as the tests look only at the size in the header.
  for (std::uint32_t time = 0; time < 2000; time += 40) {
    editor::PacketInfo info;
    info.timestamp = time;
    info.flags = editor::kKeyframe;
    if (FAILED(writer->WritePacket(info, payload, sizeof payload))) return false;
  }
  return SUCCEEDED(writer->FinishFile(true));
}

// Records the player's and the site's notifications, one line each.
class Recorder final : public MultiInterfaceObject<IKSOClientAdviseSink, IKSOPlayerErrorSink, IKSOSiteWatcher,
                                                    IKSOCallback, IKSOObjectReceiver> {
 public:
  // Position and length are both written out, so one line shows where playback stands and how long
  // the opened range is.
  HRESULT STDMETHODCALLTYPE OnPosLength(ULONG position, ULONG length) override {
    return Add("pos " + std::to_string(position) + " " + std::to_string(length));
  }
  HRESULT STDMETHODCALLTYPE OnPresentationOpened() override { return Add("opened"); }
  HRESULT STDMETHODCALLTYPE OnPresentationClosed() override { return Add("closed"); }
  HRESULT STDMETHODCALLTYPE OnStatisticsChanged() override { return Add("statistics"); }
  HRESULT STDMETHODCALLTYPE OnPreSeek(ULONG, ULONG) override { return Add("preseek"); }
  HRESULT STDMETHODCALLTYPE OnPostSeek(ULONG, ULONG newTime) override { return Add("postseek " + std::to_string(newTime)); }
  HRESULT STDMETHODCALLTYPE OnStop() override { return Add("stop"); }
  HRESULT STDMETHODCALLTYPE OnPause(ULONG) override { return Add("pause"); }
  HRESULT STDMETHODCALLTYPE OnBegin(ULONG time) override { return Add("begin " + std::to_string(time)); }
  HRESULT STDMETHODCALLTYPE OnBuffering(ULONG, UINT16) override { return Add("buffering"); }
  HRESULT STDMETHODCALLTYPE OnContacting(const char*) override { return Add("contacting"); }
  HRESULT STDMETHODCALLTYPE ErrorOccurred(UINT8, ULONG code, ULONG, const char*, const char*) override {
    char text[32];
    std::snprintf(text, sizeof text, "error 0x%08lx", code);
    return Add(text);
  }
  HRESULT STDMETHODCALLTYPE AttachSite(IKSOSite*) override { return Add("attach"); }
  HRESULT STDMETHODCALLTYPE DetachSite() override { return Add("detach"); }
  HRESULT STDMETHODCALLTYPE ChangingPosition(LONG, LONG, const POINT*) override { return Add("position"); }
  HRESULT STDMETHODCALLTYPE ChangingSize(LONG, LONG, const SIZE* size) override {
    return Add("size " + std::to_string(size->cx) + "x" + std::to_string(size->cy));
  }
  HRESULT STDMETHODCALLTYPE Func() override {
    // The time is taken for each run, so a test can check that a callback did not come early.
    callbackTimes.push_back(GetTickCount64());
    return Add("callback " + std::to_string(++callbacks_));
  }
  HRESULT STDMETHODCALLTYPE ObjectReady(HRESULT status, IUnknown* object) override {
    // Held after the call returns, so the test can query the delivered object for its other
    // interfaces.
    delivered = InterfacePtr<IUnknown>(object);
    char text[32];
    std::snprintf(text, sizeof text, "ready 0x%08lx", static_cast<unsigned long>(status));
    return Add(text);
  }
  HRESULT STDMETHODCALLTYPE DirObjectReady(HRESULT, IUnknown*) override { return E_NOTIMPL; }

  // Compares beginnings only: "size" finds any size line, while a full line such as "pos 3990
  // 3990" asks for those numbers.
  bool Heard(const std::string& prefix) const {
    for (const std::string& call : calls) {
      if (call.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
  }

  std::vector<std::string> calls;
  std::vector<ULONGLONG> callbackTimes;  // when each scheduler callback ran
  InterfacePtr<IUnknown> delivered;

 private:
  HRESULT Add(const std::string& call) {
    calls.push_back(call);
    return S_OK;
  }
  int callbacks_ = 0;
};

// The staged engine, one per test, with a player whose sinks record.
class EngineTest : public ::testing::Test {
 protected:
  // The clip is made once for the whole suite. It is described as 4000 ms long, but the player
  // reports 3990, which is the figure the tests below count on.
  static void SetUpTestSuite() {
    editor::FileDescription description;
    description.duration = 4000;
    description.streams.push_back({"audio/x-qv-taviaudio", 100, 120, 1});
    ASSERT_EQ(editor::GenerateMediaFile(Clip().c_str(), description), S_OK);
  }
  static std::string Clip() { return testsupport::FixturePath("engine-clip.kv"); }

  // Engine, player and recorder are new for each test, so no lines or playback state carry over.
  // The recorder is both advise sink and error sink, which puts errors in the same list as the
  // other notifications.
  void SetUp() override {
    module = LoadLibraryA((testsupport::StagedFolder("Common") + "qven3260.dll").c_str());
    ASSERT_NE(module, nullptr);
    create = ModuleFunction<CreateEngineProc>(module, "CreateEngine");
    close = ModuleFunction<CloseEngineProc>(module, "CloseEngine");
    ASSERT_EQ(create(&engine), S_OK);
    ASSERT_EQ(engine->CreatePlayer(player.Receive()), S_OK);
    recorder = CreateOwnedObject<Recorder>();
    player->AddAdviseSink(recorder);
    InterfacePtr<IKSOErrorSinkControl> errors;
    ASSERT_EQ(errors.QueryFrom(player.Get()), S_OK);
    errors->AddErrorSink(recorder, 0, 6);
  }
  void TearDown() override {
    // The player goes before its engine is closed, and the module is freed last because the
    // objects' code lives in it. `engine` is null when a test has closed it itself.
    player.Release();
    if (engine != nullptr) close(engine);
    recorder->Release();
    FreeLibrary(module);
  }

  InterfacePtr<IKSOScheduler> Scheduler() {
    InterfacePtr<IKSOScheduler> scheduler;
    scheduler.QueryFrom(engine);
    return scheduler;
  }
  HRESULT Open(const std::string& url) {
    recorder->calls.clear();
    const HRESULT hr = player->OpenURL(url.c_str());
    // Opening is finished by a scheduled step, so "opened" and the first position arrive only
    // while messages are pumped.
    Pump(50);
    // What was open before closes first.
    std::erase(recorder->calls, std::string("closed"));
    return hr;
  }

  HMODULE module = nullptr;
  CreateEngineProc create = nullptr;
  CloseEngineProc close = nullptr;
  IKSOClientEngine* engine = nullptr;
  InterfacePtr<IKSOPlayer> player;
  Recorder* recorder = nullptr;
};

// Covers whole files, ranges and bad addresses. The expected length is the end less the start,
// with the end held to the file's 3990 ms: from 1.25 s that leaves 3990 - 1250 = 2740, and an end
// of 20 s still gives 3990. A start of 3.990 s equals the end, so that range is empty and refused.
TEST_F(EngineTest, AddressesOpenTheirRangeOrAreRefused) {
  const std::string clip = Clip();
  struct Case {
    std::string url;
    HRESULT result;
    const char* length;  // the length reported once open
  };
  const HRESULT missing = static_cast<HRESULT>(0x80040008L);
  for (const Case& c :
       {Case{clip, S_OK, "pos 0 3990"}, Case{clip + "?start=1&end=2.5", S_OK, "pos 0 1500"},
        Case{"file://" + clip + "?start=1.25", S_OK, "pos 0 2740"}, Case{clip + "?end=20", S_OK, "pos 0 3990"},
        Case{clip + "?start=3.990", E_INVALIDARG, ""}, Case{clip + "?start=2&end=1", E_INVALIDARG, ""},
        Case{clip + "?start=abc", E_INVALIDARG, ""}, Case{clip + "?start=-1", E_INVALIDARG, ""},
        Case{clip + "?speed=2", E_INVALIDARG, ""}, Case{clip + "?start", E_INVALIDARG, ""},
        Case{"?start=1", E_INVALIDARG, ""}, Case{testsupport::FixturePath("engine-absent.kv"), missing, ""}}) {
    EXPECT_EQ(Open(c.url), c.result) << c.url;
    if (SUCCEEDED(c.result)) {
      // The whole list is compared, so an extra or swapped notification fails the case too.
      EXPECT_EQ(recorder->calls, (std::vector<std::string>{"opened", c.length})) << c.url;
    } else {
      EXPECT_EQ(recorder->calls.size(), 1u) << c.url;
      EXPECT_TRUE(recorder->Heard("error")) << c.url;
      // Earlier cases did open a file, so this also shows that a refused address leaves none of
      // them ready to play.
      EXPECT_EQ(player->Begin(), playback::KSO_E_NOT_OPEN) << c.url;
    }
  }
}

// Four entries go in and one is taken out, so three callbacks are expected. The one with the 120
// ms delay is entered first on purpose: it has to run last, which shows that due time counts
// before the order of entry.
TEST_F(EngineTest, TheSchedulerRunsEntriesByTimeThenByOrderAndForgetsRemovedOnes) {
  InterfacePtr<IKSOScheduler> scheduler = Scheduler();
  ASSERT_TRUE(scheduler.IsSet());
  EXPECT_EQ(scheduler->RelativeEnter(nullptr, 0), 0u);
  const ULONGLONG entered = GetTickCount64();
  const KSOCallbackHandle late = scheduler->RelativeEnter(recorder, 120);
  const KSOCallbackHandle first = scheduler->RelativeEnter(recorder, 0);
  const KSOCallbackHandle removed = scheduler->RelativeEnter(recorder, 0);
  scheduler->RelativeEnter(recorder, 0);
  EXPECT_NE(late, 0u);
  EXPECT_NE(first, late);
  EXPECT_EQ(scheduler->Remove(removed), S_OK);
  // The handle is unknown after the first removal, so a second one is refused.
  EXPECT_EQ(scheduler->Remove(removed), E_INVALIDARG);
  EXPECT_TRUE(recorder->calls.empty()) << "callbacks run from the message loop only";
  // Each message runs one entry.
  MSG msg;
  // Takes a single message by hand. Two entries are already due, yet only one may run for it.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  DispatchMessageA(&msg);
  EXPECT_EQ(recorder->calls.size(), 1u);
  // The late entry runs last and never before its time, however late this
  // thread comes to the messages: a loaded machine may well be past it.
  ASSERT_TRUE(testsupport::PumpMessagesUntil([&] { return recorder->calls.size() == 3; }, 10000));
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"callback 1", "callback 2", "callback 3"}));
  EXPECT_GE(recorder->callbackTimes.back(), entered + 120);
  // An entry that has run is off the list, so its handle is refused just as a removed one is.
  EXPECT_EQ(scheduler->Remove(late), E_INVALIDARG);
}

// Walks one player through stopping when idle, stopping when paused, reaching the end and starting
// again. All these stops return S_OK, but "stop" is recorded only when running playback ends.
TEST_F(EngineTest, OnlyAStopThatEndsPlaybackIsReported) {
  ASSERT_EQ(Open(Clip()), S_OK);
  EXPECT_EQ(player->IsDone(), S_OK);
  EXPECT_EQ(player->Stop(), S_OK);
  ASSERT_EQ(player->Begin(), S_OK);
  EXPECT_EQ(player->IsDone(), S_FALSE);
  Pump(200);
  EXPECT_EQ(player->Pause(), S_OK);
  // The bound is 50 ms below the time pumped, which leaves room for ticks that come only about
  // every 66 ms.
  EXPECT_GE(player->GetCurrentPlayTime(), 150u);
  EXPECT_EQ(player->Stop(), S_OK);
  // The list has not been cleared since the file was opened, so this covers the stop before Begin
  // as well.
  EXPECT_FALSE(recorder->Heard("stop")) << "paused is not playing";
  EXPECT_EQ(player->GetCurrentPlayTime(), 0u);

  // Starts 90 ms before the end at 3990, so the end comes after a tick or two and not after four
  // seconds.
  ASSERT_EQ(player->Seek(3900), S_OK);
  ASSERT_EQ(player->Begin(), S_OK);
  ASSERT_TRUE(testsupport::PumpMessagesUntil([&] { return recorder->Heard("stop"); }, 10000));
  // The end: its position once, then one stop; a stop after it says nothing.
  EXPECT_TRUE(recorder->Heard("pos 3990 3990"));
  EXPECT_EQ(recorder->calls.back(), "stop");
  recorder->calls.clear();
  EXPECT_EQ(player->Stop(), S_OK);
  EXPECT_TRUE(recorder->calls.empty());
  // Played again from its end, it starts over.
  ASSERT_EQ(player->Begin(), S_OK);
  // The position was left at the end, so without starting over this line would read "begin 3990".
  EXPECT_EQ(recorder->calls.front(), "begin 0");
}

// Follows the size from the bytes in the stream header to the site: the player reads it on opening
// and asks its site for that size, and the site tells the watcher, here the recorder.
TEST_F(EngineTest, TheVideoSizeComesFromTheStreamsTypeData) {
  const std::string sized = testsupport::FixturePath("engine-sized.kv");
  ASSERT_TRUE(WriteSizedClip(sized, 176, 144));
  InterfacePtr<IKSOObjectFactory> factory;
  ASSERT_EQ(factory.QueryFrom(engine), S_OK);
  InterfacePtr<IUnknown> object;
  ASSERT_EQ(factory->CreateInstance(CLSID_KSOSiteWindowed, object.Receive()), S_OK);
  InterfacePtr<IKSOSite> site;
  ASSERT_EQ(site.QueryFrom(object.Get()), S_OK);
  site->AddSiteWatcher(recorder);
  InterfacePtr<IKSOSiteManager> manager;
  ASSERT_EQ(manager.QueryFrom(player.Get()), S_OK);
  ASSERT_EQ(manager->AddSite(site.Get()), S_OK);

  ASSERT_EQ(Open(sized), S_OK);
  // The size line has to be the first, so the site has its new size before "opened" is reported.
  EXPECT_EQ(recorder->calls.front(), "size 176x144");
  // The same file again asks for the size the site already has, so no watcher is told.
  ASSERT_EQ(Open(sized), S_OK);
  EXPECT_FALSE(recorder->Heard("size")) << "an unchanged size is not a change";
  InterfacePtr<IKSOSiteWindowed> windowed;
  windowed.QueryFrom(object.Get());
  windowed->Destroy();
  // Destroying the site drops its watchers, and each is told with DetachSite.
  EXPECT_EQ(recorder->calls.back(), "detach");
  std::remove(sized.c_str());
}

// Runs the same steps for a file that exists and one that does not. Both times the receiver hears
// exactly one "ready" line with the status that InitObject returns, but only the existing file
// comes with an object.
TEST_F(EngineTest, TheFileObjectOfARequestIsDeliveredOnlyForAFile) {
  InterfacePtr<IKSOObjectFactory> factory;
  ASSERT_EQ(factory.QueryFrom(engine), S_OK);
  for (const std::string& path : {Clip(), testsupport::FixturePath("engine-absent.kv")}) {
    InterfacePtr<IUnknown> object;
    InterfacePtr<IKSOFileSystemObject> fileSystem;
    InterfacePtr<IKSORequest> request;
    ASSERT_EQ(factory->CreateInstance(CLSID_KSOFileSystemObject, object.Receive()), S_OK);
    fileSystem.QueryFrom(object.Get());
    ASSERT_EQ(factory->CreateInstance(CLSID_KSORequest, object.Receive()), S_OK);
    request.QueryFrom(object.Get());
    // Tried before the receiver is set, to show that the call is refused and has to be repeated
    // afterwards.
    EXPECT_EQ(fileSystem->InitObject(request.Get()), playback::KSO_E_NOT_INITIALIZED) << "no receiver yet";
    request->SetURL(path.c_str());
    fileSystem->SetReceiver(recorder);
    recorder->calls.clear();
    // No messages are pumped between this call and the checks, so the receiver must have been told
    // before it returns.
    const HRESULT hr = fileSystem->InitObject(request.Get());
    fileSystem->SetReceiver(nullptr);
    if (path == Clip()) {
      EXPECT_EQ(hr, S_OK);
      EXPECT_EQ(recorder->calls, std::vector<std::string>{"ready 0x00000000"});
      InterfacePtr<IKSOFileStat> stat;
      InterfacePtr<IKSOFileObject> file;
      ASSERT_EQ(stat.QueryFrom(recorder->delivered.Get()), S_OK);
      ASSERT_EQ(file.QueryFrom(recorder->delivered.Get()), S_OK);
      ULONGLONG size = 0;
      EXPECT_EQ(stat->GetSize(&size), S_OK);
      EXPECT_GT(size, 100u);
      EXPECT_EQ(file->Close(), S_OK);
      // The first Close ended the file's use, so a second finds nothing open.
      EXPECT_EQ(file->Close(), playback::KSO_E_NOT_OPEN);
      recorder->delivered.Release();
    } else {
      EXPECT_EQ(hr, static_cast<HRESULT>(0x80040008L));
      EXPECT_EQ(recorder->calls, std::vector<std::string>{"ready 0x80040008"});
      EXPECT_FALSE(recorder->delivered.IsSet());
    }
  }
}

// Closing must refuse null, a pointer that is no engine and an engine already closed. The
// fixture's own engine has to keep working after the other one is closed, which the opening and
// playing below show.
TEST_F(EngineTest, CloseEngineTakesOnlyAnOpenEngineOfItsOwn) {
  IKSOClientEngine* other = nullptr;
  ASSERT_EQ(create(&other), S_OK);
  EXPECT_EQ(close(nullptr), E_INVALIDARG);
  EXPECT_EQ(close(reinterpret_cast<IKSOClientEngine*>(recorder)), E_INVALIDARG);
  EXPECT_EQ(close(other), S_OK);
  EXPECT_EQ(close(other), E_INVALIDARG);
  // A closed engine's player is stopped and makes nothing more.
  ASSERT_EQ(Open(Clip()), S_OK);
  ASSERT_EQ(player->Begin(), S_OK);
  EXPECT_EQ(close(engine), S_OK);
  // Keeps TearDown from closing the engine a second time.
  engine = nullptr;
  // The test still holds the player after its engine is gone: it must answer as stopped and refuse
  // to begin.
  EXPECT_EQ(player->IsDone(), S_OK);
  EXPECT_EQ(player->Begin(), playback::KSO_E_NOT_OPEN);
}

}  // namespace
