// The engine's audience template list over temporary folders and the SDK
// stand-in's audience reader: folders made when missing, the current folder
// when they cannot be, and damaged template files skipped.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

#include "FileBytes.h"
#include "JobPartsFixture.h"
#include "engine/EngineAudienceTemplates.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/SettingsFiles.h"

namespace {

using testsupport::ReadFileBytes;

class EngineAudienceTemplatesTest : public JobPartsTest {
 protected:
  void SaveAudience(const std::string& path, const char* name) {
    auto audience = sdk_.Create<IKVAudience>(CLSID_KVAudience);
    audience->SetString("name", name);
    InterfacePtr<IKestrinSettingsFile> file;
    ASSERT_EQ(file.QueryFrom(audience.Get()), S_OK);
    ASSERT_EQ(file->Save(path.c_str(), nullptr), S_OK);
    made_.push_back(path);
  }
  ~EngineAudienceTemplatesTest() override {
    for (const std::string& path : made_) DeleteFileA(path.c_str());
    for (auto folder = folders_.rbegin(); folder != folders_.rend(); ++folder) RemoveDirectoryA(folder->c_str());
  }
  std::vector<std::string> made_;
  std::vector<std::string> folders_;
};

TEST_F(EngineAudienceTemplatesTest, AMissingFolderIsMadeAndOneThatCannotBeGivesTheCurrentFolder) {
  const std::string missing = Folder() + "audiences";
  folders_.push_back(missing);
  EXPECT_EQ(EngineAudienceTemplates::PrepareAudienceFolder(missing), missing + "\\");
  EXPECT_EQ(GetFileAttributesA(missing.c_str()) & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(LogLines("Audience definition directory does not exist, trying to re-create it."), 1u);
  // Made once, it is simply used.
  EXPECT_EQ(EngineAudienceTemplates::PrepareAudienceFolder(missing + "\\"), missing + "\\");
  EXPECT_EQ(LogLines("Audience definition directory does not exist, trying to re-create it."), 1u);

  EXPECT_EQ(EngineAudienceTemplates::PrepareAudienceFolder(Folder() + "no\\such\\folder"), ".\\");
  EXPECT_EQ(LogLines("Could not create audience definition diectory, defaulting to current directory."), 1u);
}

TEST_F(EngineAudienceTemplatesTest, ADamagedTemplateFileHidesNoOtherTemplate) {
  const std::string folder = Folder() + "defaults\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  folders_.push_back(folder);
  SaveAudience(folder + "a.ctad", "Modem");
  SaveAudience(folder + "c.ctad", "Broadband");
  const std::string damaged = folder + "b.ctad";
  FILE* out = std::fopen(damaged.c_str(), "wb");
  std::fputs("not an audience", out);
  std::fclose(out);
  made_.push_back(damaged);

  EngineAudienceTemplates templates(sdk_.Factory(), Folder() + "user", folder);
  folders_.insert(folders_.begin(), Folder() + "user");
  EXPECT_EQ(templates.LoadAudienceTemplates(), 1);
  ASSERT_EQ(templates.Templates().size(), 2u);
  InterfacePtr<ITypedPropertyBag> second;
  ASSERT_EQ(second.QueryFrom(templates.Templates()[1].Get()), S_OK);
  const char* name = nullptr;
  second->GetString("name", &name);
  EXPECT_STREQ(name, "Broadband");
  EXPECT_EQ(LogLines("Could not read audience template 1 of " + folder), 1u);
  // Loaded again, the list is the folder's, not twice over.
  templates.LoadAudienceTemplates();
  EXPECT_EQ(templates.Templates().size(), 2u);
}

// The staged installation's default templates read through the engine's
// own list, each still in the form the SDK writes (a template saved again
// gives the same bytes), so the stand-in and the files never drift apart.
TEST_F(EngineAudienceTemplatesTest, TheStagedDefaultTemplatesLoadAsTheSdkWritesThem) {
  EngineAudienceTemplates templates(sdk_.Factory(), Folder() + "user", ".\\backup\\audiences\\");
  folders_.insert(folders_.begin(), Folder() + "user");
  ASSERT_EQ(templates.LoadAudienceTemplates(), 1);
  const char* const expected[] = {"Broadband VBR", "Broadband", "Dial-up"};
  ASSERT_EQ(templates.Templates().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i]);
    InterfacePtr<IKVAudience> audience;
    ASSERT_EQ(audience.QueryFrom(templates.Templates()[i].Get()), S_OK);
    const char* name = nullptr;
    ASSERT_EQ(audience->GetString("name", &name), S_OK);
    EXPECT_STREQ(name, expected[i]);
    EXPECT_EQ(audience->GetStreamCount(), 5u);  // video, and audio for voice and music with and without video

    const std::string staged = templates.DefaultFolder() + expected[i] + ".ctad";
    const std::string again = Folder() + "again.ctad";
    made_.push_back(again);
    InterfacePtr<IKestrinSettingsFile> file;
    ASSERT_EQ(file.QueryFrom(audience.Get()), S_OK);
    ASSERT_EQ(file->Save(again.c_str(), nullptr), S_OK);
    EXPECT_FALSE(ReadFileBytes(staged).empty()) << staged;
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(staged));
  }
  // The user's folder starts with the same templates.
  EXPECT_EQ(ReadFileBytes(EngineAudienceTemplates::PrepareAudienceFolder(".\\audiences\\") + "Dial-up.ctad"),
            ReadFileBytes(templates.DefaultFolder() + "Dial-up.ctad"));
}

}  // namespace
