// equi3290 reached as the host reaches it: loaded by its built name, its
// library describing its table and creating its classes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "StagedBroker.h"
#include "TestStage.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/Buffer.h"
#include "interfaces/Plugin.h"
#include "interfaces/PropertyList.h"
#include "interfaces/Component.h"
#include "interfaces/ModalDialog.h"
#include "eqcomponents/EditFieldFaces.h"
#include "eqcomponents/Palette.h"
#include "kestrin/FileDialogFaces.h"
#include "kestrin/LayoutDialogFaces.h"

namespace {

class EquiModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    GetDllAccessPath().SetPath("DT_Plugins", testsupport::StagedFolder("Plugins").c_str());
    char name[MAX_PATH];
    std::size_t length = sizeof(name);
    DllLoader::CreateName("equi", name, length, 9, 0);
    ASSERT_EQ(loader_.Open(name, DT_Plugins), DllLoader::kNoError) << name;
    create_ = reinterpret_cast<KSOCreateInstanceProc>(loader_.GetSymbol(kKSOCreateInstance));
    InterfacePtr<IUnknown> object;
    ASSERT_EQ(create_(object.Receive()), S_OK);
    ASSERT_EQ(library_.QueryFrom(object.Get()), S_OK);
    ASSERT_EQ(plugin_.QueryFrom(object.Get()), S_OK);
  }
  void TearDown() override {
    library_.Release();
    plugin_.Release();
    if (loader_.GetSymbol(kKSOShutdown)) reinterpret_cast<KSOShutdownProc>(loader_.GetSymbol(kKSOShutdown))();
  }

  DllLoader loader_;
  KSOCreateInstanceProc create_ = nullptr;
  InterfacePtr<IComponentLibrary> library_;
  InterfacePtr<IKSOPlugin> plugin_;
};

TEST_F(EquiModuleTest, AnswersItsPluginInformationFromOneSharedLibraryObject) {
  BOOL flag = FALSE;
  const char* description = nullptr;
  const char* notice = nullptr;
  const char* moreInfo = nullptr;
  ULONG version = 0;
  ASSERT_EQ(plugin_->GetPluginInfo(&flag, &description, &notice, &moreInfo, &version), S_OK);
  EXPECT_EQ(flag, 1);
  EXPECT_STREQ(description, "Morvane Tools' Controls");
  EXPECT_STREQ(moreInfo, "");
  EXPECT_EQ(version, 1u);
  EXPECT_STREQ(library_->GetLibraryName(), "equicomp");

  InterfacePtr<IUnknown> again;
  ASSERT_EQ(create_(again.Receive()), S_OK);
  InterfacePtr<IUnknown> identity;
  ASSERT_EQ(identity.QueryFrom(library_.Get()), S_OK);
  EXPECT_EQ(again.Get(), identity.Get());
  EXPECT_EQ(create_(nullptr), E_INVALIDARG);
}

TEST_F(EquiModuleTest, DescribesItsRowsInOrderAndCreatesTheirClasses) {
  IKSOObjectFactory* broker = nullptr;
  ASSERT_EQ(ObjectBrokerClient::Instance().GetRootFactory(&broker), S_OK);
  ASSERT_EQ(plugin_->InitPlugin(broker), S_OK);
  broker->Release();
  struct Row {
    GUID classId;
    const char* element;  // null: created by class id only
  };
  const std::vector<Row> rows = {
      {CLSID_ModalHelper, nullptr},          {CLSID_EQEditText, "eqedittext"},
      {CLSID_MaskedEditText, "maskededittext"}, {CLSID_Palette, "palette"},
      {CLSID_OutputFileDialog, nullptr},     {CLSID_InputFileDialog, nullptr},
  };
  ASSERT_EQ(library_->GetComponentCount(), static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    InterfacePtr<IKSOPropertyList> description;
    ASSERT_EQ(library_->DescribeComponent(i, description.Receive()), S_OK) << i;
    InterfacePtr<IKSOBuffer> classId;
    ASSERT_EQ(description->GetPropertyBuffer("ComponentCLSID", classId.Receive()), S_OK);
    EXPECT_EQ(std::memcmp(classId->GetBuffer(), &rows[i].classId, sizeof(GUID)), 0) << i;
    InterfacePtr<IKSOBuffer> element;
    const HRESULT named = description->GetPropertyCString("ComponentName", element.Receive());
    if (rows[i].element) {
      ASSERT_EQ(named, S_OK) << i;
      EXPECT_STREQ(reinterpret_cast<const char*>(element->GetBuffer()), rows[i].element);
    } else {
      EXPECT_FALSE(SUCCEEDED(named) && element.IsSet()) << i;
    }
    InterfacePtr<IUnknown> created;
    ASSERT_EQ(library_->CreateComponent(&rows[i].classId, created.Receive(), nullptr), S_OK) << i;
    EXPECT_TRUE(created.IsSet());
  }
}

TEST_F(EquiModuleTest, TheFileComponentsAnswerTheirCallersFaces) {
  struct Case {
    GUID classId;
    std::vector<const GUID*> faces;
  };
  const Case cases[] = {
      {CLSID_OutputFileDialog, {&IID_IModalDialog, &IID_IFileDialog, &IID_IFileDialogResult, &IID_IOutputFileDialog,
                                &IID_ISiteInit}},
      {CLSID_InputFileDialog, {&IID_IModalDialog, &IID_IFileDialog, &IID_IFileOpenDialog, &IID_IInputFileDialog,
                               &IID_ISiteInit}},
  };
  for (const Case& test : cases) {
    InterfacePtr<IUnknown> created;
    ASSERT_EQ(library_->CreateComponent(&test.classId, created.Receive(), nullptr), S_OK);
    for (const GUID* face : test.faces) {
      InterfacePtr<IUnknown> answered;
      EXPECT_EQ(created->QueryInterface(*face, reinterpret_cast<void**>(answered.Receive())), S_OK);
    }
  }
}

}  // namespace
