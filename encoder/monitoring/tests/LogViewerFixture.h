#pragma once
// What the log viewer's and the preferences window's tests share: the demo
// product on layouts/kestrin.xml with a kestrin.pref of the test's
// choosing written first, messages put through the log-system stand-in,
// the window's controls by role, and message boxes answered unattended.
#include <gtest/gtest.h>

#include <string>

#include "DemoProductHost.h"
#include "logsystem/LogRecords.h"

// A kestrin.pref of the default's sections with `screenLogging` and
// `fileLogging` attributes of the test's own (the log file's name and its
// previous name are "kestrin.log"; file logging is off unless given).
std::string PreferencesText(const std::string& screenLogging, const std::string& fileLogging = "");

class LogViewerFixture : public ::testing::Test {
 protected:
  LogViewerFixture();
  ~LogViewerFixture() override;

  // Stages the DLLs, writes the preferences and starts with the window of
  // `type` opened (-1: none).
  void StartWith(const std::string& preferences, long type, const std::vector<std::string>& dlls = {
                                                                  "eqlo3290.dll", "file3290.dll"});

  // A message of the test's own job through the stand-in, then everything
  // delivered and flushed.
  void Log(unsigned long level, long area, const std::string& text);
  void Settle();

  InterfacePtr<IUnknown> Control(long type, const char* role);
  long StateOf(long type, const char* role);
  // Sets a toggle's state as a click would, and tells the manager as its
  // actor would.
  template <class Client>
  void Click(long type, const char* role, long state, Client* manager) {
    SetState(type, role, state);
    ASSERT_EQ(manager->StateChanged(state, role), S_OK);
  }
  void SetState(long type, const char* role, long state);
  bool IsEnabled(IUnknown* component);
  std::string Stored(const char* section, const char* key);

  DemoProductHost host_;
  InjectLogMessageProc inject_ = nullptr;
  DrainLogMessagesProc drain_ = nullptr;
  static constexpr char kJob[] = "test job";
};
