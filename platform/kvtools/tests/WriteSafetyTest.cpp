#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <set>
#include <vector>

#include "FileBytes.h"
#include "FullDisk.h"
#include "TestStage.h"
#include "ToolsFixture.h"
#include "media/ByteFields.h"
#include "media/StreamReader.h"

namespace kvtools {
namespace {

using WriteSafetyTest = ToolsTest;

// Records the percents; answers cancel from `cancelAt` on.
class RecordingSink : public IKVProgressSink {
 public:
  explicit RecordingSink(std::uint32_t cancelAt = 101) : cancelAt_(cancelAt) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IKVProgressSink)) return E_NOINTERFACE;
    *out = this;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE OnProgress(std::uint32_t percent) override {
    percents.push_back(percent);
    if (percent >= cancelAt_ && onCancel) onCancel();
    return percent >= cancelAt_ ? KV_E_CANCELLED : S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved1(std::uint32_t) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved2(std::uint32_t) override { return S_OK; }

  std::vector<std::uint32_t> percents;
  ULONG refs = 1;
  // Runs as the write is told to stop, while its unfinished file is there.
  std::function<void()> onCancel;

 private:
  std::uint32_t cancelAt_;
};

TEST_F(WriteSafetyTest, ProgressRisesToOneHundredAndACancelLeavesTheTargetAsItWas) {
  const std::string source = testsupport::FixturePath("kvtools_progress.kv"),
                    target = testsupport::FixturePath("kvtools_progress_out.kv");
  MakeClip(source, 10000);
  const int leftBefore = LeftoverWrites();
  {
    RecordingSink sink;
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    ASSERT_EQ(file.file->AttachProgress(&sink), S_OK);
    EXPECT_EQ(sink.refs, 2u);
    ASSERT_EQ(file.file->Write(target.c_str()), S_OK);
    ASSERT_EQ(file.file->DetachProgress(), S_OK);
    EXPECT_EQ(sink.refs, 1u);
    ASSERT_FALSE(sink.percents.empty());
    EXPECT_EQ(sink.percents.back(), 100u);
    EXPECT_TRUE(std::is_sorted(sink.percents.begin(), sink.percents.end()));
    EXPECT_GE(sink.percents.size(), 90u);
  }
  const std::vector<std::uint8_t> before = Bytes(target);
  for (const char* place : {"elsewhere", "in place"}) {
    SCOPED_TRACE(place);
    const std::string written = std::string(place) == "in place" ? source : target;
    const std::vector<std::uint8_t> was = Bytes(written);
    RecordingSink sink(50);
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    file.properties->SetTitle("never written");
    file.file->AttachProgress(&sink);
    EXPECT_EQ(file.file->Write(written == source ? nullptr : written.c_str()), KV_E_CANCELLED);
    file.file->DetachProgress();
    EXPECT_EQ(sink.percents.back(), 50u);
    EXPECT_EQ(Bytes(written), was);
    EXPECT_EQ(LeftoverWrites(), leftBefore);
  }
  EXPECT_EQ(Bytes(target), before);
}

// Answers cancel from its `from`th report on (counted from 0), running
// `onCancel` at the first.
class CancelFromReport : public RecordingSink {
 public:
  explicit CancelFromReport(size_t from) : from_(from) {}
  HRESULT STDMETHODCALLTYPE OnProgress(std::uint32_t percent) override {
    RecordingSink::OnProgress(percent);
    if (percents.size() == from_ + 1 && onCancel) onCancel();
    return percents.size() > from_ ? KV_E_CANCELLED : S_OK;
  }

 private:
  size_t from_;
};

// A cancel that comes as the write finishes, from another thread while the
// caller waits: asked once more just before the new file takes the target's
// place, it still leaves the target as it was; told at 100, the file is in
// place and the write has succeeded, which the result must say.
TEST_F(WriteSafetyTest, ACancelAtTheEndStopsTheWriteOnlyBeforeItsFileIsInPlace) {
  const std::string source = testsupport::FixturePath("kvtools_late.kv"),
                    target = testsupport::FixturePath("kvtools_late_out.kv");
  MakeClip(source, 10000);
  const int leftBefore = LeftoverWrites();
  const auto write = [&](RecordingSink& sink) {
    EditedFile file;
    EXPECT_EQ(Open(source, file), S_OK);
    file.properties->SetTitle("late");
    file.file->AttachProgress(&sink);
    const HRESULT result = file.file->Write(target.c_str());
    file.file->DetachProgress();
    return result;
  };
  DeleteFileA(target.c_str());
  RecordingSink whole;
  ASSERT_EQ(write(whole), S_OK);
  const std::vector<std::uint8_t> written = Bytes(target);
  const size_t reports = whole.percents.size();
  struct Row {
    size_t from;
    HRESULT result;
    bool replaced;
  };
  for (const Row& row : {Row{reports - 2, KV_E_CANCELLED, false}, Row{reports - 1, S_OK, true}}) {
    SCOPED_TRACE(testing::Message() << "cancel from report " << row.from << " of " << reports);
    DeleteFileA(target.c_str());
    CancelFromReport sink(row.from);
    std::uint64_t unfinished = 0;
    sink.onCancel = [&] {
      WIN32_FIND_DATAA found;
      const HANDLE search = FindFirstFileA((target + ".kvt*.tmp").c_str(), &found);
      if (search == INVALID_HANDLE_VALUE) return;
      unfinished = (std::uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow;
      FindClose(search);
    };
    EXPECT_EQ(write(sink), row.result);
    // The last cancel that stops the write comes with the new file whole.
    if (!row.replaced) {
      EXPECT_EQ(unfinished, written.size()) << "the last cancel was asked before the file was finished";
    }
    EXPECT_EQ(sink.percents.size(), row.from + 1) << "the write went on after its cancel";
    if (row.replaced) {
      EXPECT_EQ(Bytes(target), written);
    } else {
      EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(LeftoverWrites(), leftBefore);
  }
}

// A write ended midway (its program killed) leaves its unfinished file
// beside the target, named after the target so the user knows what it is;
// two writes to one target at once each have their own.
TEST_F(WriteSafetyTest, AnUnfinishedWriteIsNamedAfterItsTarget) {
  const std::string source = testsupport::FixturePath("kvtools_unfinished.kv"),
                    target = testsupport::FixturePath("kvtools_unfinished_target.kv");
  MakeClip(source, 10000);
  DeleteFileA(target.c_str());
  const auto unfinished = [&] {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((target + ".*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.insert(found.cFileName);
    while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
  };
  std::set<std::string> whileOne, whileTwo;
  RecordingSink second(50);
  second.onCancel = [&] { whileTwo = unfinished(); };
  RecordingSink first(50);
  first.onCancel = [&] {
    whileOne = unfinished();
    EditedFile other;
    ASSERT_EQ(Open(source, other), S_OK);
    other.file->AttachProgress(&second);
    EXPECT_EQ(other.file->Write(target.c_str()), KV_E_CANCELLED);
    other.file->DetachProgress();
  };
  {
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    file.file->AttachProgress(&first);
    EXPECT_EQ(file.file->Write(target.c_str()), KV_E_CANCELLED);
    file.file->DetachProgress();
  }
  EXPECT_EQ(whileOne.size(), 1u);
  EXPECT_EQ(whileTwo.size(), 2u);
  for (const std::string& name : whileTwo) {
    EXPECT_TRUE(std::regex_match(name, std::regex("kvtools_unfinished_target\\.kv\\.kvt[0-9A-F]{4}\\.tmp"))) << name;
  }
  EXPECT_TRUE(std::includes(whileTwo.begin(), whileTwo.end(), whileOne.begin(), whileOne.end()));
  EXPECT_TRUE(unfinished().empty());
  EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WriteSafetyTest, ASourceHeldOpenOrAFullDiskLeavesTheSourceIdentical) {
  const std::string source = testsupport::FixturePath("kvtools_held.kv");
  MakeClip(source, 4000);
  const std::vector<std::uint8_t> original = Bytes(source);
  const int leftBefore = LeftoverWrites();
  {
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    file.properties->SetTitle("changed");
    // Another program reads it and lets others read, but not delete.
    HANDLE held = CreateFileA(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_EQ(file.file->Write(nullptr), KV_E_IN_USE);
    CloseHandle(held);
    EXPECT_EQ(Bytes(source), original);
    EXPECT_EQ(LeftoverWrites(), leftBefore);
  }
  // The disk fills up in the middle of the packets, or in the clip chunk
  // that ends the file: the system's short write and then its error.
  const std::string elsewhere = testsupport::FixturePath("kvtools_full_out.kv");
  std::uint64_t whole = 0;
  {
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    file.properties->SetTitle("changed");
    ASSERT_EQ(file.file->Write(elsewhere.c_str()), S_OK);
    whole = Bytes(elsewhere).size();
    DeleteFileA(elsewhere.c_str());
  }
  for (const std::uint64_t room : {std::uint64_t{20000}, whole - 4}) {
    for (const bool inPlace : {true, false}) {
      SCOPED_TRACE(testing::Message() << room << " bytes left, " << (inPlace ? "in place" : "elsewhere"));
      EditedFile file;
      ASSERT_EQ(Open(source, file), S_OK);
      file.properties->SetTitle("changed");
      HRESULT result = S_OK;
      {
        testsupport::FullDisk disk(tools_, room);
        ASSERT_TRUE(disk.Redirected());
        result = file.file->Write(inPlace ? nullptr : elsewhere.c_str());
      }
      EXPECT_EQ(result, KV_E_DISK_FULL);
      EXPECT_EQ(ErrorText(result), "The file could not be written: the disk is full.");
      EXPECT_EQ(Bytes(source), original);
      EXPECT_EQ(GetFileAttributesA(elsewhere.c_str()), INVALID_FILE_ATTRIBUTES);
      EXPECT_EQ(LeftoverWrites(), leftBefore);
    }
  }
}

// A file past what the format's offsets address, whose index cannot be
// found, or whose data chunk says its data runs past them, is refused when
// it is opened (from its headers, before any packet is read) and as a file
// to append: nothing is written, and the text names the limit.
TEST_F(WriteSafetyTest, AFilePastTheFormatsOffsetsIsRefusedAtOnce) {
  const std::string good = testsupport::FixturePath("kvtools_limit_good.kv"),
                    claimed = testsupport::FixturePath("kvtools_limit_claimed.kv"),
                    huge = testsupport::FixturePath("kvtools_limit_huge.kv"),
                    target = testsupport::FixturePath("kvtools_limit_out.kv");
  MakeClip(good, 4000);
  DeleteFileA(target.c_str());
  std::vector<std::uint8_t> bytes = Bytes(good);
  std::uint32_t data = 0;
  while (editor::ReadU32At(bytes.data() + data) != editor::FourCC("DATA")) data += editor::ReadU32At(bytes.data() + data + 4);
  editor::ByteWriter(bytes.data() + data + 4).U32(static_cast<std::uint32_t>(editor::kMaxFileSize - data + 1));
  testsupport::WriteWholeFile(claimed, std::string(bytes.begin(), bytes.end()));
  // A whole file, made one byte longer than the limit over a hole.
  ASSERT_TRUE(CopyFileA(good.c_str(), huge.c_str(), FALSE));
  ASSERT_TRUE(testsupport::ExtendOverAHole(huge, editor::kMaxFileSize + 1));
  const int leftBefore = LeftoverWrites();
  for (const std::string& path : {claimed, huge}) {
    SCOPED_TRACE(path);
    EditedFile opened;
    EXPECT_EQ(Open(path, opened), KV_E_TOO_LARGE);
    std::string output;
    EXPECT_EQ(testsupport::RunProgram(testsupport::StagedProgram("kvedit.exe") + " cut \"" + path + "\" \"" + target +
                                          "\" 0 2000",
                                      output),
              1);
    EXPECT_NE(output.find("(0x800403E3): The file is larger than a media file can be: its offsets address "
                          "4,294,967,295 bytes at most."),
              std::string::npos)
        << output;
    EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  // Appended, the file whose headers are whole is read only to its size.
  EditedFile file;
  ASSERT_EQ(Open(good, file), S_OK);
  ASSERT_EQ(file.file->Append(huge.c_str()), S_OK);
  EXPECT_EQ(file.file->Write(target.c_str()), KV_E_TOO_LARGE);
  EXPECT_EQ(ErrorText(KV_E_TOO_LARGE), "The file is larger than a media file can be: its offsets address "
                                       "4,294,967,295 bytes at most. (" + huge + " is larger than the format addresses)");
  EXPECT_EQ(GetFileAttributesA(target.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(LeftoverWrites(), leftBefore);
  DeleteFileA(huge.c_str());
}

// A file to read that is not there has its own code: the editor tells the
// user the file does not exist, where a failed write says the disk may be
// full.
TEST_F(WriteSafetyTest, AFileToReadThatIsGoneIsNotAWriteFailure) {
  const std::string source = testsupport::FixturePath("kvtools_gone_source.kv"),
                    target = testsupport::FixturePath("kvtools_gone_target.kv");
  const struct {
    const char* name;
    bool removeSource;
    std::string appended;
    std::string target;
    HRESULT result;
  } cases[] = {
      {"the source removed after opening", true, "", target, KV_E_NOT_FOUND},
      {"an appended file that is not there", false, testsupport::FixturePath("kvtools_gone_appended.kv"), target,
       KV_E_NOT_FOUND},
      {"a target in a folder that is not there", false, "", testsupport::FixturePath("kvtools_no_folder\\out.kv"),
       KV_E_FILE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeClip(source, 2000);
    DeleteFileA(c.target.c_str());
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    if (!c.appended.empty()) {
      ASSERT_EQ(file.file->Append(c.appended.c_str()), S_OK);
    }
    if (c.removeSource) {
      ASSERT_TRUE(DeleteFileA(source.c_str()));
    }
    EXPECT_EQ(file.file->Write(c.target.c_str()), c.result);
    EXPECT_EQ(GetFileAttributesA(c.target.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  EXPECT_EQ(ErrorText(KV_E_NOT_FOUND), "The file does not exist.");
}

TEST_F(WriteSafetyTest, MissingAndUneditableFiles) {
  EditedFile missing;
  EXPECT_EQ(Open(testsupport::FixturePath("kvtools_not_there.kv"), missing), KV_E_NOT_FOUND);
  EXPECT_FALSE(ErrorText(KV_E_FILE).empty());
  EXPECT_EQ(ErrorText(static_cast<HRESULT>(0x80041234L)), "");

  // Not a media-format file: it opens with length 0 and is never written.
  const std::string other = testsupport::FixturePath("kvtools_other.kv");
  WriteText(other, "this is not a media file");
  EditedFile file;
  ASSERT_EQ(Open(other, file), S_OK);
  std::uint32_t length = 1;
  ASSERT_EQ(file.properties->GetLength(&length), S_OK);
  EXPECT_EQ(length, 0u);
  EXPECT_EQ(file.file->Write(nullptr), KV_E_DAMAGED);

  // A file of the format whose packets all lie at one instant lasts 0 ms:
  // nothing opens it, and it is not written over with another such file.
  const std::string instant = testsupport::FixturePath("kvtools_instant.kv");
  MakeClip(instant, 1, false);
  const std::vector<std::uint8_t> before = Bytes(instant);
  EditedFile zero;
  ASSERT_EQ(Open(instant, zero), S_OK);
  ASSERT_EQ(zero.properties->GetLength(&length), S_OK);
  ASSERT_EQ(length, 0u);
  ASSERT_EQ(zero.properties->SetTitle("retitled"), S_OK);
  EXPECT_EQ(zero.file->Write(nullptr), KV_E_DAMAGED);
  EXPECT_EQ(Bytes(instant), before);
}

}  // namespace
}  // namespace kvtools
