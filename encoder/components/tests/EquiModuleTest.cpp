// equi3290 reached as the host reaches it: loaded by its built name, its
// library describing its table and creating its classes.
#include <gtest/gtest.h>

#include <vector>

#include "StagedPluginLibrary.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Plugin.h"
#include "interfaces/Component.h"
#include "interfaces/ModalDialog.h"
#include "eqcomponents/EditFieldFaces.h"
#include "eqcomponents/Palette.h"
#include "eqcomponents/VideoWindowFaces.h"
#include "kestrin/FileDialogFaces.h"
#include "kestrin/LayoutDialogFaces.h"

namespace {

// Members are initialized in the order they are declared, so staged_ must stay first: the other
// two are read from it. They are plain pointers that the fixture does not release.
class EquiModuleTest : public ::testing::Test {
 protected:
  testsupport::StagedPluginLibrary staged_{"equi", 9, 0};
  IComponentLibrary* library_ = staged_.library();
  IKSOPlugin* plugin_ = staged_.plugin();
};

TEST_F(EquiModuleTest, AnswersItsPluginInformationFromOneSharedLibraryObject) {
  staged_.ExpectPluginInfo("Morvane Tools' Controls", "equicomp");

  InterfacePtr<IUnknown> again;
  ASSERT_EQ(staged_.CreateInstance(again.Receive()), S_OK);
  InterfacePtr<IUnknown> identity;
  // COM promises a stable pointer only for IUnknown, so the library is asked for that face before
  // the addresses are compared. Comparing library_ itself could fail for the same object.
  ASSERT_EQ(identity.QueryFrom(library_), S_OK);
  EXPECT_EQ(again.Get(), identity.Get());
  EXPECT_EQ(staged_.CreateInstance(nullptr), E_INVALIDARG);
}

TEST_F(EquiModuleTest, DescribesItsRowsInOrderAndCreatesTheirClasses) {
  // The position of a row counts, so a class added to the module's table belongs at the same place
  // here. The rows with nullptr expect a class without a name.
  testsupport::ExpectRows(library_, plugin_,
                          {{CLSID_VideoWindow, "videowindow"},
                           {CLSID_ModalHelper, nullptr},
                           {CLSID_EQEditText, "eqedittext"},
                           {CLSID_MaskedEditText, "maskededittext"},
                           {CLSID_Palette, "palette"},
                           {CLSID_OutputFileDialog, nullptr},
                           {CLSID_InputFileDialog, nullptr}});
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
    // One object per row has to answer all the faces listed. Each answered pointer is released at
    // the end of its round, while created keeps the object alive.
    ASSERT_EQ(library_->CreateComponent(&test.classId, created.Receive(), nullptr), S_OK);
    for (const GUID* face : test.faces) {
      InterfacePtr<IUnknown> answered;
      EXPECT_EQ(created->QueryInterface(*face, reinterpret_cast<void**>(answered.Receive())), S_OK);
    }
  }
}

}  // namespace
