// ostx3201 loaded from the staged Plugins folder as the host loads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "StagedBroker.h"
#include "StagedPluginDll.h"
#include "TestStage.h"
#include "TestText.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "interfaces/ExtendedClasses.h"
#include "interfaces/GridClasses.h"
#include "interfaces/Plugin.h"
#include "interfaces/PropertyList.h"

namespace {


// One described component cut down to class id and name, so that the library's whole table can be
// compared as a vector in a single check. A component described without a name keeps an empty one.
struct Row {
  CLSID classId;
  std::string name;
  bool operator==(const Row& other) const { return IsEqualCLSID(classId, other.classId) && name == other.name; }
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Row. A
// failed comparison then shows the first field of the class id in hex and the name, not raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << std::hex << row.classId.Data1 << " \"" << row.name << "\""; }

// Runs one library object from creation through its plugin and component-library interfaces to
// shutdown. The order matters: InitPlugin comes before the queries, and Shutdown comes last, after
// the references are given back.
TEST(ExtendedLibraryModule, DescribesItsRowsAndCachesOneLibrary) {
  testsupport::UseStagedBroker();
  testsupport::StagedPluginDll dll{"ostx", 0, 1};
  ASSERT_TRUE(dll.IsLoaded());
  InterfacePtr<IUnknown> first;
  InterfacePtr<IUnknown> second;
  ASSERT_EQ(dll.CreateInstance(first.Receive()), S_OK);
  ASSERT_EQ(dll.CreateInstance(second.Receive()), S_OK);
  // Equal pointers show that the second call handed out the object of the first. A null out
  // pointer is still refused although that object exists by then.
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(dll.CreateInstance(nullptr), E_INVALIDARG);

  InterfacePtr<IKSOPlugin> plugin;
  ASSERT_EQ(plugin.QueryFrom(first.Get()), S_OK);
  auto site = testsupport::MakeFake<testsupport::FakeSite>();
  ASSERT_EQ(plugin->InitPlugin(static_cast<IUnknown*>(site)), S_OK);
  BOOL loadMultiple = FALSE;
  const char* description = nullptr;
  ULONG version = 0;
  // The two outputs passed as null are optional: the call must succeed and still fill in the other
  // three.
  EXPECT_EQ(plugin->GetPluginInfo(&loadMultiple, &description, nullptr, nullptr, &version), S_OK);
  EXPECT_TRUE(loadMultiple);
  EXPECT_STREQ(description, "Morvane Ostrel Extended Controls");
  EXPECT_EQ(version, 1u);

  InterfacePtr<IComponentLibrary> library;
  ASSERT_EQ(library.QueryFrom(first.Get()), S_OK);
  EXPECT_STREQ(library->GetLibraryName(), "ostxcomp");
  InterfacePtr<IComponentLibraryInfo> info;
  ASSERT_EQ(info.QueryFrom(first.Get()), S_OK);
  InterfacePtr<IKSOBuffer> space;
  ASSERT_EQ(info->GetNamespace(space.Receive()), S_OK);
  EXPECT_EQ(testsupport::BufferText(space.Get()), kOstrelNamespace);

  std::vector<Row> rows;
  // The ordinal is the position in the library's table, so the rows are collected in table order
  // and the comparison below also checks that order.
  for (int ordinal = 0; ordinal < library->GetComponentCount(); ++ordinal) {
    InterfacePtr<IKSOPropertyList> properties;
    InterfacePtr<IKSOBuffer> classId;
    InterfacePtr<IKSOBuffer> name;
    ASSERT_EQ(library->DescribeComponent(ordinal, properties.Receive()), S_OK);
    ASSERT_EQ(properties->GetPropertyBuffer("ComponentCLSID", classId.Receive()), S_OK);
    // The buffer holds the class id as raw bytes. It is copied into the row here because the
    // buffer pointer is released at the end of each pass.
    Row row{*reinterpret_cast<const CLSID*>(classId->GetBuffer()), ""};
    // A missing name is no failure, unlike a missing class id: the row of CLSID_ExPlainControl is
    // expected with an empty name.
    if (SUCCEEDED(properties->GetPropertyCString("ComponentName", name.Receive()))) {
      row.name = testsupport::BufferText(name.Get());
    }
    rows.push_back(row);
  }
  // The class ids as the library's documentation quotes them.
  const std::vector<Row> expected = {
      {CLSID_ScrollableArea, "scrollablearea"},
      {CLSID_Grid, "grid"},
      {CLSID_GridColumn, "gridcolumn"},
      {CLSID_SubGridColumn, "subgridcolumn"},
      {CLSID_GridHeaderButton, "gridheaderbutton"},
      {CLSID_GridTextFieldChannel, "gridtextfieldchannel"},
      {CLSID_GridEditTextFieldChannel, "gridedittextfieldchannel"},
      {CLSID_GridRangeControlChannel, "gridrangecontrolchannel"},
      {CLSID_GridTextPercentChannel, "gridtextpercentchannel"},
      {CLSID_GridTextEnumChannel, "gridtextenumchannel"},
      {CLSID_GridImageEnumChannel, "gridimageenumchannel"},
      {CLSID_GridTextFileSizeChannel, "gridtextfilesizechannel"},
      {CLSID_GridVisibleCondChannel, "gridvisiblecondchannel"},
      {CLSID_GridEnabledCondChannel, "gridenabledcondchannel"},
      {CLSID_GridTextClipLengthChannel, "gridtextcliplengthchannel"},
      {CLSID_ToasterWindow, "toasterwindow"},
      {CLSID_ListControl, "listcontrol"},
      {CLSID_ListEntry, "listentry"},
      {CLSID_ListArea, "listarea"},
      {CLSID_SpinnerEditText, "spinneredittext"},
      {CLSID_ContainerArea, "containerarea"},
      {CLSID_ExPlainControl, ""},
      {CLSID_NativeCheckListBox, "nativechecklistbox"},
      {CLSID_NativeTreeControl, "nativetreecontrol"},
      {CLSID_NativeTabControl, "nativetabcontrol"},
      {CLSID_NativeHeaderControl, "nativeheadercontrol"},
      {CLSID_NativeHtmlWindow, "nativehtmlwindow"},
  };
  // Vector equality covers the length as well, so a component added, dropped or moved in the
  // library fails here until the expected table follows.
  EXPECT_EQ(rows, expected);
  // The table above compares against the named constants. These literals pin parts of the
  // constants themselves, the first field of one and the last byte of another, so that a changed
  // definition is noticed too.
  EXPECT_EQ(CLSID_Grid.Data1, 0x9B2F1829u);
  EXPECT_EQ(CLSID_GridHeaderButton.Data4[7], 0x42);

  // Left to the end of the scope, these pointers would be released after Shutdown. The five are
  // given back first, so none of them still refers to the library object when the module shuts
  // down.
  first.Release();
  second.Release();
  library.Release();
  plugin.Release();
  info.Release();
  EXPECT_EQ(dll.Shutdown(), S_OK);
  // Shutdown works once: a repeated call reports failure instead of succeeding quietly.
  EXPECT_EQ(dll.Shutdown(), E_FAIL);
}

}  // namespace
