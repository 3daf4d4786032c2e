// Damaged job files opened through the product: cut, flipped bytes, keys
// lost ("Status", "pluginType" renamed away). Each either opens whole or
// fails without adding a job, and nothing crashes. Fixed seed, bounded;
// KESTRIN_JOBFILE_FUZZ_ITERATIONS sets a longer run.
#include <cstdlib>
#include <random>

#include "FileBytes.h"
#include "JobListFixture.h"

namespace {

using JobFileFuzz = JobListTest;
using testsupport::ReadFileBytes;

// Renames one occurrence of `key` (same length, last letter changed), so
// the setting it named is missing.
void LoseKey(std::string& bytes, const std::string& key, std::mt19937& random) {
  std::vector<size_t> places;
  for (size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1)) places.push_back(at);
  if (places.empty()) return;
  const size_t at = places[std::uniform_int_distribution<size_t>(0, places.size() - 1)(random)];
  bytes[at + key.size() - 1] ^= 0x20;
}

TEST_F(JobFileFuzz, DamagedJobFilesOpenWholeOrAddNothing) {
  WriteTextFile("talk.avi", "media");
  WriteJobFile("valid.ctjf", "valid", folder_ + "talk.avi",
               {"qm-prefilter-deinterlace", "acme-sharpen", "qm-prefilter-blacklevel"});
  const std::string valid = ReadFileBytes(folder_ + "valid.ctjf");
  ASSERT_FALSE(valid.empty());
  const char* env = std::getenv("KESTRIN_JOBFILE_FUZZ_ITERATIONS");
  const int iterations = env ? std::atoi(env) : 1000;
  std::mt19937 random(20261213);
  int opened = 0;
  for (int i = 0; i < iterations; ++i) {
    std::string bytes = valid;
    switch (i % 4) {
      case 0:
        bytes.resize(std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random));
        break;
      case 1:
        for (int flips = 1 + i % 8; flips > 0; --flips) {
          bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] ^=
              static_cast<char>(1 << (random() % 8));
        }
        break;
      case 2:
        LoseKey(bytes, "Status", random);
        break;
      default:
        LoseKey(bytes, "pluginType", random);
        break;
    }
    WriteTextFile("damaged.ctjf", bytes);
    boxAnswer_ = random() % 2 ? IDYES : IDNO;
    const LONG before = product_->JobCount();
    LONG index = -1;
    const HRESULT hr = product_->OpenJobFile("damaged.ctjf", &index, i % 2, nullptr);
    if (SUCCEEDED(hr)) {
      ++opened;
      ASSERT_EQ(product_->JobCount(), before + 1) << i;
      ASSERT_TRUE(product_->Job(index)->sdkJob.IsSet());
      ASSERT_EQ(product_->RemoveJobs(1, &index, 0, 0), S_OK);
    }
    ASSERT_EQ(product_->JobCount(), before) << i;
  }
  // The mutations that only lose a key leave files that still open.
  EXPECT_GT(opened, 0);
}

}  // namespace
