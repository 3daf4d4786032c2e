// The file components run against a stand-in of the common dialog that plays
// the user's part: what the components hand the dialog, what they make of
// its answer, and the output dialog's checks through its hook, fed a
// CDN_FILEOK notification as the dialog sends it. Message boxes are answered
// through the message-box seam.
#include <gtest/gtest.h>
#include <windows.h>

#include <cderr.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "FakeObject.h"
#include "MadeComponent.h"
#include "StagedBroker.h"
#include "TestText.h"
#include "core/dll/ObjectBrokerClient.h"
#include "core/util/MessageBoxSeam.h"
#include "eqcomponents/FileDialogCall.h"
#include "eqcomponents/InputFileDialog.h"
#include "eqcomponents/OutputFileDialog.h"
#include "eqcomponents/SaveFileBrowser.h"

using testsupport::MakeFake;
using testsupport::MakeText;
using testsupport::Narrow;

namespace {

// The product's destination lookup: records the names asked, refuses as told.
class RecordingLookup final : public MultiInterfaceObject<IKestrinDestinationLookup> {
 public:
  std::vector<std::string> asked;
  // Accepts names unless a test sets a failure here before the run.
  HRESULT answer = S_OK;
  HRESULT STDMETHODCALLTYPE CheckFileName(const char* path) override {
    // A std::string must not be built from a null pointer, so a null path is recorded as a word.
    asked.push_back(path ? path : "null");
    return answer;
  }
};

// Implements no interface of its own, so it serves as the object that SetDestinationLookup has to
// turn down.
class Unrelated final : public MultiInterfaceObject<> {};

struct Box {
  std::string text;
  std::string caption;
  UINT flags;
};

class FileComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    SetMessageBoxHandler([this](HWND, const char* text, const char* caption, UINT flags) {
      boxes.push_back({text, caption, flags});
      // boxAnswer is read when the box opens, not when the handler is set, so a test can change
      // the answer between runs.
      return boxAnswer;
    });
    char temp[MAX_PATH];
    GetTempPathA(sizeof(temp), temp);
    // The process id keeps test processes running side by side out of each other's folder. The
    // trailing backslash lets tests append a bare file name.
    folder = std::string(temp) + "equi-files-" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder.c_str(), nullptr);
  }
  void TearDown() override {
    SetMessageBoxHandler(nullptr);
    SetFileDialogFunction(nullptr);
    // RemoveDirectory removes only an empty folder, so the files go first. Files made other than
    // through ExistingFile would keep the folder behind.
    for (const std::string& file : files_) DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
  }

  std::string ExistingFile(const char* name) {
    const std::string path = folder + name;
    // The temporary stream closes at the end of this statement, so the file is complete and no
    // longer open when its path is returned.
    std::ofstream(path) << "x";
    files_.push_back(path);
    return path;
  }

  // The dialog stand-in: records the description it was given, and answers
  // with `answer` (the user's typing or choice) through `play`.
  void PlayDialog(std::function<FileDialogOutcome(OPENFILENAMEA&, bool)> play) {
    // play is captured by value and so outlives the PlayDialog call. The records pile up over
    // several runs, so a test that looks at index 0 in a loop has to clear them first.
    SetFileDialogFunction([this, play](OPENFILENAMEA& dialog, bool save) {
      seen.push_back(dialog);
      // A filter holds nulls between its parts, and building the string without a length would
      // stop after the first name.
      seenFilters.push_back(std::string(dialog.lpstrFilter, FilterLength(dialog.lpstrFilter)));
      seenFiles.push_back(dialog.lpstrFile);
      seenTitles.push_back(dialog.lpstrTitle ? dialog.lpstrTitle : "(none)");
      seenSave.push_back(save);
      seenExtensions.push_back(dialog.lpstrDefExt ? dialog.lpstrDefExt : "(none)");
      return play(dialog, save);
    });
  }

  // Walks to the first two nulls in a row and counts both. "All Files" has 9 characters, so its
  // filter with an empty pattern gives 11. The filter must end in two nulls, or the walk runs on
  // past it.
  static std::size_t FilterLength(const char* filter) {
    std::size_t length = 0;
    while (filter[length] || filter[length + 1]) ++length;
    return length + 2;
  }

  std::vector<Box> boxes;
  int boxAnswer = IDYES;
  std::string folder;
  // These are copies of the structure only: the pointers inside lead to buffers of the run, which
  // is why the strings are kept separately below.
  std::vector<OPENFILENAMEA> seen;
  std::vector<std::string> seenFilters;
  std::vector<std::string> seenFiles;
  std::vector<std::string> seenTitles;
  std::vector<bool> seenSave;
  std::vector<std::string> seenExtensions;

 private:
  std::vector<std::string> files_;
};

// The user types `typed` and presses Save: the dialog puts the full name in
// the buffer and asks the hook, which may refuse it (the dialog then stays
// open: reported here as a cancel after a refusal).
struct TypedName {
  std::string typed;
  HWND child;
  std::vector<LONG_PTR>* refusals;

  FileDialogOutcome operator()(OPENFILENAMEA& dialog, bool) const {
    std::strncpy(dialog.lpstrFile, typed.c_str(), dialog.nMaxFile - 1);
    OFNOTIFYA notify{};
    // The hook receives a child window of the dialog, while the notification comes from the dialog
    // itself, the child's parent.
    notify.hdr.hwndFrom = GetParent(child);
    notify.hdr.code = CDN_FILEOK;
    notify.lpOFN = &dialog;
    // All cases share one child window, so the result of the case before must be wiped.
    SetWindowLongPtrA(child, DWLP_MSGRESULT, 0);
    const UINT_PTR refused = dialog.lpfnHook(child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
    // The message result means something only when the hook returns nonzero. Otherwise the name
    // counts as accepted and 0 is recorded.
    refusals->push_back(refused ? GetWindowLongPtrA(child, DWLP_MSGRESULT) : 0);
    return {refused == 0, 0};
  }
};

TEST_F(FileComponentsTest, TheOutputDialogChecksTheConfirmedNameInItsHook) {
  // The hook's window is a dialog (it keeps the message result).
  HWND parent = CreateWindowExA(0, "#32770", "Save As", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExA(0, "#32770", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  const std::string existing = ExistingFile("old.kv");

  // The last four members are expectations. boxes holds "caption: text" in the order shown, and
  // asked holds the names that reached the lookup.
  struct Case {
    const char* what;
    const char* formats;
    std::string typed;
    int boxAnswer;
    HRESULT lookupAnswer;
    bool confirmed;
    std::string chosen;
    std::vector<std::string> boxes;
    std::vector<std::string> asked;
  };
  const std::string replace = existing + " already exists.\nDo you want to replace it?";
  // The checks run in a fixed order: extension, existing file, lookup. "clip" takes .kv from the
  // first pattern of its entry, and "clip.AVI" stays as it is because .avi matches without regard
  // to case. "old" becomes old.kv, which exists; the answer No ends it there, so the lookup is not
  // asked. In the last row the answer is Yes, then the lookup refuses and a second box follows.
  const Case cases[] = {
      {"no extension", "Media:*.kv;*.avi:", folder + "clip", IDYES, S_OK, true, folder + "clip.kv", {},
       {folder + "clip.kv"}},
      {"an extension of the entry in other case", "Media:*.kv;*.avi:", folder + "clip.AVI", IDYES, S_OK, true,
       folder + "clip.AVI", {}, {folder + "clip.AVI"}},
      {"any extension", "All Formats::", folder + "clip", IDYES, S_OK, true, folder + "clip", {}, {folder + "clip"}},
      {"an existing file kept", "Media:*.kv:", folder + "old", IDNO, S_OK, false, "", {"Save As: " + replace}, {}},
      {"an existing file replaced", "Media:*.kv:", existing, IDYES, S_OK, true, existing, {"Save As: " + replace},
       {existing}},
      {"a destination the job has", "Media:*.kv:", existing, IDYES, E_FAIL, false, "",
       {"Save As: " + replace,
        "Invalid Destination File: Error: This job already has a destination using this folder and filename "
        "combination.  Please specify a different name and/or location."},
       {existing}},
  };
  for (const Case& test : cases) {
    auto dialog = MadeComponent<OutputFileDialog>();
    auto lookup = MakeFake<RecordingLookup>();
    lookup->answer = test.lookupAnswer;
    ASSERT_EQ(dialog->SetDestinationLookup(lookup), S_OK);
    ASSERT_EQ(dialog->SetFilterFromFormats(MakeText(test.formats).Get()), S_OK);
    boxes.clear();
    boxAnswer = test.boxAnswer;
    std::vector<LONG_PTR> refusals;
    PlayDialog(TypedName{test.typed, child, &refusals});

    long outcome = 0;
    EXPECT_EQ(dialog->Run(&outcome), test.confirmed ? S_OK : E_FAIL) << test.what;
    // 1 stands for a confirmed name and 2 for a cancel. A refused name also ends as 2, because
    // TypedName reports the refusal as a cancel.
    EXPECT_EQ(outcome, test.confirmed ? 1 : 2) << test.what;
    EXPECT_EQ(dialog->chosenPath(), test.chosen) << test.what;
    std::vector<std::string> shown;
    for (const Box& box : boxes) shown.push_back(box.caption + ": " + box.text);
    EXPECT_EQ(shown, test.boxes) << test.what;
    EXPECT_EQ(lookup->asked, test.asked) << test.what;
    // A refusal travels in the dialog's message result.
    EXPECT_EQ(refusals, std::vector<LONG_PTR>{test.confirmed ? 0 : 1}) << test.what;
  }
  // Destroying the parent destroys the child with it.
  DestroyWindow(parent);
}

TEST_F(FileComponentsTest, TheOutputDialogsHookLeavesOtherMessagesAndRunsWithoutDefaultExtension) {
  auto dialog = MadeComponent<OutputFileDialog>();
  PlayDialog([](OPENFILENAMEA&, bool) { return FileDialogOutcome{false, 0}; });
  long outcome = 0;
  dialog->Run(&outcome);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(seenSave[0]);
  EXPECT_EQ(seen[0].Flags, static_cast<DWORD>(OFN_ENABLEHOOK | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES |
                                              OFN_ENABLESIZING));
  EXPECT_EQ(seen[0].nMaxFile, static_cast<DWORD>(MAX_PATH));
  // The hook appends the extension from the filter entry, so the dialog is given none of its own
  // to add.
  EXPECT_EQ(seenExtensions[0], "(none)");
  // With no formats set, one entry named "All Files" with an empty pattern is used.
  EXPECT_EQ(seenFilters[0], std::string("All Files\0\0", 11));
  // Outside a run, and for other notifications, the hook does nothing.
  OPENFILENAMEA description{};
  OFNOTIFYA notify{};
  notify.hdr.code = CDN_FILEOK;
  notify.lpOFN = &description;
  // Hook is called without an object. The dialog above is still alive but its run is over, so an
  // answer of 0 shows that it no longer serves the hook. The description has a null file buffer,
  // which the hook must not touch here.
  EXPECT_EQ(OutputFileDialog::Hook(nullptr, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify)), 0u);
}

TEST_F(FileComponentsTest, AnAppendedExtensionIsCutToTheBufferAndStaysTerminated) {
  auto dialog = MadeComponent<OutputFileDialog>();
  ASSERT_EQ(dialog->SetFilterFromFormats(MakeText("Media:*.kvideo:").Get()), S_OK);
  char buffer[8] = "clip";
  // The array initializer fills the rest with nulls. Overwriting bytes 5 to 7 leaves only the null
  // at 4, so the result can end properly only if the code writes a new terminator.
  std::memset(buffer + 5, 'x', 3);
  OPENFILENAMEA description{};
  description.lpstrFile = buffer;
  description.nMaxFile = 8;
  OFNOTIFYA notify{};
  notify.hdr.code = CDN_FILEOK;
  notify.lpOFN = &description;
  EXPECT_EQ(dialog->OnFileOk(nullptr, &notify), 0u);
  // "clip.kvideo" would need 12 bytes with its null. The buffer has 8, so 7 characters remain.
  EXPECT_EQ(std::string(buffer), "clip.kv");
}

TEST_F(FileComponentsTest, SeveralInputFilesBecomeFullPathsWithOneSeparator) {
  struct Case {
    std::string returned;  // as the dialog fills its buffer
    // Where the first file name starts. "C:\media" has 8 characters and a null, so the name is at
    // 9. For the single file it is 9 too, but there the byte before it is a backslash and not a
    // null.
    WORD fileOffset;
    std::vector<std::string> paths;
  };
  // The second row has a folder that already ends in a backslash, so joining must not add another.
  const Case cases[] = {
      {std::string("C:\\media\0a.kv\0b.kv\0\0", 19), 9, {"C:\\media\\a.kv", "C:\\media\\b.kv"}},
      {std::string("C:\\\0a.kv\0b.kv\0\0", 15), 4, {"C:\\a.kv", "C:\\b.kv"}},
      {std::string("C:\\media\\one.kv\0", 16), 9, {"C:\\media\\one.kv"}},
  };
  for (const Case& test : cases) {
    auto dialog = MadeComponent<InputFileDialog>();
    ASSERT_EQ(dialog->SetMultiSelect(1), S_OK);
    seen.clear();
    PlayDialog([&test](OPENFILENAMEA& dialog, bool) {
      // memcpy, because the names are separated by nulls and a string copy would stop after the
      // folder.
      std::memcpy(dialog.lpstrFile, test.returned.data(), test.returned.size());
      dialog.nFileOffset = test.fileOffset;
      return FileDialogOutcome{true, 0};
    });
    long outcome = 0;
    EXPECT_EQ(dialog->Run(&outcome), S_OK);
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(seen[0].Flags, static_cast<DWORD>(0x281A04));
    EXPECT_EQ(seen[0].nMaxFile, 2048u);
    EXPECT_EQ(dialog->paths(), test.paths);
    long count = 0;
    const char* const* paths = nullptr;
    ASSERT_EQ(dialog->GetPaths(&count, &paths), S_OK);
    // The count is asserted before it is used as an index below.
    ASSERT_EQ(count, static_cast<long>(test.paths.size()));
    EXPECT_STREQ(paths[count - 1], test.paths.back().c_str());
    auto first = MakeText("");
    EXPECT_EQ(dialog->GetFileName(first.Get()), S_OK);
    // With several files chosen, GetFileName answers the first one.
    EXPECT_EQ(Narrow(first.Get()), test.paths.front());
  }
}

TEST_F(FileComponentsTest, TheChosenFilterEntryIsHandedBackAsTheDialogChoseIt) {
  auto dialog = MadeComponent<InputFileDialog>();
  ASSERT_EQ(dialog->SetFilterFromFormats(MakeText("Audio:*.wav:|All Formats::").Get()), S_OK);
  PlayDialog([](OPENFILENAMEA& dialog, bool) {
    std::strcpy(dialog.lpstrFile, "C:\\a.wav");
    dialog.nFileOffset = 3;
    return FileDialogOutcome{true, 0};
  });
  for (int run = 0; run < 3; ++run) dialog->Run(nullptr);
  ASSERT_EQ(seen.size(), 3u);
  for (const OPENFILENAMEA& given : seen) EXPECT_EQ(given.nFilterIndex, 2u);
  EXPECT_EQ(dialog->filterIndex(), 2);
  // Beside another entry, "All Formats" does not get an empty pattern but the *.wav of the Audio
  // entry.
  EXPECT_EQ(seenFilters[0], std::string("Audio\0*.wav\0All Formats\0*.wav\0\0", 31));
}

TEST_F(FileComponentsTest, ACancelKeepsTheLastChoiceAndAFailedDialogIsReportedAsAFailure) {
  auto dialog = MadeComponent<SaveFileBrowser>();
  ASSERT_EQ(dialog->SetDefaultExtension(MakeText("kv").Get()), S_OK);
  PlayDialog([](OPENFILENAMEA& dialog, bool) {
    std::strcpy(dialog.lpstrFile, "C:\\first.kv");
    dialog.nFilterIndex = 1;
    return FileDialogOutcome{true, 0};
  });
  long outcome = 0;
  ASSERT_EQ(dialog->Run(&outcome), S_OK);
  // Here the dialog itself asks before replacing a file, whereas OutputFileDialog asks in its hook
  // and leaves that flag out.
  EXPECT_EQ(seen[0].Flags, static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_LONGNAMES));
  EXPECT_EQ(seenExtensions[0], "kv");
  EXPECT_EQ(seenTitles[0], "(none)");

  PlayDialog([](OPENFILENAMEA& dialog, bool) {
    // The buffer is changed although the dialog is cancelled, so the test would notice if Run took
    // the name without looking at the outcome.
    std::strcpy(dialog.lpstrFile, "C:\\second.kv");
    return FileDialogOutcome{false, 0};
  });
  EXPECT_EQ(dialog->Run(&outcome), E_FAIL);
  EXPECT_EQ(outcome, 2);
  // A nonzero second value is the dialog's error code, which sets a failure apart from a cancel,
  // where it is 0.
  PlayDialog([](OPENFILENAMEA&, bool) { return FileDialogOutcome{false, FNERR_BUFFERTOOSMALL}; });
  const HRESULT failed = dialog->Run(&outcome);
  EXPECT_TRUE(FAILED(failed));
  EXPECT_NE(failed, E_FAIL) << "a failure is not a cancel";
  EXPECT_EQ(HRESULT_CODE(failed), FNERR_BUFFERTOOSMALL);
  // outcome still held 2 from the cancel, so the 0 was written by this run.
  EXPECT_EQ(outcome, 0);
  auto name = MakeText("");
  ASSERT_EQ(dialog->GetFileName(name.Get()), S_OK);
  // Neither the cancel nor the failure replaced the name from the first run.
  EXPECT_EQ(Narrow(name.Get()), "C:\\first.kv");
}

TEST_F(FileComponentsTest, OpenDialogsAreTitledAndKeepStarDotStarOnlyOnTheAllFilesEntry) {
  struct Case {
    const char* formats;
    const char* initialFile;
    std::string given;
  };
  // "*.*" is dropped when the formats offer no entry for all files, since it would override the
  // chosen filter. An ordinary name such as take.wav is kept with the same formats.
  const Case cases[] = {
      {"All Formats::", "*.*", "*.*"},
      {"Audio:*.wav:|Video:*.kv:", "*.*", ""},
      {"Audio:*.wav:|Video:*.kv:", "take.wav", "take.wav"},
  };
  for (const Case& test : cases) {
    auto dialog = MadeComponent<InputFileDialog>();
    ASSERT_EQ(dialog->SetFilterFromFormats(MakeText(test.formats).Get()), S_OK);
    ASSERT_EQ(dialog->SetInitialFile(MakeText(test.initialFile).Get()), S_OK);
    ASSERT_EQ(dialog->SetTitle(MakeText("Open Input").Get()), S_OK);
    seenFiles.clear();
    seenTitles.clear();
    PlayDialog([](OPENFILENAMEA&, bool) { return FileDialogOutcome{false, 0}; });
    dialog->Run(nullptr);
    EXPECT_EQ(seenFiles[0], test.given) << test.formats;
    EXPECT_EQ(seenTitles[0], "Open Input");
    EXPECT_FALSE(seenSave[0]);
  }
}

TEST_F(FileComponentsTest, SettersKeepTheirTextAndTheSiteIsSetOnce) {
  auto dialog = MadeComponent<OutputFileDialog>();
  InterfacePtr<IFileDialog> file;
  ASSERT_EQ(file.QueryFrom(dialog), S_OK);
  InterfacePtr<IFileDialogResult> result;
  ASSERT_EQ(result.QueryFrom(dialog), S_OK);
  EXPECT_EQ(static_cast<IFileDialog*>(result.Get()), file.Get()) << "one table for both faces";
  EXPECT_EQ(file->SetTitle(nullptr), E_FAIL);
  EXPECT_EQ(file->SetInitialDirectory(MakeText("C:\\").Get()), S_OK);
  EXPECT_EQ(file->Reserved7(), E_NOTIMPL);
  EXPECT_EQ(dialog->SetSite(nullptr), E_INVALIDARG);
  IKSOObjectFactory* broker = nullptr;
  ASSERT_EQ(ObjectBrokerClient::Instance().GetRootFactory(&broker), S_OK);
  EXPECT_EQ(dialog->SetSite(broker), S_OK);
  EXPECT_EQ(dialog->SetSite(broker), E_FAIL);
  // GetRootFactory handed out a reference, which the test has to give back itself.
  broker->Release();
  InterfacePtr<IModalDialog> modal;
  ASSERT_EQ(modal.QueryFrom(dialog), S_OK);
  EXPECT_EQ(modal->SetOwner(nullptr), E_NOTIMPL);
  // Before any run the result already reads 2, the value of a cancel.
  EXPECT_EQ(modal->GetResult(), 2);
  EXPECT_EQ(dialog->SetDestinationLookup(MakeFake<RecordingLookup>()), S_OK);
  EXPECT_EQ(dialog->SetDestinationLookup(MakeFake<Unrelated>()), E_NOINTERFACE);
  // Null is accepted, while an object without the lookup interface is refused.
  EXPECT_EQ(dialog->SetDestinationLookup(nullptr), S_OK);
}

}  // namespace
