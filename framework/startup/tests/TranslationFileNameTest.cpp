/*
 * Checks how MakeTranslationFileName derives its result: the first lower-case ".xml" becomes
 * ".trn" wherever it stands, even inside a folder name, and a name without one fails.
 */
#include "startup/TranslationFileName.h"

#include <gtest/gtest.h>

namespace {

TEST(TranslationFileNameTest, ReplacesTheFirstExactXmlOnly) {
  struct Case {
    const char* file;
    HRESULT result;
    const char* name;
  };
  const Case cases[] = {
      {"demo.xml", S_OK, "demo.trn"},
      {"C:\\a.xml.d\\demo.xml", S_OK, "C:\\a.trn.d\\demo.xml"},
      {"demo.xmlx", S_OK, "demo.trnx"},
      {"demo.XML", E_FAIL, ""},
      {"demo.lay", E_FAIL, ""},
      {"", E_FAIL, ""},
  };
  for (const Case& c : cases) {
    // Starts with old text to show that a failure empties it.
    ShortString name("stale");
    EXPECT_EQ(MakeTranslationFileName(c.file, name), c.result) << c.file;
    EXPECT_STREQ(name.c_str(), c.name) << c.file;
  }
}

}  // namespace
