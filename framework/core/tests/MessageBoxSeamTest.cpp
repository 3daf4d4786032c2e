/*
 * Checks the answer a message box gives when nobody is there to click, and the handler that can
 * stand in for the real box. The handler is global state, so the test that replaces it puts the
 * previous one back.
 */
#include "core/util/MessageBoxSeam.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageBoxSeamTest, DefaultAnswerIsTheDefaultButtonOfTheSet) {
  struct Case {
    UINT flags;
    int answer;
  } cases[] = {
      {MB_OK, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_ABORTRETRYIGNORE | MB_ICONWARNING, IDABORT},
      {MB_RETRYCANCEL, IDRETRY},
  };
  // Without a default-button flag the first button answers, so MB_YESNO gives IDYES. MB_DEFBUTTON3
  // on a yes, no, cancel box gives IDCANCEL, and icon bits change nothing.
  for (const Case& c : cases) EXPECT_EQ(DefaultMessageBoxAnswer(c.flags), c.answer) << std::hex << c.flags;
}

TEST(MessageBoxSeamTest, HandlerReceivesEveryBoxAndUnattendedRunsNeverBlock) {
  std::string seen;
  UINT seenFlags = 0;
  auto previous = SetMessageBoxHandler([&](HWND, const char* text, const char* caption, UINT flags) {
    seen = std::string(caption) + "|" + text;
    seenFlags = flags;
    return IDCANCEL;
  });
  EXPECT_EQ(ShowWarningBox("Warning: XML Error", "bad value"), S_OK);
  EXPECT_EQ(seen, "Warning: XML Error|bad value");
  // ShowWarningBox adds these flags itself, and returned S_OK although the handler answered
  // IDCANCEL.
  EXPECT_EQ(seenFlags, static_cast<UINT>(MB_SETFOREGROUND | MB_ICONWARNING));
  EXPECT_EQ(ShowMessageBox(nullptr, "t", "c", MB_YESNO), IDCANCEL);

  // Without a handler an unattended run answers at once.
  SetMessageBoxHandler(nullptr);
  _putenv("OSTREL_UNATTENDED=1");
  EXPECT_EQ(ShowMessageBox(nullptr, "unattended", "test", MB_YESNO | MB_DEFBUTTON2), IDNO);
  SetMessageBoxHandler(std::move(previous));
}

}  // namespace
