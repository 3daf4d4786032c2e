// The loader against truncated, corrupted and random documents. The number of
// documents comes from OSTREL_XML_FUZZ_ITERATIONS (3000 by default), the
// random sequence from a fixed seed.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "TemporaryFolder.h"
#include "foundation/XmlDocument.h"

namespace {

// The second text brings in comments, CDATA, a processing instruction, references and a character
// outside the single-byte set. The test and Mutate pick with `% 2`, so a third entry would need
// both changed.
const char* const kSeeds[] = {
    "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n"
    "<preferences version=\"0.5\">\r\n"
    "  <paths a=\"1\"\r\n"
    "    b=\"2\"/>\r\n"
    "</preferences>\r\n",
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<log cache=\"1000\" name=\"caf\xC3\xA9 &amp; &quot;x&quot;\">\n"
    "  <!-- areas -->\n"
    "  <area code='9'>Encoder &lt;UI&gt; &#233;</area>\n"
    "  <raw><![CDATA[a < b]]></raw>\n"
    "  <?target data?>\n"
    "  <deep><er><est x=\"\xE2\x82\xAC\"/></er></deep>\n"
    "</log>\n",
};

// The peak never falls during a process's life, so the difference of two calls shows how far the
// high-water mark rose between them.
size_t PeakMemory() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

std::string Mutate(std::mt19937& random, const std::string& seed) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text = seed;
  switch (random() % 5) {
    case 0:  // truncated
      // The added 1 lets the full length be drawn too, which leaves the seed unchanged; a draw of
      // 0 gives an empty text.
      text.resize(random() % (text.size() + 1));
      break;
    case 1:  // a few bytes replaced
      for (int n = 1 + random() % 4; n > 0; --n) text[random() % text.size()] = static_cast<char>(byte(random));
      break;
    case 2:  // markup characters dropped in
      // The 14 is the number of characters in the literal and has to follow any change to it.
      for (int n = 1 + random() % 3; n > 0; --n) text.insert(random() % text.size(), 1, "<>&\"'/=!?[]-;#"[random() % 14]);
      break;
    case 3:  // two documents spliced
      // A prefix of one seed runs straight into a whole seed, so a second declaration or root can
      // turn up in the middle.
      text = seed.substr(0, random() % seed.size()) + kSeeds[random() % 2];
      break;
    default:  // random bytes
      text.resize(random() % 200);
      for (char& c : text) c = static_cast<char>(byte(random));
  }
  return text;
}

// A failed ASSERT leaves only the current call, and the callers above it carry on. The test
// therefore asks HasFailure afterwards.
void ExpectSameTree(const XmlNode& expected, const XmlNode& actual) {
  ASSERT_EQ(actual.GetName(), expected.GetName());
  ASSERT_EQ(actual.GetAttributeCount(), expected.GetAttributeCount());
  for (size_t i = 0; i < expected.GetAttributeCount(); ++i) {
    EXPECT_EQ(actual.GetAttribute(i).GetName(), expected.GetAttribute(i).GetName());
    EXPECT_EQ(actual.GetAttribute(i).GetText(), expected.GetAttribute(i).GetText());
  }
  ASSERT_EQ(actual.GetChildCount(), expected.GetChildCount());
  // The writer drops the text of an element that has children, so only childless elements can be
  // compared by text.
  if (expected.GetChildCount() == 0) {
    EXPECT_EQ(actual.GetText(), expected.GetText());
  }
  for (size_t i = 0; i < expected.GetChildCount(); ++i) ExpectSameTree(expected.GetChild(i), actual.GetChild(i));
}

// No XML name may contain a question mark, so one found here replaced a character outside the
// single-byte set. Such a tree loads but can't be written, and the test passes over it; in values
// the mark does no harm.
bool HasPlainNames(const XmlNode& node) {
  if (node.GetName().find('?') != std::string::npos) return false;
  for (size_t i = 0; i < node.GetAttributeCount(); ++i) {
    if (node.GetAttribute(i).GetName().find('?') != std::string::npos) return false;
  }
  for (size_t i = 0; i < node.GetChildCount(); ++i) {
    if (!HasPlainNames(node.GetChild(i))) return false;
  }
  return true;
}

}  // namespace

TEST(XmlFuzzTest, BrokenDocumentsFailCleanlyAndLoadedOnesWriteBack) {
  const char* setting = std::getenv("OSTREL_XML_FUZZ_ITERATIONS");
  const int iterations = setting ? std::atoi(setting) : 3000;
  std::mt19937 random(20261212);
  testsupport::TemporaryFolder folder;
  const std::string path = folder.File("fuzz.xml");
  const size_t peakBefore = PeakMemory();
  int failed = 0;
  for (int i = 0; i < iterations; ++i) {
    const std::string text = Mutate(random, kSeeds[random() % 2]);
    XmlDocument document;
    if (document.Parse(text.data(), text.size()) != S_OK) {
      ++failed;
      ASSERT_FALSE(document.GetErrorText().empty()) << i;
      ASSERT_GE(document.GetErrorLine(), 1u) << i;
      continue;
    }
    ASSERT_FALSE(document.GetRoot().GetName().empty()) << i;
    if (!HasPlainNames(document.GetRoot())) continue;
    // Written as UTF-8 because a mutated name may hold a character that US-ASCII can't.
    ASSERT_EQ(document.WriteFile(path.c_str(), true), S_OK) << i;
    XmlDocument back;
    ASSERT_EQ(back.LoadFile(path.c_str()), S_OK) << i << ": " << back.GetErrorText() << "\n" << text;
    ExpectSameTree(document.GetRoot(), back.GetRoot());
    if (HasFailure()) FAIL() << i << ": " << text;
  }
  // Guards the mix of documents: with 3000 runs, more than 750 must fail and at least one must
  // load. A setting that atoi reads as 0 fails here, since 0 is not greater than 0.
  EXPECT_GT(failed, iterations / 4);
  EXPECT_LT(failed, iterations);

  // Entities that expand to gigabytes are stopped by the parser's limits.
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY l0 \"lol\">";
  // Each level names the one below ten times, so `&l9;` stands for 10^9 copies of "lol", about 3
  // GB from a text of well under a kilobyte.
  for (int level = 1; level < 10; ++level) {
    laughs += "<!ENTITY l" + std::to_string(level) + " \"";
    for (int n = 0; n < 10; ++n) laughs += "&l" + std::to_string(level - 1) + ";";
    laughs += "\">";
  }
  laughs += "]><l>&l9;</l>";
  XmlDocument bomb;
  EXPECT_EQ(bomb.Parse(laughs.data(), laughs.size()), E_FAIL);
  EXPECT_FALSE(bomb.GetErrorText().empty());
  // The allowance is 64 MiB over the peak taken before the loop, so it covers the random documents
  // as well.
  EXPECT_LT(PeakMemory() - peakBefore, size_t{64} << 20);
}
