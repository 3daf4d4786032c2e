/*
 * Checks that EditorLog writes a message only after a good Init and only if its level does not
 * exceed the LogLevel value in the registry. The tests set that value under a test key, send
 * messages through the variadic Write helper and compare the whole log file with lines built by
 * Line. The log reads its threshold at the first write after a good Init and keeps it, so the
 * value must be set before that write and a new level needs a new EditorLog.
 */
#include "media/EditorLog.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace editor {
namespace {

constexpr const char* kKey = "KVMediaTestLogging";

// EditorLog::Write takes a va_list, so this wrapper collects the arguments and must end the list
// after the call.
void Write(EditorLog& log, int level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  log.Write(level, format, args);
  va_end(args);
}

// A log key under HKEY_CLASSES_ROOT and a log file, both removed afterwards.
class EditorLogTest : public ::testing::Test {
 protected:
  // Leftovers of a run that was cut short would otherwise change the first result, so both are
  // removed here as well as afterwards.
  void SetUp() override {
    char folder[MAX_PATH];
    GetTempPathA(sizeof folder, folder);
    path_ = std::string(folder) + "kv_media_test.log";
    std::remove(path_.c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kKey);
  }
  void TearDown() override {
    std::remove(path_.c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kKey);
  }

  // The type is a parameter so that a test can store a value that is not a DWORD.
  void SetLevel(DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "LogLevel", 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
  }
  void SetLevel(DWORD level) { SetLevel(REG_DWORD, &level, sizeof level); }

  bool FileExists() const { return GetFileAttributesA(path_.c_str()) != INVALID_FILE_ATTRIBUTES; }
  std::string Contents() const {
    std::ifstream file(path_);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // Rebuilds the expected form of a line: the process id in hexadecimal, the message and a line
  // break.
  std::string Line(const std::string& message) const {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "PID=0x%lx: ", GetCurrentProcessId());
    return prefix + message + "\n";
  }

  std::string path_;
};

TEST_F(EditorLogTest, WritesTheLevelsUpToTheRegistryThreshold) {
  struct Case {
    DWORD level;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {0, {"zero 0", "minus one"}},
      {1, {"zero 0", "one 1", "minus one"}},
      {2, {"zero 0", "one 1", "two 2", "minus one"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Without this the lines of the case before would still be in the file.
    std::remove(path_.c_str());
    SetLevel(c.level);
    EditorLog log;
    log.Init(kKey, path_.c_str());
    Write(log, 0, "zero %d", 0);
    Write(log, 1, "one %d", 1);
    Write(log, 2, "two %s", "2");
    // A level of -1 lies below every threshold used here, so it is written even at 0.
    Write(log, -1, "%s", "minus one");
    // The log writes this line itself ahead of the first message.
    std::string expected = Line("Process Started");
    for (const std::string& line : c.lines) expected += Line(line);
    EXPECT_EQ(Contents(), expected);
  }
}

TEST_F(EditorLogTest, StaysSilentWithoutADwordLevel) {
  // The text would be a valid level if it were converted, so silence shows that the registry type
  // is checked.
  const char text[] = "2";
  struct Case {
    const char* name;
    bool set;
  };
  for (const Case& c : {Case{"no value", false}, Case{"text value", true}}) {
    SCOPED_TRACE(c.name);
    if (c.set) SetLevel(REG_SZ, text, sizeof text);
    EditorLog log;
    log.Init(kKey, path_.c_str());
    Write(log, 0, "milestone");
    // The threshold read first stays for the life of the log.
    SetLevel(2);
    Write(log, 0, "milestone");
    EXPECT_FALSE(FileExists());
    // The next case must start without the DWORD that this one stored.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kKey);
  }
}

TEST_F(EditorLogTest, WritesNothingBeforeInitAndRefusesOverlongNames) {
  SetLevel(2);
  EditorLog log;
  Write(log, 0, "too early");
  EXPECT_FALSE(FileExists());

  const std::string longPath = std::string(EditorLog::kMaxText + 1, 'x');
  // Each of these three calls has one bad argument: a path too long, a key too long and a null
  // key. None may leave the log ready to write, not even the two with a good path.
  log.Init(kKey, longPath.c_str());
  log.Init(std::string(EditorLog::kMaxText + 1, 'k').c_str(), path_.c_str());
  log.Init(nullptr, path_.c_str());
  Write(log, 0, "refused");
  EXPECT_FALSE(FileExists());

  // Registry consulted only now, by the first call after a good Init.
  log.Init(kKey, path_.c_str());
  // The refused calls and early writes must not have fixed the threshold as silent. They leave no
  // trace in the file either, which starts with the usual first line.
  Write(log, 0, "in time");
  EXPECT_EQ(Contents(), Line("Process Started") + Line("in time"));
}

}  // namespace
}  // namespace editor
