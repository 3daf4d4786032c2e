/*
 * Exercises the error report and message box services without showing a real box. The fixture
 * replaces the process's message box handler with one that records each box and returns a chosen
 * button, and puts the earlier handler back afterwards. Tests create a service through its factory
 * function, call it through its interfaces, and compare the recorded caption, text, flags and
 * owner with what was asked for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeSite.h"
#include "FakeContainer.h"
#include "core/util/MessageBoxSeam.h"
#include "core/util/ReportText.h"
#include "startup/ErrorReportService.h"
#include "startup/MessageBoxService.h"

namespace {

// The texts are kept as copies, because the handler receives plain character pointers that need
// not outlive its call.
struct Box {
  std::string caption;
  std::string text;
  UINT flags;
  HWND owner;
};

// Records every box; answers each with `answer`.
class UtilityServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handler captures this fixture, so it must not stay installed once the test is over;
    // TearDown puts the previous one back.
    previous = SetMessageBoxHandler([this](HWND owner, const char* text, const char* caption, UINT flags) {
      boxes.push_back({caption, text, flags, owner});
      return answer;
    });
  }
  void TearDown() override { SetMessageBoxHandler(std::move(previous)); }

  // Creates the object without an outer one and returns the requested face. If the object lacks
  // that face, the result is unset, and callers check it with IsSet.
  template <class Interface>
  InterfacePtr<Interface> Make(HRESULT (*create)(IUnknown*, IUnknown**)) {
    InterfacePtr<IUnknown> object;
    EXPECT_EQ(create(nullptr, object.Receive()), S_OK);
    InterfacePtr<Interface> face;
    face.QueryFrom(object.Get());
    return face;
  }

  MessageBoxHandler previous;
  std::vector<Box> boxes;
  int answer = IDOK;
};

TEST_F(UtilityServicesTest, ErrorReportShowsSeverityCodesMessageAndDetailInAWarningBox) {
  auto sink = Make<IKSOErrorSink>(&CreateAggregatable<ErrorReportService>);
  ASSERT_TRUE(sink.IsSet());
  EXPECT_EQ(sink->Report(3, E_FAIL, 0, "Failed to load XML file", ""), S_OK);
  // Only the low part of the severity is shown, so 0x1204 appears as 4. Error codes are printed as
  // signed decimals: E_FAIL, 0x80004005, appears as -2147467259.
  EXPECT_EQ(sink->Report(0x1204, S_OK, -7, "control x has incorrect or invalid value for ", "bgcolor"), S_OK);
  // Null texts count as empty, so the box ends right after the line with the user code.
  EXPECT_EQ(sink->Report(1, E_INVALIDARG, 2, nullptr, nullptr), S_OK);
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].text, "Severity: 3\nError code: -2147467259\nUser code: 0\nFailed to load XML file");
  EXPECT_EQ(boxes[0].flags, static_cast<UINT>(MB_SETFOREGROUND | MB_ICONWARNING));
  EXPECT_EQ(boxes[1].text, "Severity: 4\nError code: 0\nUser code: -7\ncontrol x has incorrect or invalid value for bgcolor");
  EXPECT_EQ(boxes[2].text, "Severity: 1\nError code: -2147024809\nUser code: 2\n");
}

// A report may echo a text of a hand-edited layout: the box shows its head.
TEST_F(UtilityServicesTest, ErrorReportCutsALongMessageAndDetail) {
  auto sink = Make<IKSOErrorSink>(&CreateAggregatable<ErrorReportService>);
  ASSERT_TRUE(sink.IsSet());
  // Exactly at the limit, so it must appear whole and without dots. Message and detail are cut
  // separately: a long message still leaves room for the "!" after its dots.
  const std::string fits(kReportTextLimit, 'm');
  const std::string huge(17 * 1024 * 1024, 'x');
  EXPECT_EQ(sink->Report(3, E_FAIL, 0, fits.c_str(), huge.c_str()), S_OK);
  EXPECT_EQ(sink->Report(3, E_FAIL, 0, huge.c_str(), "!"), S_OK);
  ASSERT_EQ(boxes.size(), 2u);
  const std::string header = "Severity: 3\nError code: -2147467259\nUser code: 0\n";
  EXPECT_EQ(boxes[0].text, header + fits + std::string(kReportTextLimit, 'x') + "...");
  EXPECT_EQ(boxes[1].text, header + std::string(kReportTextLimit, 'x') + "...!");
}

TEST_F(UtilityServicesTest, ErrorReportKeepsTheSitesFactory) {
  auto site = Make<ISiteInit>(&CreateAggregatable<ErrorReportService>);
  testsupport::FakeSite* factory = new testsupport::FakeSite;
  // The test's own reference. SetSite raises the count to two, the rejected null site leaves the
  // kept one in place, and releasing the service brings it back to one, so the final Release
  // returns zero.
  factory->AddRef();
  EXPECT_EQ(site->SetSite(static_cast<AggregatableObject*>(factory)), S_OK);
  EXPECT_EQ(factory->RefCount(), 2);
  EXPECT_EQ(site->SetSite(nullptr), E_INVALIDARG);
  site.Release();
  EXPECT_EQ(factory->Release(), 0u);
}

// The box is owned, so that it stays above the window it asks about and
// that window takes no clicks meanwhile: by the owner set (the top-level
// window around a component), else by this thread's active window.
TEST_F(UtilityServicesTest, MessageBoxRunsTheSetUpBoxOverItsOwnerAndGivesTheButton) {
  auto setup = Make<IMessageBoxSetup>(&CreateAggregatable<MessageBoxService>);
  ASSERT_TRUE(setup.IsSet());
  EXPECT_EQ(setup->Setup("Job Still Encoding", "Exit now?", 0x131), S_OK);
  InterfacePtr<IModalDialog> dialog;
  dialog.QueryFrom(setup.Get());
  const HWND active = CreateWindowExA(0, "STATIC", "active", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                      nullptr, nullptr);
  const HWND asking = CreateWindowExA(0, "STATIC", "asking", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  // A child of the asking window. The box must be owned by the top-level window around it, so the
  // second recorded owner is asking and not inner.
  const HWND inner = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, asking, nullptr, nullptr, nullptr);
  SetActiveWindow(active);
  answer = IDCANCEL;
  long outcome = 0;
  // No owner has been set yet, so this run takes the thread's active window.
  EXPECT_EQ(dialog->Run(&outcome), S_OK);
  EXPECT_EQ(outcome, IDCANCEL);

  auto* component = testsupport::FakeContainer::Create();
  component->window = inner;
  // A null owner is refused and does not mean a return to the active window.
  EXPECT_EQ(dialog->SetOwner(nullptr), E_FAIL);
  EXPECT_EQ(dialog->SetOwner(component->AsUnknown()), S_OK);
  EXPECT_EQ(dialog->Run(&outcome), S_OK);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Job Still Encoding");
  EXPECT_EQ(boxes[0].text, "Exit now?");
  EXPECT_EQ(boxes[0].flags, 0x131u);
  EXPECT_EQ(boxes[0].owner, active);
  EXPECT_EQ(boxes[1].owner, asking);
  // IDCANCEL is 2, so the result of the last run stays readable after Run has returned.
  EXPECT_EQ(dialog->GetResult(), 2);
  component->Release();
  DestroyWindow(asking);
  DestroyWindow(active);
}

}  // namespace
