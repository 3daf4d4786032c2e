#pragma once
// The product with its SDK started, in a working folder of its own (the
// default job file lives there), a recording main window manager, and the
// user's answers scripted: the message boxes, the close warning and the
// save dialog.
#include <deque>
#include <string>

#include "MatchingFiles.h"
#include "ProductFixture.h"
#include "kestrin/CloseWarningManagerFace.h"

// Answers each question with the next scripted answer (4 when none is left).
class ScriptedCloseWarning final : public RefObject<IKestrinCloseWarningWindowManager> {
 public:
  explicit ScriptedCloseWarning(Journal& journal) : journal_(journal) {}
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return S_OK; }
  LONG STDMETHODCALLTYPE Ask(JobRecord*, LONG several) override;
  std::deque<LONG> answers;

 private:
  Journal& journal_;
};

class JobListTest : public ProductTest {
 protected:
  JobListTest();
  ~JobListTest() override;

  // The job's "name".
  std::string NameOf(LONG index);
  // A job file at `path` (in the working folder unless absolute) holding a
  // job of that name over an input file, with the given prefilters (by
  // "pluginName") and one file destination.
  void WriteJobFile(const std::string& path, const char* name, const std::string& inputFile,
                    std::initializer_list<const char*> prefilters = {});
  // Writes a file of that content.
  void WriteTextFile(const std::string& path, const std::string& content);
  bool Exists(const std::string& path);
  // The selection as GetSelectedJobs gives it.
  std::vector<LONG> Selected();

  std::string folder_;         // the working folder, with its trailing '\'
  std::string previousFolder_;
  InterfacePtr<IKestrinMainWindowManager> main_;
  InterfacePtr<IKestrinCloseWarningWindowManager> closeWarning_;
  ScriptedCloseWarning* warning_ = nullptr;
  // The message boxes shown ("caption|text") and the answer each gets.
  std::vector<std::string> boxes_;
  int boxAnswer_ = IDYES;
  // The path the save dialog chooses; empty cancels it.
  std::string savePath_;
};
