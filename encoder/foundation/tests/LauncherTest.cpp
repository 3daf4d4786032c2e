#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "TestStage.h"
#include "foundation/FilePath.h"
#include "foundation/PreferenceStore.h"
#include "foundation/UrlLauncher.h"

namespace {

using testsupport::ReadWholeFile;

void SetClassesValue(const std::string& path, const std::string& value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, path.c_str(), &key), ERROR_SUCCESS);
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

// The recorder program registered as the browser and as the player; each
// start of it adds one "<folder>|<command line>" line to the record.
class LauncherTest : public testing::Test {
 protected:
  void SetUp() override {
    recorder_ = testsupport::StagedFolder("tests") + "urlrecorder.exe";
    record_ = folder_.File("record.txt");
    SetEnvironmentVariableA("OSTREL_RECORDER_FILE", record_.c_str());
    char value[MAX_PATH] = {};
    LONG size = sizeof value;
    hadDocumentClass_ = RegQueryValueA(HKEY_CLASSES_ROOT, ".htm", value, &size) == ERROR_SUCCESS;
    documentClass_ = value;
    RemoveOwnKeys();
  }
  void TearDown() override {
    RemoveOwnKeys();
    if (hadDocumentClass_) SetClassesValue(".htm", documentClass_);
    SetEnvironmentVariableA("OSTREL_RECORDER_FILE", nullptr);
  }
  static void RemoveOwnKeys() {
    for (const char* key : {".htm", "OstrelTestBrowser", "HtmlDefBrowser", "Software\\Morvane\\TaviPlayer",
                            "Software\\Morvane\\Preferences\\LastTempFile"}) {
      RegDeleteTreeA(HKEY_CLASSES_ROOT, key);
    }
  }
  void UseBrowserCommand(const std::string& arguments) {
    SetClassesValue(".htm", "OstrelTestBrowser");
    SetClassesValue("OstrelTestBrowser\\shell\\open\\command", "\"" + recorder_ + "\" " + arguments);
  }
  // The record's lines once it holds `count` of them (waiting up to 10 s).
  std::vector<std::string> Lines(size_t count) {
    std::vector<std::string> lines;
    for (int wait = 0; wait < 200; ++wait) {
      lines.clear();
      const std::string text = ReadWholeFile(record_);
      for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
      }
      if (lines.size() >= count) break;
      Sleep(50);
    }
    return lines;
  }
  // The recorded command line after the program's own quoted path.
  static std::string Arguments(const std::string& line) {
    const auto program = line.find(".exe\"");
    return program == std::string::npos ? line : line.substr(program + 6);
  }

  testsupport::TemporaryFolder folder_;
  bool hadDocumentClass_ = false;
  std::string documentClass_;
  std::string recorder_;
  std::string record_;
};

}  // namespace

TEST(BrowserCommandTest, TheUrlIsSubstitutedAsText) {
  struct Case {
    const char* command;
    std::string argument;
    bool isPath;
    const char* result;  // null: refused
  };
  const std::vector<Case> cases = {
      {"\"b.exe\" \"%1\"", "http://h/a b\"c%41?x=%s", false, "\"b.exe\" \"http://h/a%20b%22c%41?x=%s\""},
      {"b.exe --n=%d -nohome", "http://h/\tz", false, "b.exe --n=%d http://h/%09z"},
      {"b.exe %1 -nohome", "u", false, "b.exe u -nohome"},
      {"\"b.exe\" \"%1\"", "C:\\temp dir\\QM1.htm", true, "\"b.exe\" \"C:\\temp dir\\QM1.htm\""},
      {"b.exe %1", "C:\\temp dir\\QM1.htm", true, "b.exe \"C:\\temp dir\\QM1.htm\""},
      {"b.exe", "u", false, nullptr},
      {"b.exe %1", std::string(506, 'u'), false, "b.exe "},  // 512 characters
      {"b.exe %1", std::string(507, 'u'), false, nullptr},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.command);
    std::string result;
    const bool made = MakeBrowserCommand(test.command, test.argument, test.isPath, result);
    EXPECT_EQ(made, test.result != nullptr);
    if (made && test.argument.size() < 500) {
      EXPECT_EQ(result, test.result);
    }
  }
}

TEST_F(LauncherTest, TheBrowserReceivesTheUrlOrItsRedirectPage) {
  EXPECT_EQ(OpenInDefaultBrowser(nullptr), 0);
  SetClassesValue(".htm", "OstrelTestBrowser");  // a class without a command
  EXPECT_EQ(OpenInDefaultBrowser(nullptr), 0);
  SetClassesValue("HtmlDefBrowser\\shell\\open\\command", "\"" + recorder_ + "\" -nohome");
  EXPECT_EQ(OpenInDefaultBrowser(nullptr), 1);
  EXPECT_EQ(OpenInDefaultBrowser("http://fallback/"), 1);
  ASSERT_EQ(Arguments(Lines(1).at(0)), "http://fallback/");

  UseBrowserCommand("\"%1\"");
  const std::string odd = "http://h/q?a=\"1\"&b=%20 c";
  EXPECT_EQ(OpenInDefaultBrowser(odd.c_str()), 1);
  EXPECT_EQ(Arguments(Lines(2).at(1)), "\"http://h/q?a=%221%22&b=%20%20c\"");

  const std::string longUrl = "http://h/" + std::string(291, 'p');
  ASSERT_EQ(longUrl.size(), 300u);
  EXPECT_EQ(OpenInDefaultBrowser((longUrl + "?a=<\"&\">").c_str()), 1);
  std::string page = Arguments(Lines(3).at(2));
  ASSERT_GE(page.size(), 2u);
  page = page.substr(1, page.size() - 2);
  EXPECT_EQ(FilePath().SetPath(page.c_str()) ? page.substr(page.size() - 4) : "", ".htm");
  EXPECT_EQ(ReadWholeFile(page), "<HEAD>\n<META HTTP-EQUIV=\"refresh\" CONTENT=\"0;URL=" + longUrl +
                                     "?a=&lt;&quot;&amp;&quot;&gt;\">\n</HEAD>\n");

  // The next page replaces the previous one.
  EXPECT_EQ(OpenInDefaultBrowser(longUrl.c_str()), 1);
  const std::string next = Arguments(Lines(4).at(3));
  EXPECT_NE(next, "\"" + page + "\"");
  EXPECT_FALSE(FileExists(page.c_str()));
  DeleteFileA(next.substr(1, next.size() - 2).c_str());
}

TEST_F(LauncherTest, ThePlayerStartsFromItsFolderWithTheFullPath) {
  EXPECT_FALSE(IsPlayerInstalled());
  EXPECT_EQ(LaunchUrl("clip.kvf", "/play"), E_FAIL);  // no player program stored

  // Without the version key the preferences of version 6.0 are read.
  RegistryPreferenceStore version6;
  ASSERT_EQ(version6.Init("Morvane", "TaviPlayer", 6, 0, true), S_OK);
  ASSERT_EQ(version6.Write("MainApp", recorder_.c_str()), S_OK);
  char fullPath[MAX_PATH] = {};
  GetFullPathNameA("clip.kvf", MAX_PATH, fullPath, nullptr);
  char here[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, here);
  ASSERT_EQ(LaunchUrl("clip.kvf", "/play"), S_OK);
  const std::string line = Lines(1).at(0);
  const std::string recorderFolder = recorder_.substr(0, recorder_.find_last_of('\\'));
  EXPECT_EQ(line.substr(0, line.find('|')), recorderFolder);
  EXPECT_NE(line.find(std::string("/play /nb ") + fullPath), std::string::npos) << line;
  char after[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, after);
  EXPECT_STREQ(after, here);

  SetClassesValue("Software\\Morvane\\TaviPlayer\\CurrentVersion", "7.1");
  EXPECT_TRUE(IsPlayerInstalled());
  EXPECT_EQ(LaunchUrl("clip.kvf", ""), E_FAIL);  // 7.1 names no player
  RegistryPreferenceStore version71;
  ASSERT_EQ(version71.Init("Morvane", "TaviPlayer", 7, 1, true), S_OK);
  ASSERT_EQ(version71.Write("MainApp", recorder_.c_str()), S_OK);
  EXPECT_EQ(LaunchUrl("clip.kvf", ""), S_OK);
  EXPECT_EQ(Lines(2).size(), 2u);
}
