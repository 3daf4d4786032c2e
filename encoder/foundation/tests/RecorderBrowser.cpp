/*
 * Lets a test see which command line the system starts for a document. The constructor takes a
 * named mutex, points an environment variable at the record file and saves the ".htm" class;
 * UseBrowserCommand then leads that class to the recorder, and Lines polls the record. The
 * destructor removes the keys before it restores the class, and gives up the mutex last.
 */
#include "RecorderBrowser.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "TestStage.h"

namespace testsupport {

void SetClassesValue(const std::string& path, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, path.c_str(), &key), ERROR_SUCCESS);
  // The size of a REG_SZ value includes its terminator, hence the added 1.
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

namespace {

// Another program's recorder browser would replace or remove the keys under
// this one's tests, and restore its own snapshot of the ".htm" class.
HANDLE OwnRegistryKeys() {
  const HANDLE keys = CreateMutexA(nullptr, FALSE, "OstrelTestRecorderBrowserKeys");
  if (keys != nullptr) WaitForSingleObject(keys, INFINITE);  // abandoned by a crash: ours as well
  return keys;
}

}  // namespace

RecorderBrowser::RecorderBrowser() : keys_(OwnRegistryKeys()) {
  recorder_ = StagedFolder("tests") + "urlrecorder.exe";
  record_ = folder_.File("record.txt");
  SetEnvironmentVariableA("OSTREL_RECORDER_FILE", record_.c_str());
  char value[MAX_PATH] = {};
  LONG size = sizeof value;
  // Must be read before RemoveOwnKeys, which deletes ".htm" too.
  hadDocumentClass_ = RegQueryValueA(HKEY_CLASSES_ROOT, ".htm", value, &size) == ERROR_SUCCESS;
  documentClass_ = value;
  RemoveOwnKeys();
}

RecorderBrowser::~RecorderBrowser() {
  RemoveOwnKeys();
  if (hadDocumentClass_) SetClassesValue(".htm", documentClass_);
  SetEnvironmentVariableA("OSTREL_RECORDER_FILE", nullptr);
  if (keys_.Get() != nullptr) ReleaseMutex(keys_.Get());
}

void RecorderBrowser::RemoveOwnKeys() {
  for (const char* key : {".htm", "OstrelTestBrowser", "HtmlDefBrowser", "Software\\Morvane\\TaviPlayer",
                          "Software\\Morvane\\Preferences\\LastTempFile"}) {
    RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
  }
}

void RecorderBrowser::UseBrowserCommand(const std::string& arguments) {
  SetClassesValue(".htm", "OstrelTestBrowser");
  SetClassesValue("OstrelTestBrowser\\shell\\open\\command", "\"" + recorder_ + "\" " + arguments);
}

std::vector<std::string> RecorderBrowser::Lines(size_t count) {
  std::vector<std::string> lines;
  for (int wait = 0; wait < 200; ++wait) {
    lines.clear();
    const std::string text = ReadWholeFile(record_);
    // Only text ended by a newline counts, so a line still being written waits for the next round.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
      lines.push_back(text.substr(start, end - start));
    }
    if (lines.size() >= count) break;
    Sleep(50);
  }
  return lines;
}

std::string RecorderBrowser::Arguments(const std::string& line) {
  const auto program = line.find(".exe\"");
  // The match is five characters long; the sixth one skipped is the space that UseBrowserCommand
  // puts before the arguments. A line without a match is returned whole.
  return program == std::string::npos ? line : line.substr(program + 6);
}

}  // namespace testsupport
