/*
 * Tests how addresses and help files reach the browser, with a recording program registered in
 * place of a real one. The recorder keeps a line per launch, and a test takes the newest as
 * Lines(n).at(n - 1) to compare its arguments. Short addresses go into the registered command
 * itself; longer ones go through a redirect page, whose path is kept in the shared preference
 * store.
 */
#include "media/BrowserLaunch.h"

#include <gtest/gtest.h>

#include <string>

#include "RecorderBrowser.h"
#include "media/EditorByteBuffer.h"
#include "media/EditorPreferenceStore.h"

namespace editor {
namespace {

using testsupport::RecorderBrowser;

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// Looks at the first character alone and then drops one from both ends: "a b" in quotes becomes a
// b, and unquoted text comes back as it is.
std::string Unquoted(const std::string& text) {
  return text.size() >= 2 && text.front() == '"' ? text.substr(1, text.size() - 2) : text;
}

TEST(BrowserLaunch, TheCommandTakesTheAddressInPlaceOfItsArgument) {
  RecorderBrowser browser;
  // No browser command has been registered at this point, so the answer is 0.
  EXPECT_EQ(OpenInBrowser(nullptr), 0);
  testsupport::SetClassesValue("HtmlDefBrowser\\shell\\open\\command", "\"" + browser.Program() + "\" -nohome");
  EXPECT_EQ(OpenInBrowser(nullptr), 1);
  EXPECT_EQ(OpenInBrowser("http://a/%d%s%n"), 1);  // text, never a format
  // The null address above left no line, as this is the recorder's first.
  EXPECT_EQ(RecorderBrowser::Arguments(browser.Lines(1).at(0)), "http://a/%d%s%n");

  browser.UseBrowserCommand("\"%1\"");
  EXPECT_EQ(OpenInBrowser("http://b/"), 1);
  EXPECT_EQ(RecorderBrowser::Arguments(browser.Lines(2).at(1)), "\"http://b/\"");
  // The path has a space, so it stays one argument thanks to the quotes in the command.
  EXPECT_EQ(ShowHtmlFile("C:\\help files\\index.htm"), 1);
  EXPECT_EQ(RecorderBrowser::Arguments(browser.Lines(3).at(2)), "\"C:\\help files\\index.htm\"");

  // The switches after "-nohome" would follow the address: they are dropped.
  browser.UseBrowserCommand("-nohome --new-window -private");
  EXPECT_EQ(OpenInBrowser("http://d/"), 1);
  EXPECT_EQ(RecorderBrowser::Arguments(browser.Lines(4).at(3)), "http://d/");

  // A registered browser answers a null address even with no place for one.
  browser.UseBrowserCommand("--no-command-place");
  EXPECT_EQ(OpenInBrowser(nullptr), 1);
  EXPECT_EQ(OpenInBrowser("http://c/"), 0);
}

TEST(BrowserLaunch, LongAddressesGoThroughOneRedirectPageAtATime) {
  RecorderBrowser browser;
  browser.UseBrowserCommand("%1");
  // 9 characters of prefix and 230 of filler make 239, a length that still goes to the browser
  // directly.
  const std::string direct = "http://h/" + std::string(230, 'p');
  ASSERT_EQ(direct.size(), 239u);
  EXPECT_EQ(OpenInBrowser(direct.c_str()), 1);
  EXPECT_EQ(RecorderBrowser::Arguments(browser.Lines(1).at(0)), direct);

  // A page the shared store names from before goes with the first new one.
  const std::string stale = std::string(std::getenv("TEMP")) + "\\stale-redirect.htm";
  // Creates an empty file, so that its removal can be seen later.
  CloseHandle(CreateFileA(stale.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  auto shared = CreateSharedPreferenceStore("Morvane");
  IKSOBuffer* value = nullptr;
  // The extra byte stores the terminating zero, as the value is a C string; it is read back as one
  // below.
  ByteBuffer::CreateCopy(reinterpret_cast<const BYTE*>(stale.c_str()), static_cast<ULONG>(stale.size() + 1), &value);
  ASSERT_EQ(shared->Write("LastTempFile", value), S_OK);
  value->Release();

  // With 240 characters, one more than the direct address, this goes through a page.
  const std::string redirected = direct + "q";
  EXPECT_EQ(OpenInBrowser(redirected.c_str()), 1);
  const std::string first = Unquoted(RecorderBrowser::Arguments(browser.Lines(2).at(1)));
  EXPECT_EQ(first.substr(first.size() - 4), ".htm");
  EXPECT_FALSE(Exists(stale));
  std::string page;
  {
    HANDLE file = CreateFileA(first.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Room to spare: the markup takes 60 bytes and the address 240.
    char bytes[1024];
    DWORD read = 0;
    ReadFile(file, bytes, sizeof bytes, &read, nullptr);
    CloseHandle(file);
    page.assign(bytes, read);
  }
  EXPECT_EQ(page, "<HEAD>\n<META HTTP-EQUIV=\"refresh\" CONTENT=\"0;URL=" + redirected + "\">\n</HEAD>\n");
  ASSERT_EQ(shared->Read("LastTempFile", &value), S_OK);
  EXPECT_STREQ(reinterpret_cast<const char*>(value->GetBuffer()), first.c_str());
  value->Release();

  // A second long address gets a page of its own, and the page before it is deleted.
  EXPECT_EQ(OpenInBrowser((redirected + "r").c_str()), 1);
  const std::string second = Unquoted(RecorderBrowser::Arguments(browser.Lines(3).at(2)));
  EXPECT_NE(second, first);
  EXPECT_FALSE(Exists(first));
  EXPECT_TRUE(Exists(second));
  // The newest page stays on disk for the browser to read, so the test removes it itself.
  DeleteFileA(second.c_str());
}

}  // namespace
}  // namespace editor
