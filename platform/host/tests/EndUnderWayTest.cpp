// The end's owner with a product of the test's own, told the session's end
// on a plain window of the thread: the product is asked only when no
// question is up, a critical end asks nothing, and WM_ENDSESSION(TRUE)
// waits for the product's shutdown a bounded time only.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>

#include "ComSupport.h"
#include "interfaces/SessionEndFace.h"
#include "product/EndUnderWay.h"

namespace {

class Product final : public MultiInterfaceObject<ISessionEnd> {
 public:
  HRESULT STDMETHODCALLTYPE QueryEndSession(BOOL* allow) override {
    ++asked;
    *allow = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EndSession(BOOL ending) override {
    if (ending && shutdown) shutdown();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ChangedSinceAllowed(BOOL* changed) override {
    *changed = changedSinceAllowed;
    return S_OK;
  }
  int asked = 0;
  BOOL changedSinceAllowed = FALSE;
  std::function<void()> shutdown;
};

// A shutdown that ends long past any bound the system gives.
constexpr UINT kLateQuitMs = 15000;

void CALLBACK QuitLate(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostQuitMessage(0);
}

HWND MakeWindow() {
  return CreateWindowExA(0, "STATIC", "end", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

class EndUnderWayTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeObject(product_);
    window_ = MakeWindow();
    ASSERT_NE(window_, nullptr);
    EndUnderWay::SetRun(static_cast<ISessionEnd*>(product_.Get()), [this] { ++runsEnded_; });
  }

  void TearDown() override {
    EndUnderWay::SetRun(nullptr, {});
    DestroyWindow(window_);
    // The quit handed on by an end, or a late one, is this test's alone.
    KillTimer(nullptr, lateQuit_);
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  InterfacePtr<Product> product_;
  HWND window_ = nullptr;
  int runsEnded_ = 0;
  UINT_PTR lateQuit_ = 0;
};

TEST_F(EndUnderWayTest, ACriticalEndAsksNothingAndALogOffAsksOnceForTheEnd) {
  EXPECT_TRUE(EndUnderWay::Query(window_, ENDSESSION_CRITICAL));
  EXPECT_EQ(product_->asked, 0) << "a critical end asked the product";
  EXPECT_TRUE(EndUnderWay::Query(window_, ENDSESSION_LOGOFF));
  EXPECT_EQ(product_->asked, 1);
}

// Windows' order: the end refused by another program after this one's
// answer, none told; the next end begins at a window not asked in the first.
TEST_F(EndUnderWayTest, AnAnswerStandsForItsEndOnlyUntilTheWorkChanges) {
  const HWND others[] = {MakeWindow(), MakeWindow()};
  EXPECT_TRUE(EndUnderWay::Query(window_, ENDSESSION_LOGOFF));
  EXPECT_TRUE(EndUnderWay::Query(others[0], ENDSESSION_LOGOFF));
  EXPECT_EQ(product_->asked, 1) << "the product was asked twice in one end with nothing changed";
  product_->changedSinceAllowed = TRUE;
  EXPECT_TRUE(EndUnderWay::Query(others[1], ENDSESSION_LOGOFF));
  EXPECT_EQ(product_->asked, 2) << "the answer stood for work changed after it";
  for (HWND other : others) DestroyWindow(other);
}

TEST_F(EndUnderWayTest, AnEndWhoseShutdownRunsOnReturnsAtItsBound) {
  product_->shutdown = [this] {
    lateQuit_ = SetTimer(nullptr, 0, kLateQuitMs, &QuitLate);
  };
  const ULONGLONG since = GetTickCount64();
  EndUnderWay::End(TRUE);
  const ULONGLONG took = GetTickCount64() - since;
  EXPECT_LT(took, 8000u) << "the end waited " << took << " ms for a shutdown that ran on";
  EXPECT_EQ(runsEnded_, 0) << "the run was ended under work still under way";
}

TEST_F(EndUnderWayTest, AnEndWhoseShutdownQuitsEndsTheRunAtOnceAndHandsTheQuitOn) {
  product_->shutdown = [] { PostQuitMessage(3); };
  const ULONGLONG since = GetTickCount64();
  EndUnderWay::End(TRUE);
  EXPECT_LT(GetTickCount64() - since, 2000u);
  EXPECT_EQ(runsEnded_, 1);
  MSG message{};
  const UINT_PTR bound = SetTimer(nullptr, 0, 2000, nullptr);
  while (GetMessageA(&message, nullptr, 0, 0) > 0 && !(message.message == WM_TIMER && message.wParam == bound)) {
    DispatchMessageA(&message);
  }
  KillTimer(nullptr, bound);
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT)) << "the shutdown's quit was not handed on";
  EXPECT_EQ(message.wParam, 3u);
}

// Wine's session end sends its query to every window: the others come once
// the menu that the first one's ended is over.
struct QueryInAMenu {
  HWND window;
  BOOL answer = TRUE;
  bool inMenu = false;
};
QueryInAMenu* queryInAMenu = nullptr;

void CALLBACK QueryInTheMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  GUITHREADINFO info{sizeof info};
  queryInAMenu->inMenu = GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
                         (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE));
  queryInAMenu->answer = EndUnderWay::Query(queryInAMenu->window, ENDSESSION_LOGOFF);
}

void CALLBACK EndTheMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  EndMenu();
}

TEST_F(EndUnderWayTest, EveryWindowOfAnEndThatMetAMenuIsRefusedAndTheNextEndAsks) {
  const HWND other = MakeWindow();
  QueryInAMenu query{window_};
  queryInAMenu = &query;
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING, 1, "item");
  SetTimer(nullptr, 0, 100, &QueryInTheMenu);
  // Should the query leave the menu up, the test ends it.
  const UINT_PTR bound = SetTimer(nullptr, 0, 5000, &EndTheMenu);
  TrackPopupMenu(menu, TPM_RETURNCMD, 0, 0, 0, window_, nullptr);
  KillTimer(nullptr, bound);
  DestroyMenu(menu);
  ASSERT_TRUE(query.inMenu) << "the popup menu's loop did not run";
  EXPECT_FALSE(query.answer);
  EXPECT_FALSE(EndUnderWay::Query(other, ENDSESSION_LOGOFF)) << "a window of the end that met the menu let it through";
  EXPECT_EQ(product_->asked, 0) << "the product was asked in the end that met the menu";
  // A window asked again: another end, which asks.
  EXPECT_TRUE(EndUnderWay::Query(window_, ENDSESSION_LOGOFF));
  EXPECT_EQ(product_->asked, 1);
  DestroyWindow(other);
}

}  // namespace
