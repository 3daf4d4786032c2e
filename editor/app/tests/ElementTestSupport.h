#pragma once
// Shared by the element tests: a propagation run on demand, an action that
// records its calls and a dialog shown once per suite.
#include <gtest/gtest.h>

#include <vector>

#include "GuiTestSupport.h"
#include "app/Propagation.h"
#include "app/ValueElements.h"

// Settles what the test changed, as the end of an event's batch would.
inline void Settle() {
  BeginPropagationBatch();
  EndPropagationBatch();
}

struct RecordingAction : CActionElement {
  void Invoke(int argument) override { calls.push_back(argument); }
  std::vector<int> calls;
};

// One shown dialog from template `Id` for a whole test suite: showing a new
// window on the test display costs seconds. Each test brings it to the front.
template <UINT Id>
class ShownDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartGuiLibrary();
    shown_ = new CQVDialog(Id, nullptr);
    shown_->DoModeless();
    shown_->Show(TRUE);
    DrainMessages();
  }
  static void TearDownTestSuite() {
    delete shown_;
    shown_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(dialog.IsValid());
    SetForegroundWindow(dialog.GetHWND());
    DrainMessages();
  }

  inline static CQVDialog* shown_ = nullptr;
  CQVDialog& dialog = *shown_;
};
