/*
 * Drives a hosted demo product for window tests. StartWith stages DLLs, writes preferences and
 * starts the host; Log then injects a message through function pointers looked up in the
 * constructor and calls Settle to drain and pump it through. The remaining methods find controls
 * by role in the host's window, or read back stored preferences, so they depend on a started host.
 */
#include "LogViewerFixture.h"

#include <windows.h>

#include <cstdlib>

#include "MessagePump.h"
#include "WindowSearch.h"
#include "core/com/FaceOf.h"
#include "core/dll/ModuleFunction.h"
#include "interfaces/Component.h"
#include "interfaces/ControlState.h"

// Both arguments are pasted unescaped into their tags, so each must be whole attributes:
// category="error" yields <screenLogging disable="false" category="error"/>.
std::string PreferencesText(const std::string& screenLogging, const std::string& fileLogging) {
  return "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><preferences version=\"0.5\">"
         "<paths audiences=\".\\audiences\\\" servers=\".\\servers\\\" tempDir=\"%TEMP%\"/>"
         "<fileLogging filename=\"kestrin.log\" previousFilename=\"kestrin.log\" " +
         (fileLogging.empty() ? std::string("disable=\"true\"") : fileLogging) +
         "/><screenLogging disable=\"false\" " + screenLogging +
         "/><applicationState><Log ViewerCacheSize=\"1000\"/>"
         "<Preferences AutoOutputSameDir=\"true\" AutoOutput=\"true\" AutoOutputDir=\"\"/>"
         "</applicationState></preferences>";
}

LogViewerFixture::LogViewerFixture() {
  // The boxes of the DLLs under test must not wait for a person.
  _putenv_s("OSTREL_UNATTENDED", "1");
  // GetModuleHandleA finds only a module already loaded in the process and adds no reference to
  // it.
  const HMODULE logSystem = GetModuleHandleA("eqlo3290.dll");
  inject_ = ModuleFunction<InjectLogMessageProc>(logSystem, "InjectLogMessage");
  drain_ = ModuleFunction<DrainLogMessagesProc>(logSystem, "DrainLogMessages");
}

LogViewerFixture::~LogViewerFixture() {
  host_.Stop();
  _putenv_s("OSTREL_UNATTENDED", "");
}

void LogViewerFixture::StartWith(const std::string& preferences, long type, const std::vector<std::string>& dlls) {
  ASSERT_NO_FATAL_FAILURE(host_.Stage(dlls));
  // Must precede Start, since the windows take their initial state from the stored preferences.
  host_.WritePreferences(preferences);
  DemoProductHost::Options options;
  if (type >= 0) options.push_back({"openwindow", std::to_string(type)});
  ASSERT_NO_FATAL_FAILURE(host_.Start("kestrin.xml", options));
  if (type >= 0) {
    ASSERT_TRUE(host_.Window(type).IsSet());
  }
}

void LogViewerFixture::Log(unsigned long level, long area, const std::string& text) {
  ASSERT_NE(inject_, nullptr);
  // Job, area name and time are the same for each message, so tests tell messages apart by level,
  // area number or text.
  inject_("Morvane", level, area, "Area", 1700000000, text.c_str(), kJob);
  Settle();
}

void LogViewerFixture::Settle() {
  ASSERT_NE(drain_, nullptr);
  ASSERT_EQ(drain_(10000), S_OK);
  // The condition never holds, so pumping ends only at its limit, giving windows time to handle
  // what the drain delivered.
  testsupport::PumpMessagesUntil([] { return false; }, 150);
}

InterfacePtr<IUnknown> LogViewerFixture::Control(long type, const char* role) {
  return FindByRole(host_.Window(type).Get(), role);
}

long LogViewerFixture::StateOf(long type, const char* role) {
  const auto toggle = FaceOf<IToggleState>(Control(type, role).Get());
  // -1 keeps an absent control or toggle distinct from an unchecked one, which reports 0.
  return toggle.IsSet() ? toggle->GetState() : -1;
}

void LogViewerFixture::SetState(long type, const char* role, long state) {
  const auto toggle = FaceOf<IToggleState>(Control(type, role).Get());
  ASSERT_TRUE(toggle.IsSet()) << role;
  ASSERT_EQ(toggle->SetState(state), S_OK);
}

bool LogViewerFixture::IsEnabled(IUnknown* component) {
  const auto face = FaceOf<IOstrelComponent>(component);
  return face.IsSet() && face->IsEnabled();
}

std::string LogViewerFixture::Stored(const char* section, const char* key) {
  std::string value = "<missing>";
  // The result is ignored: an absent key leaves "<missing>", which tests distinguish from a stored
  // empty string.
  if (auto preferences = host_.Preferences(); preferences.IsSet()) preferences->GetString(section, key, &value);
  return value;
}
