#pragma once
// The recorder program registered as the browser (and, by tests, as the
// player); each start of it adds one "<folder>|<command line>" line to a
// record in a temporary folder. The registry keys the tests set are removed
// on construction and destruction, and the ".htm" class is restored.
// The keys are the prefix's, shared by every test program that runs in it:
// one recorder browser at a time holds them, from construction to
// destruction, whichever process it is in.
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "foundation/HandleOwner.h"

namespace testsupport {

class RecorderBrowser {
 public:
  RecorderBrowser();
  ~RecorderBrowser();
  RecorderBrowser(const RecorderBrowser&) = delete;
  RecorderBrowser& operator=(const RecorderBrowser&) = delete;

  // Registers the recorder as the ".htm" class's open command with these arguments.
  void UseBrowserCommand(const std::string& arguments);
  // The record's lines once it holds `count` of them (waiting up to 10 s).
  std::vector<std::string> Lines(size_t count);
  // The recorded command line after the program's own quoted path.
  static std::string Arguments(const std::string& line);
  const std::string& Program() const { return recorder_; }

 private:
  static void RemoveOwnKeys();

  // Owned (waited for) before anything else is done, released last.
  HandleOwner keys_;
  TemporaryFolder folder_;
  bool hadDocumentClass_ = false;
  std::string documentClass_;
  std::string recorder_;
  std::string record_;
};

// Sets the default value of a key under HKEY_CLASSES_ROOT.
void SetClassesValue(const std::string& path, const std::string& value);

}  // namespace testsupport
