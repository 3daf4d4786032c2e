// The undo history driven by scripts of steps against actions that record
// which of their operations ran.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "kestrin/UndoHistory.h"

namespace {

using Log = std::vector<std::string>;

// Actions are called only through their two operations: no interface id.
class RecordingAction final : public IUndoableAction {
 public:
  RecordingAction(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    if (out) *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Redo() override {
    log_->push_back("redo " + name_);
    return E_FAIL;  // the history does not look at it
  }
  HRESULT STDMETHODCALLTYPE Undo() override {
    log_->push_back("undo " + name_);
    return E_FAIL;
  }

 private:
  std::string name_;
  std::shared_ptr<Log> log_;
};

struct Script {
  const char* steps;  // "+x" adds action x, "u" undo, "r" redo, "n" remove newest, "c" clear
  Log calls;          // what the actions were told, in order
  const char* results;  // one letter per step: 'o' S_OK, 'f' E_FAIL
};

class UndoHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InterfacePtr<IUnknown> object;
    ASSERT_EQ(CreateAggregatable<UndoHistory>(nullptr, object.Receive()), S_OK);
    ASSERT_EQ(history_.QueryFrom(object.Get()), S_OK);
  }

  // Runs the steps; the letters of their results.
  std::string Run(const char* steps) {
    std::istringstream words(steps);
    std::string results;
    for (std::string step; words >> step;) {
      HRESULT hr = E_UNEXPECTED;
      if (step[0] == '+') {
        actions_.push_back(std::make_unique<RecordingAction>(step.substr(1), log_));
        hr = history_->Add(actions_.back().get());
      } else if (step == "u") {
        hr = history_->Undo();
      } else if (step == "r") {
        hr = history_->Redo(0);
      } else if (step == "n") {
        hr = history_->RemoveNewest();
      } else if (step == "c") {
        hr = history_->Clear();
      }
      results += hr == S_OK ? 'o' : hr == E_FAIL ? 'f' : '?';
    }
    return results;
  }

  InterfacePtr<IUndoHistory> history_;
  std::shared_ptr<Log> log_ = std::make_shared<Log>();
  std::vector<std::unique_ptr<RecordingAction>> actions_;  // the caller keeps its actions alive
};

TEST_F(UndoHistoryTest, StepsBackAndForthThroughTheActionsInOrder) {
  const Script scripts[] = {
      {"u r", {}, "ff"},
      {"+a u u r r", {"undo a", "redo a"}, "oofof"},
      {"+a +b +c u u r r r", {"undo c", "undo b", "redo b", "redo c"}, "ooooooof"},
      // Undoing everything and redoing everything comes back to the newest.
      {"+a +b u u u r r r u", {"undo b", "undo a", "redo a", "redo b", "undo b"}, "oooofoofo"},
  };
  for (const Script& script : scripts) {
    SetUp();
    log_->clear();
    EXPECT_EQ(Run(script.steps), script.results) << script.steps;
    EXPECT_EQ(*log_, script.calls) << script.steps;
  }
}

TEST_F(UndoHistoryTest, WhatChangesTheListForgetsTheUndoneActions) {
  const Script scripts[] = {
      // An add after an undo discards the undone action: no redo crosses it.
      {"+a +b u +c r u u u", {"undo b", "undo c", "undo a"}, "oooofoof"},
      {"+a +b +c u u +d u u u", {"undo c", "undo b", "undo d", "undo a"}, "oooooooof"},
      // Removing the newest takes the undone one and every undo step.
      {"+a +b u n r u u", {"undo b", "undo a"}, "oooofof"},
      {"+a +b n u u", {"undo a"}, "oooof"},
      {"n u", {}, "of"},
      // After a clear the history is new again.
      {"+a +b u c u r +c u u", {"undo b", "undo c"}, "ooooffoof"},
  };
  for (const Script& script : scripts) {
    SetUp();
    log_->clear();
    EXPECT_EQ(Run(script.steps), script.results) << script.steps;
    EXPECT_EQ(*log_, script.calls) << script.steps;
  }
}

TEST_F(UndoHistoryTest, AnswersOnlyItsOwnInterface) {
  void* face = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(history_->QueryInterface(IID_IUndoHistory, nullptr), E_POINTER);
  EXPECT_EQ(history_->QueryInterface(IID_IPersist, &face), E_NOINTERFACE);
  EXPECT_EQ(face, nullptr);
  InterfacePtr<IUnknown> identity;
  EXPECT_EQ(identity.QueryFrom(history_.Get()), S_OK);
}

}  // namespace
