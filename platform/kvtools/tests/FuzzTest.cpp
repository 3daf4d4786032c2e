/*
 * Feeds damaged media files and random merge texts to the DLL's edit object and accepts two
 * outcomes: a call fails, or the file it wrote can be read back. Each round builds its input from
 * a generated clip or a small alphabet, runs the edit and passes the result of Write to one shared
 * check. The generators have fixed seeds, so a failing round, named by its trace, comes back with
 * the same input on the next run.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "ToolsFixture.h"

namespace kvtools {
namespace {

// Rounds per kind; KVTOOLS_FUZZ_ITERATIONS sets more for a long run.
int Rounds() {
  const char* text = std::getenv("KVTOOLS_FUZZ_ITERATIONS");
  // Text that does not start with a number counts as 0, and then no rounds run.
  return text ? std::atoi(text) : 40;
}

class FuzzTest : public ToolsTest {
 protected:
  // The edit fails, or what it wrote is a file the dump accepts.
  void ExpectFailureOrReadable(HRESULT result, const std::string& target) {
    // A failure is a valid answer to bad input, so only a reported success has its file checked.
    if (FAILED(result)) return;
    const FileSummary written = Summarize(target);
    EXPECT_TRUE(written.readable) << written.error;
  }
};

TEST_F(FuzzTest, MutatedFilesThroughCutAndAppendFailOrWriteAReadableFile) {
  const std::string clean = testsupport::FixturePath("kvtools_fuzz_clean.kv"),
                    mutated = testsupport::FixturePath("kvtools_fuzz.kv"),
                    target = testsupport::FixturePath("kvtools_fuzz_out.kv");
  MakeClip(clean, 2000);
  const std::vector<std::uint8_t> original = Bytes(clean);
  std::mt19937 random(4646);
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::uint8_t> bytes = original;
    const int changes = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < changes; ++i) {
      // Half the changes hit the headers, where a damaged size or count does most harm.
      const std::size_t at = (random() % 2 ? random() % 300 : random()) % bytes.size();
      bytes[at] = static_cast<std::uint8_t>(random());
    }
    // One round in four also cuts the file short, to anything from empty to one byte less than
    // full.
    if (random() % 4 == 0) bytes.resize(random() % bytes.size());
    WriteText(mutated, std::string(bytes.begin(), bytes.end()));
    // Without this, a success that wrote nothing could pass on the file of an earlier round.
    DeleteFileA(target.c_str());
    {
      // The inner block ends this file's life before the target is deleted and written again
      // below.
      EditedFile file;
      if (SUCCEEDED(Open(mutated, file))) {
        file.properties->SetSelectionStart(500);
        file.properties->SetSelectionEnd(1500);
        ExpectFailureOrReadable(file.file->Write(target.c_str()), target);
      }
    }
    DeleteFileA(target.c_str());
    EditedFile file;
    ASSERT_EQ(Open(clean, file), S_OK);
    // The result is ignored on purpose of the check: Write must cope whether the append was taken
    // or refused.
    file.file->Append(mutated.c_str());
    ExpectFailureOrReadable(file.file->Write(target.c_str()), target);
  }
  // The clean clip was only ever an input, so no round may have changed a byte of it.
  EXPECT_EQ(Bytes(clean), original);
}

TEST_F(FuzzTest, RandomMergeTextsFailOrWriteAReadableFile) {
  const std::string source = testsupport::FixturePath("kvtools_fuzz_merge.kv"),
                    text = testsupport::FixturePath("kvtools_fuzz.txt"),
                    target = testsupport::FixturePath("kvtools_fuzz_merged.kv");
  MakeClip(source, 1000);
  std::mt19937 random(4647);
  const char alphabet[] = "0123456789\t\r\n ab-";
  const int rounds = Rounds();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    std::string content;
    const int length = static_cast<int>(random() % 200);
    // The - 1 keeps the string's closing zero byte out of the choice.
    for (int i = 0; i < length; ++i) content += alphabet[random() % (sizeof alphabet - 1)];
    WriteText(text, content);
    DeleteFileA(target.c_str());
    EditedFile file;
    ASSERT_EQ(Open(source, file), S_OK);
    if (round % 2) {
      file.file->MergeImageMap(text.c_str());
    } else {
      file.file->MergeEvents(text.c_str());
    }
    const HRESULT result = file.file->Write(target.c_str());
    // The source clip is sound here, so the only failure allowed is the one that blames the text.
    EXPECT_TRUE(SUCCEEDED(result) || result == KV_E_BAD_MERGE_TEXT) << std::hex << result;
    ExpectFailureOrReadable(result, target);
  }
}

}  // namespace
}  // namespace kvtools
