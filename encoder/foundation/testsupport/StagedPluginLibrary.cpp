/*
 * Loads a staged plug-in DLL for tests and checks what it reports and creates. The constructor
 * points the DLL lookup at the staged folder, opens the library and queries one created object for
 * both its library and plug-in faces, which the later checks use. ExpectRows takes those faces as
 * plain pointers, initialises the plug-in with the broker's root factory and then walks its
 * component table. The destructor drops the faces before it calls the DLL's shutdown entry.
 */
#include "StagedPluginLibrary.h"

#include <gtest/gtest.h>

#include <cstring>

#include "StagedBroker.h"
#include "TestStage.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/Buffer.h"
#include "interfaces/PropertyList.h"

namespace testsupport {

StagedPluginLibrary::StagedPluginLibrary(const char* prefix, int major, int minor) {
  // The broker and the DT_Plugins path must be in place before Open, which looks the name up under
  // DT_Plugins.
  UseStagedBroker();
  GetDllAccessPath().SetPath("DT_Plugins", StagedFolder("Plugins").c_str());
  char name[MAX_PATH];
  std::size_t length = sizeof(name);
  DllLoader::CreateName(prefix, name, length, major, minor);
  // The checks here are EXPECTs because gtest's ASSERT macros return from the function and cannot
  // be used in a constructor.
  EXPECT_EQ(loader_.Open(name, DT_Plugins), DllLoader::kNoError) << name;
  InterfacePtr<IUnknown> object;
  EXPECT_EQ(CreateInstance(object.Receive()), S_OK) << name;
  EXPECT_EQ(library_.QueryFrom(object.Get()), S_OK) << name;
  EXPECT_EQ(plugin_.QueryFrom(object.Get()), S_OK) << name;
}

StagedPluginLibrary::~StagedPluginLibrary() {
  // Both references go before shutdown runs, since the objects' code lives in the DLL.
  library_.Release();
  plugin_.Release();
  if (const auto shutdown = reinterpret_cast<KSOShutdownProc>(loader_.GetSymbol(kKSOShutdown))) shutdown();
}

HRESULT StagedPluginLibrary::CreateInstance(IUnknown** out) {
  const auto create = reinterpret_cast<KSOCreateInstanceProc>(loader_.GetSymbol(kKSOCreateInstance));
  // A missing export gives E_FAIL, so the constructor's S_OK check reports it.
  return create ? create(out) : E_FAIL;
}

void StagedPluginLibrary::ExpectPluginInfo(const char* description, const char* libraryName) const {
  ASSERT_TRUE(library_.IsSet() && plugin_.IsSet());
  BOOL loadMultiple = FALSE;
  const char* described = nullptr;
  const char* notice = nullptr;
  const char* moreInfo = nullptr;
  ULONG version = 0;
  ASSERT_EQ(plugin_->GetPluginInfo(&loadMultiple, &described, &notice, &moreInfo, &version), S_OK);
  EXPECT_TRUE(loadMultiple);
  EXPECT_STREQ(described, description);
  EXPECT_NE(notice, nullptr);
  // The text must be empty but present: a null pointer fails this comparison.
  EXPECT_STREQ(moreInfo, "");
  EXPECT_EQ(version, 1u);
  EXPECT_STREQ(library_->GetLibraryName(), libraryName);
}

void ExpectRows(IComponentLibrary* library, IKSOPlugin* plugin, const std::vector<ExpectedRow>& rows) {
  ASSERT_TRUE(library && plugin);
  IKSOObjectFactory* broker = nullptr;
  ASSERT_EQ(ObjectBrokerClient::Instance().GetRootFactory(&broker), S_OK);
  ASSERT_EQ(plugin->InitPlugin(broker), S_OK);
  broker->Release();
  // Equal counts make the loop cover the whole table, so a missing or an extra component fails
  // here.
  ASSERT_EQ(library->GetComponentCount(), static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    InterfacePtr<IKSOPropertyList> description;
    ASSERT_EQ(library->DescribeComponent(i, description.Receive()), S_OK) << i;
    InterfacePtr<IKSOBuffer> classId;
    ASSERT_EQ(description->GetPropertyBuffer("ComponentCLSID", classId.Receive()), S_OK);
    EXPECT_EQ(std::memcmp(classId->GetBuffer(), &rows[i].classId, sizeof(GUID)), 0) << i;
    InterfacePtr<IKSOBuffer> element;
    // The result is kept, not asserted, because a row with a null element expects no name.
    const HRESULT named = description->GetPropertyCString("ComponentName", element.Receive());
    if (rows[i].element) {
      ASSERT_EQ(named, S_OK) << i;
      EXPECT_STREQ(reinterpret_cast<const char*>(element->GetBuffer()), rows[i].element);
    } else {
      EXPECT_FALSE(SUCCEEDED(named) && element.IsSet()) << i;
    }
    InterfacePtr<IUnknown> created;
    ASSERT_EQ(library->CreateComponent(&rows[i].classId, created.Receive(), nullptr), S_OK) << i;
    EXPECT_TRUE(created.IsSet());
  }
}

}  // namespace testsupport
