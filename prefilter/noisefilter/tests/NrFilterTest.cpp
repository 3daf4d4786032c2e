// nrfilter, run as a program over generated clips: its output against the
// kernel's own, and its errors.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "ForeignNames.h"
#include "KernelReference.h"
#include "TestStage.h"
#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"

namespace {

using testsupport::KernelReference;

// More frames than nrfilter reads ahead and its host's allocator keeps
// buffers for, so that frames read into recycled buffers are compared too.
constexpr unsigned kWidth = 64, kHeight = 48, kFrames = 12;
// An I420 frame is a full-size luma plane and two chroma planes of a quarter of its size, so 3/2
// bytes for each pixel: 64 * 48 * 3 / 2 = 4608, the frame size that the short-frame message below
// quotes.
constexpr size_t kFrameBytes = kWidth * kHeight * 3 / 2;

struct Outcome {
  DWORD exitCode;
  std::string errors;
};

// Gives each test a folder of its own with clip.yuv in it. clip_ holds the same bytes in memory,
// so a test can tell whether nrfilter changed the input file as well as what it wrote.
class NrFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // The process id keeps test processes that run side by side out of each other's folder.
    // GetTempPathA ends its path with a backslash, so the name is simply appended.
    folder_ = std::string(temp) + "nrfilter_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
    for (unsigned index = 0; index < kFrames; ++index) {
      const std::vector<uint8_t> frame = testsupport::NoisyI420Frame(kWidth, kHeight, index);
      // Frames lie back to back with no header, so frame n starts at n * kFrameBytes; the tests
      // slice the clip and the output by that rule.
      clip_.insert(clip_.end(), frame.begin(), frame.end());
    }
    Write("clip.yuv", clip_);
  }
  void TearDown() override {
    // Not every test makes all three files, so a failed delete is ignored. A test that writes
    // another name into the folder must add it here, or the count below fails.
    for (const char* name : {"clip.yuv", "out.yuv", "short.yuv"}) DeleteFileA(Path(name).c_str());
    // An EXPECT, not an ASSERT, so that the folder's removal is still tried after a failure.
    // RemoveDirectoryA removes only an empty folder.
    EXPECT_EQ(FolderEntries(), 0u) << "nrfilter left a file behind in " << folder_;
    RemoveDirectoryA(folder_.c_str());
  }

  std::string Path(const char* name) const { return folder_ + name; }

  // Counts files and subfolders alike, without the "." and ".." entries. A folder that cannot be
  // searched counts as empty.
  size_t FolderEntries() const {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder_ + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    size_t count = 0;
    // FindFirstFileA has already filled in the first entry, so it is examined before FindNextFileA
    // is asked for another.
    do {
      if (std::string(found.cFileName) != "." && std::string(found.cFileName) != "..") ++count;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
  }

  void Write(const char* name, const std::vector<uint8_t>& bytes) const {
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before a test starts nrfilter. Binary mode keeps 0x0A bytes from growing into line ends.
    std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  std::vector<uint8_t> Read(const char* name) const {
    // A file that cannot be opened reads as an empty vector, so a missing output shows up as a
    // failed comparison.
    std::ifstream file(Path(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
  }

  // Runs nrfilter with the arguments: its exit code and what it printed.
  static Outcome Run(const std::string& arguments) {
    std::string printed;
    // The quotes keep a staging path with spaces in one piece, and the trailing space parts it
    // from the arguments.
    const std::string program = "\"" + testsupport::StagedFolder("bin") + "nrfilter.exe\" ";
    const int code = testsupport::RunProgram(program + arguments, printed);
    return {static_cast<DWORD>(code), printed};
  }

  std::string folder_;
  std::vector<uint8_t> clip_;
};

TEST_F(NrFilterTest, FiltersEachFrameAsTheKernelDoes) {
  // The options are appended straight to the frame size, hence their leading space. The level is
  // read without regard to case, and leaving it out gives the same modes as "off".
  const struct {
    const char* options;
    unsigned modes;
  } cases[] = {{"", 3}, {" --level high", 1}, {" --level low", 4}, {" --level off", 3}, {" --level HIGH", 1}, {" --level Low", 4}};
  for (const auto& c : cases) {
    const Outcome outcome = Run("\"" + Path("clip.yuv") + "\" \"" + Path("out.yuv") + "\" 64x48" + c.options);
    ASSERT_EQ(outcome.exitCode, 0u) << c.options << ": " << outcome.errors;
    const std::vector<uint8_t> output = Read("out.yuv");
    // Must stop the test on a mismatch: the std::equal below takes no end for the output and would
    // read past a shorter one.
    ASSERT_EQ(output.size(), clip_.size()) << c.options;
    // Rules out a plain copy for each level, "off" included: that level still filters, and only
    // --disabled passes frames through.
    EXPECT_NE(output, clip_) << c.options;
    // One reference takes the whole clip in order, since the kernel's history makes a frame's
    // result depend on earlier ones. Each case needs a new one, because each run of nrfilter
    // starts afresh.
    KernelReference reference(kWidth, kHeight, c.modes);
    for (unsigned index = 0; index < kFrames; ++index) {
      const auto first = clip_.begin() + index * kFrameBytes;
      const std::vector<uint8_t> expected = reference.Filter(std::vector<uint8_t>(first, first + kFrameBytes));
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), output.begin() + index * kFrameBytes))
          << c.options << ", frame " << index;
    }
  }
}

// The first N frames and those after them, as the benchmark reads them; no
// report unless asked for, and the frames filtered as without it.
TEST_F(NrFilterTest, TimesTheFirstFramesApartFromTheOthers) {
  const std::string arguments = "\"" + Path("clip.yuv") + "\" \"" + Path("out.yuv") + "\" 64x48";
  const Outcome plain = Run(arguments);
  ASSERT_EQ(plain.exitCode, 0u) << plain.errors;
  EXPECT_EQ(plain.errors, "") << "nothing is printed unless asked for";
  const std::vector<uint8_t> filtered = Read("out.yuv");
  // regex_match has to cover the whole output, so any extra line fails the test. Groups 1 and 3
  // are frame counts, 2 and 4 their seconds; the two processor times are checked for their form
  // only.
  const std::regex report(
      "timing: the first (\\d+) frames ([0-9.]+) s; the next (\\d+) frames ([0-9.]+) s, processor ([0-9.]+) s on the "
      "filtering thread and ([0-9.]+) s in all\r?\n");
  // The clip has 12 frames, so a request for N gives min(N, 12) first frames and the rest after
  // them: 4 gives 4 and 8, while 20 gives 12 and 0.
  const struct {
    const char* first;
    unsigned firstFrames, nextFrames;
  } cases[] = {{"4", 4, 8}, {"0", 0, 12}, {"11", 11, 1}, {"12", 12, 0}, {"20", 12, 0}};
  for (const auto& c : cases) {
    const Outcome outcome = Run(arguments + " --timing " + c.first);
    ASSERT_EQ(outcome.exitCode, 0u) << c.first << ": " << outcome.errors;
    std::smatch figures;
    ASSERT_TRUE(std::regex_match(outcome.errors, figures, report)) << c.first << ": " << outcome.errors;
    EXPECT_EQ(std::stoul(figures[1]), c.firstFrames) << c.first;
    EXPECT_EQ(std::stoul(figures[3]), c.nextFrames) << c.first;
    // No frame takes no time; frames take some.
    if (c.firstFrames == 0) {
      // Compared as text, so the time must be exactly zero and printed with six decimals.
      EXPECT_EQ(figures[2], "0.000000") << c.first;
    } else {
      EXPECT_GT(std::stod(figures[2]), 0.0) << c.first;
    }
    if (c.nextFrames > 0) {
      EXPECT_GT(std::stod(figures[4]), 0.0) << c.first;
    }
    EXPECT_EQ(Read("out.yuv"), filtered) << c.first;
  }
}

TEST_F(NrFilterTest, DisabledCopiesTheClipUnchanged) {
  const Outcome outcome = Run("\"" + Path("clip.yuv") + "\" \"" + Path("out.yuv") + "\" 64x48 --disabled");
  ASSERT_EQ(outcome.exitCode, 0u) << outcome.errors;
  EXPECT_EQ(Read("out.yuv"), clip_);
}

// Exit code 2 stands for a command line that cannot be understood, 1 for a well-formed one whose
// work fails. Messages are matched by a part of their text.
TEST_F(NrFilterTest, ExplainsWhatItCannotDo) {
  // The clip is 12 * 4608 = 55296 bytes; without its last 100, frame 11 keeps 4608 - 100 = 4508.
  std::vector<uint8_t> shortClip(clip_.begin(), clip_.end() - 100);
  Write("short.yuv", shortClip);
  const std::string in = "\"" + Path("clip.yuv") + "\"", out = "\"" + Path("out.yuv") + "\"";
  const struct {
    std::string arguments;
    DWORD exitCode;
    const char* error;
  } cases[] = {
      {in + " " + out + " 64by48", 2, "bad frame size '64by48'"},
      {in + " " + out + " 0x48", 2, "bad frame size '0x48'"},
      {in + " " + out + " 30x30", 1, "the prefilter does not take frames of 30x30"},
      {in + " " + out + " 64x48 --level medium", 2, "unknown level 'medium'"},
      {in + " " + out + " 64x48 --level", 2, "--level needs a value"},
      {in + " " + out + " 64x48 --timing", 2, "--timing needs a number of frames"},
      {in + " " + out + " 64x48 --timing some", 2, "--timing needs a number of frames"},
      {in + " " + out + " 64x48 --timing -1", 2, "--timing needs a number of frames"},
      {in + " " + out, 2, "usage: nrfilter"},
      {"\"" + Path("missing.yuv") + "\" " + out + " 64x48", 1, "cannot open"},
      {in + " \"" + folder_ + "no\\such\\out.yuv\" 64x48", 1, "for writing"},
      {"\"" + Path("short.yuv") + "\" " + out + " 64x48", 1, "frame 11 is short: 4508 of its 4608 bytes"},
  };
  // The short clip has to stay the last case: the check after the loop reads the out.yuv which
  // that run leaves.
  for (const auto& c : cases) {
    const Outcome outcome = Run(c.arguments);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments;
    EXPECT_NE(outcome.errors.find(c.error), std::string::npos) << c.arguments << ": " << outcome.errors;
  }
  EXPECT_EQ(Read("out.yuv").size(), (kFrames - 1) * kFrameBytes) << "the whole frames before a short one are written";
}

// Whatever nrfilter refuses, or fails to write, leaves the input and any
// existing output as they were.
TEST_F(NrFilterTest, LosesNoFileWhenItFails) {
  // 1000 bytes are less than one frame of 4608, so a truncated or a rewritten output would both
  // differ from this.
  const std::vector<uint8_t> previous(1000, 0x5A);
  const std::string in = "\"" + Path("clip.yuv") + "\"", out = "\"" + Path("out.yuv") + "\"";
  // Windows compares file names without regard to case, so this is the input file again under
  // another spelling.
  std::string shouted = Path("CLIP.YUV");
  const struct {
    std::string arguments;
    const char* error;
  } cases[] = {
      {in + " " + in + " 64x48", "is the input file"},
      {in + " \"" + folder_ + ".\\clip.yuv\" 64x48", "is the input file"},
      {in + " \"" + shouted + "\" 64x48", "is the input file"},
      {in + " " + out + " 30x30", "the prefilter does not take frames of 30x30"},
      {in + " " + out + " 64x48 --level", "--level needs a value"},
  };
  for (const auto& c : cases) {
    // Written anew for each case, so that damage done by one does not show up as a failure of the
    // next.
    Write("out.yuv", previous);
    const Outcome outcome = Run(c.arguments);
    EXPECT_NE(outcome.exitCode, 0u) << c.arguments;
    EXPECT_NE(outcome.errors.find(c.error), std::string::npos) << c.arguments << ": " << outcome.errors;
    EXPECT_EQ(Read("clip.yuv"), clip_) << c.arguments;
    EXPECT_EQ(Read("out.yuv"), previous) << c.arguments;
  }
}

// A device that refuses every write, as a full disk does.
TEST_F(NrFilterTest, FailsWhenTheOutputCannotBeWritten) {
  // Wine maps its Z: drive to the Unix root by default, so this path reaches /dev/full, which can
  // be opened but answers each write with "no space left".
  const Outcome outcome = Run("\"" + Path("clip.yuv") + "\" Z:\\dev\\full 64x48");
  EXPECT_NE(outcome.exitCode, 0u);
  EXPECT_NE(outcome.errors.find("frame 0 could not be written: cannot write 'Z:\\dev\\full'"), std::string::npos)
      << outcome.errors;
  EXPECT_EQ(Read("clip.yuv"), clip_);
}

// Names as a user gives them: one the ANSI code page cannot spell names its
// own file, never its best-fit twin, for the input and the output; a folder
// is no output, a missing input is named as given, and the frames written
// before a short one stay in a new output of such a name.
TEST_F(NrFilterTest, NamesOutsideTheCodePageNameTheirOwnFiles) {
  // The test needs names that the ANSI code page cannot spell; where it can, there is no best-fit
  // twin to confuse them with.
  if (testsupport::ForeignNames::CodePageSpellsThem()) GTEST_SKIP() << "the ANSI code page spells Greek and Cyrillic";
  testsupport::ForeignNames names(L"nrfilter_names");
  // The hex escape ends at the dot. A letter from a to f straight after it would be taken as
  // another digit of the character.
  const std::wstring input = L"i\x03a9.yuv", output = L"o\x03a9.yuv", partial = L"p\x03a9.yuv";
  const std::string clip(clip_.begin(), clip_.end());
  names.Write(input, clip);
  // Twelve whole frames and then 5 stray bytes: the run must write the whole frames, which equal
  // the clip under --disabled, and then fail.
  names.Write(L"short.yuv", clip + "short");
  // The twins hold a text of their own, so the checks at the end can tell whether a run wrote to
  // one of them.
  for (const std::wstring& name : {input, output}) names.MakeTwin(name, "twin");
  // A user's file named as the short name a new "aΩ.yuv" gets, and a
  // read-only output, which Windows does not let a move replace (Wine does).
  const std::wstring aliased = L"a\x03a9.yuv", alias = names.MakeAliasTwin(aliased, "alias");
  ASSERT_FALSE(alias.empty());
  names.Write(L"kept.yuv", "kept");
  ASSERT_TRUE(SetFileAttributesW(names.Path(L"kept.yuv").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(CreateDirectoryW(names.Path(L"inner").c_str(), nullptr));
  const std::wstring nrfilter = testsupport::ForeignNames::Command("nrfilter.exe");
  // Adds the trailing space too, so the pieces of a command line can be joined directly.
  const auto quoted = [&](const std::wstring& name) { return L"\"" + names.Path(name) + L"\" "; };
  // The order of the cases does not matter, as each has its own output. An empty message is found
  // in any text, so the successful cases check the exit code alone.
  const struct {
    std::wstring arguments;
    int exitCode;
    std::wstring message;
  } cases[] = {
      {quoted(input) + quoted(output) + L"64x48 --disabled", 0, L""},
      {quoted(input) + L"NUL 64x48", 0, L""},
      {quoted(L"short.yuv") + quoted(partial) + L"64x48 --disabled", 1, L"is short"},
      {quoted(input) + quoted(L"inner") + L"64x48", 1, L"nrfilter: " + names.Path(L"inner") + L" is a folder, not a file"},
      {quoted(L"n\x03a9.yuv") + quoted(L"n.yuv") + L"64x48", 1, L"nrfilter: " + names.Path(L"n\x03a9.yuv") + L" does not exist"},
      {quoted(input) + quoted(aliased) + L"64x48 --disabled", 1,
       L"nrfilter: the ANSI code page cannot spell " + names.Path(aliased) + L", and its short name " + alias +
           L" is another file's"},
      {quoted(input) + quoted(L"kept.yuv") + L"64x48 --disabled", 1, L"cannot write '" + names.Path(L"kept.yuv") + L"'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ShownName(c.arguments));
    std::string text;
    EXPECT_EQ(testsupport::RunProgram(nrfilter + c.arguments, text), c.exitCode) << text;
    EXPECT_NE(text.find(ShownName(c.message)), std::string::npos) << text;
  }
  // An output held by another program is not replaced, and named as given.
  const std::wstring held = L"h\x03a9.yuv";
  names.Write(held, "held");
  // A share mode of 0 refuses any other open of the file until the handle is closed. It is
  // therefore closed before names.Bytes reads the file below.
  const HANDLE holder = CreateFileW(names.Path(held).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string text;
  EXPECT_EQ(testsupport::RunProgram(nrfilter + quoted(input) + quoted(held) + L"64x48", text), 1) << text;
  CloseHandle(holder);
  EXPECT_NE(text.find("cannot write '" + ShownName(names.Path(held)) + "'"), std::string::npos) << text;
  EXPECT_EQ(names.Bytes(held), "held");
  // Equal to the clip only because the case that wrote it ran with --disabled.
  EXPECT_EQ(names.Bytes(output), clip);
  EXPECT_EQ(names.Bytes(partial), clip);
  for (const std::wstring& name : {input, output}) EXPECT_EQ(names.TwinBytes(name), "twin");
  // Nothing in this test writes that text to a file: it is what is expected for a name that no run
  // may have created.
  EXPECT_EQ(names.Bytes(L"n.yuv"), "missing");
  EXPECT_EQ(names.Bytes(alias), "alias");
  EXPECT_EQ(names.Bytes(aliased), "missing");
  EXPECT_EQ(names.Bytes(L"kept.yuv"), "kept");
  // The refused run must not have cleared the read-only attribute on its way either.
  EXPECT_EQ(GetFileAttributesW(names.Path(L"kept.yuv").c_str()) & FILE_ATTRIBUTE_READONLY, DWORD{FILE_ATTRIBUTE_READONLY});
}

}  // namespace
