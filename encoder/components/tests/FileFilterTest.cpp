// Format lists made into filters, the "All Files" entry and the extension a
// saved name gets.
#include <gtest/gtest.h>

#include <string>

#include "eqcomponents/FileFilter.h"

namespace {

// Each row gives a format list and the result, filter text and index expected from it. A
// pattern-less "All Formats" takes the patterns of the entries beside it and is selected by its
// position from 1, so after Media and Audio the index is 3.
TEST(FileFilterTest, FormatListsBecomeFiltersWithTheirSelectedEntry) {
  struct Case {
    const char* formats;
    HRESULT result;
    const char* filter;
    long index;
  };
  const Case cases[] = {
      {"Audio:*.wav:|All Formats::", S_OK, "Audio%*.wav%All Formats%*.wav%%", 2},
      {"All Formats::", S_OK, "All Files (*.*)%*.*%", 1},
      {"Media:*.kv;*.avi:|Audio:*.wav:|All Formats::", S_OK,
       "Media%*.kv;*.avi%Audio%*.wav%All Formats%*.kv;*.avi;*.wav%%", 3},
      {"Media:*.kv;*.avi:|Text:*.txt:", S_OK, "Media%*.kv;*.avi%Text%*.txt%%", 1},
      {"", S_OK, "", 7},
      // An entry without both colons changes nothing.
      {"Audio:*.wav|All Formats::", E_INVALIDARG, "before", 7},
      {"Audio*.wav", E_INVALIDARG, "before", 7},
  };
  for (const Case& test : cases) {
    // Both outputs start with marker values, so a row expecting "before" or 7 proves that output
    // was left alone; the empty list clears the filter yet keeps the index.
    std::string filter = "before";
    long index = 7;
    EXPECT_EQ(FilterFromFormats(test.formats, &filter, &index), test.result) << test.formats;
    EXPECT_EQ(filter, test.filter) << test.formats;
    EXPECT_EQ(index, test.index) << test.formats;
  }
}

TEST(FileFilterTest, TheDialogGetsNulSeparatedPiecesOrAllFiles) {
  // The explicit length keeps the embedded NULs in the comparison: seven characters become eight,
  // each percent sign a NUL plus one more at the end.
  EXPECT_EQ(FilterForDialog("A%*.a%%"), std::string("A\0*.a\0\0\0", 8));
  EXPECT_EQ(FilterForDialog(""), std::string("All Files\0", 10));
}

TEST(FileFilterTest, TheAllFilesEntryIsCountedByEntriesNotPieces) {
  EXPECT_EQ(AllFilesEntry("All Files (*.*)%*.*%"), 1);
  // "all files" is the third piece but the second entry, and its case is ignored.
  EXPECT_EQ(AllFilesEntry("Audio%*.wav%all files%*.*%%"), 2);
  EXPECT_EQ(AllFilesEntry("Audio%*.wav%Video%*.kv%ALL FILES%*.*%%"), 3);
  EXPECT_EQ(AllFilesEntry("Audio%*.wav%%"), 0);
}

TEST(FileFilterTest, ANameGetsTheFirstExtensionUnlessItCarriesOneOfTheEntry) {
  struct Case {
    const char* filter;
    const char* name;
    const char* appended;
  };
  // An extension outside the entry is kept and added to, giving clip.wav.kv, while a *.* anywhere
  // in the entry means nothing is appended.
  const Case cases[] = {
      {"Media%*.kv;*.avi%%", "C:\\out\\clip", ".kv"},
      {"Media%*.kv;*.avi%%", "C:\\out\\clip.AVI", ""},
      {"Media%*.kv;*.avi%%", "C:\\out\\clip.kv", ""},
      {"Media%*.kv;*.avi%%", "C:\\out\\clip.wav", ".kv"},
      {"Media%*.kv;*.avi%%", "C:\\my.folder\\clip", ".kv"},
      {"All Files (*.*)%*.*%", "C:\\out\\clip", ""},
      {"Media%*.kv;*.*%%", "C:\\out\\clip", ""},
      {"", "clip", ""},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(ExtensionToAppend(test.filter, test.name), test.appended) << test.filter << " " << test.name;
  }
}

}  // namespace
