#pragma once
// The log receiver as the encoder runs it: a host over the staged tree
// (DT_EncSDK in a temporary folder, so the preferences are the test's own)
// that declares the preferences handler and the receiver as services, a
// window opener posting to the host's dispatch queue, and a window with a
// message grid whose "actors" list the receiver and whose cells show the
// message through a text channel. Messages come in through the log-system
// stand-in's test entry.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PreferencesFolder.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/GridFamily.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/LogReceiverFace.h"
#include "logsystem/LogRecords.h"
#include "product/Host.h"

class HostedReceiver : public ::testing::Test {
 protected:
  HostedReceiver();
  ~HostedReceiver() override;

  // Makes the shared receiver and initialises it with the opener.
  HRESULT StartReceiver();
  // Builds the message grid of `rows` visible rows; the receiver in its
  // actors. A second column gets `secondColumnChannels` when given.
  void BuildGrid(int rows, const std::string& secondColumnChannels = "");

  // One message through the stand-in, as the log system hands it on.
  void Log(const std::string& text, unsigned long level = 0x00FF0000, long area = 9,
           const char* source = "Morvane", const char* job = "");
  // Waits until the stand-in delivered everything and the GUI ran every flush.
  void Settle();
  // The texts of the column's rows in view, top first: column 0 shows "Message".
  std::vector<std::string> ShownMessages(long column = 0);
  // Every line SaveToFile writes.
  std::vector<std::string> SavedLines();

  PreferencesFolder folder_;
  std::unique_ptr<Host> host_;
  InterfacePtr<IKestrinPreferences> preferences_;
  InterfacePtr<IKestrinLogReceiver> receiver_;
  InterfacePtr<IKestrinWindowOpener> opener_;
  InterfacePtr<IUnknown> window_;
  InterfacePtr<IUnknown> grid_;
  InjectLogMessageProc inject_ = nullptr;
  DrainLogMessagesProc drain_ = nullptr;
};

// Runs the GUI thread's messages until none came for `quietMs`.
void PumpMessages(DWORD quietMs);
