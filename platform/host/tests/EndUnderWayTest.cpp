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
  int asked = 0;
  std::function<void()> shutdown;
};

// A shutdown that ends long past any bound the system gives.
constexpr UINT kLateQuitMs = 15000;

void CALLBACK QuitLate(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  PostQuitMessage(0);
}

class EndUnderWayTest : public testing::Test {
 protected:
  void SetUp() override {
    MakeObject(product_);
    window_ = CreateWindowExA(0, "STATIC", "end", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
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

TEST_F(EndUnderWayTest, AnEndWhoseShutdownQuitsEndsTheRunAtOnce) {
  product_->shutdown = [] { PostQuitMessage(0); };
  const ULONGLONG since = GetTickCount64();
  EndUnderWay::End(TRUE);
  EXPECT_LT(GetTickCount64() - since, 2000u);
  EXPECT_EQ(runsEnded_, 1);
}

}  // namespace
