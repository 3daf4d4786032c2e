/*
 * Builds the codec table from a scratch folder of renamed DLL copies and a registry branch of
 * made-up video codecs, then compares its audio and video slots with what those sources should
 * yield. The table is shared state built from whatever the folder and registry hold when
 * GetCodecTable runs, so a test places its files and entries first and asks for the table last.
 * The fixture frees the table on both sides of a test, which keeps one test's codecs out of the
 * next. A separate test pins the packing of four-character codes into integers.
 */
#include "media/CodecTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MediaFileSupport.h"
#include "TestStage.h"
#include "media/AudioCodecManager.h"
#include "media/DllAccess.h"
#include "media/EditorRegistryKey.h"
#include "media/FourCC.h"

namespace editor {
namespace {

constexpr char kVideoCodecsKey[] = "Software\\Morvane\\TaviKestrin\\6.0\\Preferences\\Video Codecs";

// A Codecs folder of copies of the staged codec DLLs under given names; the
// table is rebuilt from it and the staged folder restored afterwards.
class CodecFolder : public ::testing::Test {
 protected:
  // Registry codecs are deleted here as well as in TearDown, because a run that ended early may
  // have left entries that would take up video slots.
  void SetUp() override {
    FreeCodecTable();
    folder_ = testsupport::FixturePath("codecs-test\\");
    CreateDirectoryA(folder_.c_str(), nullptr);
    GetDllAccessPath().SetPathForType(kCodecsDllType, folder_.c_str());
    DeleteRegistryCodecs();
  }
  void TearDown() override {
    // Windows refuses to delete a DLL that is still loaded, so the table is released before the
    // copies are deleted.
    FreeCodecTable();
    DeleteRegistryCodecs();
    for (const std::string& name : copies_) DeleteFileA((folder_ + name).c_str());
    // Removes only an empty folder, so it has to follow the deletion of the copies.
    RemoveDirectoryA(folder_.c_str());
    GetDllAccessPath().SetPathForType(kCodecsDllType, testsupport::StagedFolder("Codecs").c_str());
  }

  void Copy(const char* staged, const char* name) {
    // FALSE lets the copy overwrite a file of the same name. A failed assertion returns from this
    // helper alone: the name is not recorded for deletion and the test body carries on.
    ASSERT_TRUE(CopyFileA((testsupport::StagedFolder("Codecs") + staged).c_str(), (folder_ + name).c_str(), FALSE))
        << name;
    copies_.push_back(name);
  }
  void CopyVideoCodecs() {
    for (const char* name : {"TV103260.dll", "TV203260.dll", "TV303260.dll"}) Copy(name, name);
  }

  // A key is deleted by name through its parent, so the Preferences key is the one opened. If it
  // does not open, nothing is deleted and no failure is reported.
  static void DeleteRegistryCodecs() {
    CRegistryKey preferences;
    preferences.SetRoot(HKEY_CLASSES_ROOT);
    preferences.SetPath("Software\\Morvane\\TaviKestrin\\6.0\\Preferences");
    preferences.SetAccess(KEY_READ | KEY_WRITE);
    if (SUCCEEDED(preferences.Open())) preferences.DeleteKey("Video Codecs");
  }
  static void SetRegistryValue(const std::string& codec, const char* name, const std::string& value) {
    const std::string path = std::string(kVideoCodecsKey) + "\\" + codec + "\\" + name;
    // RegSetValueA writes the default value of the key at the path and creates that key if needed.
    // Each setting is therefore a subkey of the codec's key holding its text, not a named value.
    ASSERT_EQ(RegSetValueA(HKEY_CLASSES_ROOT, path.c_str(), REG_SZ, value.c_str(), static_cast<DWORD>(value.size())),
              ERROR_SUCCESS);
  }
  // The moduli 8 and 2 differ from the built-in codecs' 16 and 4, so a slot filled from here can
  // be told apart. Without staticEncoding the setting is left out altogether rather than written
  // as "0".
  static void AddRegistryCodec(const std::string& codec, bool staticEncoding, const std::string& description = "d") {
    SetRegistryValue(codec, "DLLName", "TV303260.dll");
    SetRegistryValue(codec, "WidthModulus", "8");
    SetRegistryValue(codec, "HeightModulus", "2");
    SetRegistryValue(codec, "SupportsTressel", "1");
    SetRegistryValue(codec, "DoCaptureFrameProcessing", "0");
    SetRegistryValue(codec, "SupportsOutputPreview", "1");
    SetRegistryValue(codec, "RequiredCaptureFormat", "I420");
    if (staticEncoding) SetRegistryValue(codec, "SupportsStaticEncoding", "1");
    SetRegistryValue(codec, "Description", description);
  }

  // Must end in a backslash, since file names are appended to it directly.
  std::string folder_;
  std::vector<std::string> copies_;
};

// The failed build leaves nothing behind, so the free that follows reports that no table was
// built.
TEST_F(CodecFolder, WithoutAnAudioCodecTheTableFails) {
  CopyVideoCodecs();
  CodecTable table = {};
  EXPECT_EQ(GetCodecTable(&table), kCodecTableNoAudio);
  EXPECT_EQ(FreeCodecTable(), kCodecTableNotBuilt);
}

TEST_F(CodecFolder, TheScanKeepsOneCodecPerKeyAndDropsHelpersShortNamesAndOtherDlls) {
  // The file system folds case, so two names of one key differ past it.
  Copy("tvau3260.dll", "abcd3260.dll");
  Copy("tvau3260.dll", "ABCD9999.dll");
  Copy("tvau3260.dll", "sipr32.dll");
  Copy("tvau3260.dll", "28_83260.dll");
  Copy("tahl3260.dll", "tahl3260.dll");  // the audio entries, but a helper
  CopyVideoCodecs();                       // no audio entries
  AudioCodecManager manager;
  // Of the eight files only the keys "abcd" and "28_8" remain.
  EXPECT_EQ(manager.CodecCount(), 2u);
  ASSERT_EQ(manager.Load(kAllFlavorKinds), S_OK);
  // Three of each codec's four flavors have kinds the mask keeps.
  EXPECT_EQ(manager.Count(), 6u);
  AudioCodecManager voices;
  // Both codecs are copies of one DLL, so the four entries are two flavors from each.
  ASSERT_EQ(voices.Load(2), S_OK);
  EXPECT_EQ(voices.Count(), 4u);

  CodecTable table = {};
  ASSERT_EQ(GetCodecTable(&table), 0);
  ASSERT_EQ(table.audioCount, 6u);
  std::vector<std::string> ids;
  for (std::uint32_t i = 0; i < table.audioCount; ++i) {
    const std::string id = FourCCText(table.audioIds[i].id);
    ids.push_back(id);
    SCOPED_TRACE(id);
    EXPECT_EQ(table.audioHandles[i], i);
    // The same DLL gives 64000 for its first flavor under "abcd", so this rate follows from the
    // codec's key.
    if (id == "28_8") {
      EXPECT_EQ(table.audioBitRates[i], 15200u);
    }
  }
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "abcd"), 3);
  EXPECT_EQ(std::count(ids.begin(), ids.end(), "28_8"), 3);
  // Either codec may come first in the folder scan. Each one's three entries are adjacent, so
  // "abcd" starts at 0 or 3.
  const std::uint32_t first = ids[0] == "abcd" ? 0 : 3;
  EXPECT_EQ(table.audioIds[first].flavor, 0u);
  EXPECT_STREQ(table.audioNames[first], "Music 64 kbps");
  EXPECT_STREQ(table.audioDescriptions[first], "Stereo music at 22 kHz");
  EXPECT_EQ(table.audioBitRates[first], 64000u);
  EXPECT_EQ(table.audioProperty19[first], 1u);
  EXPECT_EQ(table.audioFormats[first].sampleRate, 22050u);
  EXPECT_EQ(table.audioFormats[first].bitsPerSample, 16u);
  EXPECT_EQ(table.audioFormats[first].channels, 2u);
  EXPECT_EQ(table.audioIds[first + 2].flavor, 2u);
}

TEST_F(CodecFolder, BuiltInVideoCodecsFillFourSlotsAndTheRegistryTheRestUpToTwenty) {
  Copy("tvau3260.dll", "tvau3260.dll");
  CopyVideoCodecs();
  AddRegistryCodec("RC00", false);  // without "SupportsStaticEncoding": not counted
  // These 29 codecs and "ab" compete for the 16 slots left after the four built-in ones. Only RC01
  // gets a description long enough to be cut.
  for (int i = 1; i < 30; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "RC%02d", i);
    AddRegistryCodec(name, true, i == 1 ? std::string(400, 'x') : "codec");
  }
  AddRegistryCodec("ab", true);  // a short name never read past its end

  CodecTable table = {};
  ASSERT_EQ(GetCodecTable(&table), 0);
  ASSERT_EQ(table.videoCount, kMaxVideoCodecs);
  struct Slot {
    const char* code;
    std::uint32_t flavor;
    const char* name;
    std::uint32_t modulus;
    std::uint32_t tressel;
  };
  // No module registers the built-ins' strings: multi-flavor names and
  // descriptions load empty.
  const Slot builtIns[] = {{"TV10", 0, "TaviVideo 1.0", 16, 0},
                           {"TV20", 0, "", 4, 1},
                           {"TV20", 1, "", 4, 1},
                           {"TV30", 0, "TaviVideo 3.0", 4, 1}};
  // Three DLLs fill four slots because TV20 appears once for each of its two flavors.
  for (std::uint32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(FourCCText(table.videoIds[i].id), builtIns[i].code);
    EXPECT_EQ(table.videoIds[i].flavor, builtIns[i].flavor);
    EXPECT_STREQ(table.videoNames[i], builtIns[i].name);
    EXPECT_STREQ(table.videoDescriptions[i], "");
    const VideoCodecRecord& r = table.videoRecords[i];
    EXPECT_EQ(r.widthModulus, builtIns[i].modulus);
    EXPECT_EQ(r.heightModulus, builtIns[i].modulus);
    EXPECT_EQ(r.supportsTressel, builtIns[i].tressel);
    // With flags of 0 or 1, a sum of 3 means that all three are set.
    EXPECT_EQ(r.supportsOutputPreview + r.doCaptureFrameProcessing + r.supportsStaticEncoding, 3u);
    EXPECT_EQ(r.requiredCaptureFormat, kCaptureFormatNone);
  }
  std::vector<std::string> registry;
  for (std::uint32_t i = 4; i < table.videoCount; ++i) {
    registry.push_back(FourCCText(table.videoIds[i].id));
    // The name comes from TV303260.dll, which every registry entry gives as its DLLName, and not
    // from the entry's key.
    EXPECT_STREQ(table.videoNames[i], "TaviVideo 3.0");
    EXPECT_EQ(table.videoRecords[i].widthModulus, 8u);
    EXPECT_EQ(table.videoRecords[i].doCaptureFrameProcessing, 0u);
    EXPECT_EQ(table.videoRecords[i].requiredCaptureFormat, MakeFourCC("I420"));
  }
  EXPECT_EQ(std::find(registry.begin(), registry.end(), "RC00"), registry.end());
  const auto rc01 = std::find(registry.begin(), registry.end(), "RC01");
  ASSERT_NE(rc01, registry.end());
  // Adding 4 turns the position in the registry list back into a table slot. The 400 characters
  // written arrive cut to 300.
  EXPECT_EQ(std::string(table.videoDescriptions[4 + (rc01 - registry.begin())]), std::string(300, 'x'));
  EXPECT_EQ(FreeCodecTable(), 0);
}

// 'T', 'V', '1', '0' are 0x54, 0x56, 0x31, 0x30, hence 0x54563130. Missing characters become zero
// bytes, characters past the fourth are ignored, and a null text gives 0.
TEST(FourCC, CodesReadMostSignificantByteFirstAndShortTextsArePadded) {
  EXPECT_EQ(MakeFourCC("TV10"), 0x54563130u);
  EXPECT_STREQ(FourCCText(0x54563130u), "TV10");
  EXPECT_EQ(MakeFourCC("ab"), 0x61620000u);
  EXPECT_EQ(MakeFourCC("TV10x"), 0x54563130u);
  EXPECT_EQ(MakeFourCC(nullptr), 0u);
}

}  // namespace
}  // namespace editor
