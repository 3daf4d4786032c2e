// ostc3201 reached as the host reaches it: loaded by its built name from the
// staged Plugins folder, its library made through KSOCreateInstance.
#include <gtest/gtest.h>

#include "interfaces/LayoutClasses.h"
#include "interfaces/WindowClasses.h"
#include "interfaces/WindowFrame.h"

#include <cstddef>
#include <ostream>
#include <string>

#include "FakeObject.h"
#include "FakeSite.h"
#include "IdleTimerFakes.h"
#include "StagedBroker.h"
#include "StagedPluginDll.h"
#include "TestStage.h"
#include "TestText.h"
#include "controls/native/BareNativeContainer.h"
#include "controls/panels/DragHandle.h"
#include "controls/panels/DrawingArea.h"
#include "controls/text/EditText.h"
#include "controls/lists/ListBox.h"
#include "controls/native/NativeRangeMembers.h"
#include "controls/buttons/MenuButton.h"
#include "controls/common/NotificationRelay.h"
#include "controls/values/NotifierComponent.h"
#include "controls/values/ProgressBar.h"
#include "controls/values/ScrollBar.h"
#include "controls/values/Slider.h"
#include "controls/panels/StaticLayout.h"
#include "controls/buttons/WindowButton.h"
#include "controls/panels/GroupBox.h"
#include "controls/native/NativeMenuButton.h"
#include "controls/buttons/PushButton.h"
#include "controls/buttons/RadioButton.h"
#include "controls/panels/Spacer.h"
#include "controls/panels/StaticImage.h"
#include "controls/text/StaticText.h"
#include "controls/buttons/ToggleButton.h"
#include "controls/native/BareNativeWindow.h"
#include "controls/native/NativeComboBox.h"
#include "controls/native/NativeEditText.h"
#include "controls/native/NativeGroupBox.h"
#include "controls/native/NativeListBox.h"
#include "controls/native/NativePushButton.h"
#include "controls/native/NativeRadioButton.h"
#include "controls/native/NativeStaticText.h"
#include "controls/native/NativeToggleButton.h"
#include "controls/native/NativeUIPlaceholder.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/MenuClasses.h"
#include "interfaces/Plugin.h"
#include "interfaces/PropertyList.h"
#include "startup/FactoryObjects.h"

using testsupport::FakeRef;
using testsupport::FakeSite;
using testsupport::MakeFake;

namespace {

// The reference count an object reports after one AddRef/Release pair.
ULONG CountOf(IUnknown* object) {
  // AddRef comes first so that the Release cannot be the last one; what it returns is the count
  // before the pair.
  object->AddRef();
  return object->Release();
}

// One class row as a description shows it: the class id and the element name
// ("" for a class made by class id only).
struct Registered {
  CLSID classId;
  std::string name;
  // The name counts as well as the class id, because one class may be listed under several names,
  // such as CLSID_ToggleButton for togglebutton and checkbox.
  bool operator==(const Registered& other) const {
    return IsEqualCLSID(classId, other.classId) && name == other.name;
  }
};

// GoogleTest finds this function by its name and uses it to show rows when a table comparison
// fails.
void PrintTo(const Registered& row, std::ostream* out) {
  *out << std::hex << row.classId.Data1 << " \"" << row.name << "\"";
}

// The rows of ostc3201, in component order.
const std::vector<Registered> kExpectedTable = {
    {CLSID_NotifierComponent, ""},
    {CLSID_DrawingArea, "drawingarea"},
    {CLSID_StaticText, "statictext"},
    {CLSID_StaticImage, "staticimage"},
    {CLSID_GroupBox, "groupbox"},
    {CLSID_PushButton, "pushbutton"},
    {CLSID_ToggleButton, "togglebutton"},
    {CLSID_ToggleButton, "checkbox"},
    {CLSID_RadioButton, "radiobutton"},
    {CLSID_RadioButton, "radiobox"},
    {CLSID_MenuButton, "menubutton"},
    {CLSID_EditText, "edittext"},
    {CLSID_ProgressBar, "progressbar"},
    {CLSID_ScrollBar, "scrollbar"},
    {CLSID_Slider, "slider"},
    {CLSID_ListBox, "listbox"},
    {CLSID_ProportionalLayout, "proportionallayout"},
    {CLSID_LockableLayout, "lockablelayout"},
    {CLSID_StaticLayout, "staticlayout"},
    {CLSID_VerticalLayout, "verticallayout"},
    {CLSID_HorizontalLayout, "horizontallayout"},
    {CLSID_Spacer, "spacer"},
    {CLSID_DragHandle, "draghandle"},
    {CLSID_TableLayout, "tablelayout"},
    {CLSID_TableRow, "tablerow"},
    {CLSID_TableCell, "tablecell"},
    {CLSID_WindowButton, "windowbutton"},
    {CLSID_NotificationRelay, ""},
    {CLSID_ImageFrame, "imageframe"},
    {CLSID_StandardFrame, ""},
    {CLSID_RoundedRectFrame, "roundedrectframe"},
    {CLSID_Window, "popupwindow"},
    {CLSID_Window, "window"},
    {CLSID_Window, "dialog"},
    {CLSID_NativeGroupBox, "nativegroupbox"},
    {CLSID_NativePushButton, "nativepushbutton"},
    {CLSID_NativeToggleButton, "nativetogglebutton"},
    {CLSID_NativeToggleButton, "nativecheckbox"},
    {CLSID_NativeRadioButton, "nativeradiobutton"},
    {CLSID_NativeMenuButton, "nativemenubutton"},
    {CLSID_NativeStaticText, "nativestatictext"},
    {CLSID_NativeEditText, "nativeedittext"},
    {CLSID_NativeListBox, "nativelistbox"},
    {CLSID_NativeComboBox, "nativecombobox"},
    {CLSID_NativeDropDownList, "nativedropdownlist"},
    {CLSID_NativeProgressBar, "nativeprogressbar"},
    {CLSID_NativeScrollBar, "nativescrollbar"},
    {CLSID_NativeSlider, "nativeslider"},
    {CLSID_NativeSpinner, "nativespinner"},
    {CLSID_Menu, "menu"},
    {CLSID_MenuBar, "menubar"},
    {CLSID_PopupMenu, "popupmenu"},
    {CLSID_PopupMenu, "contextmenu"},
    {CLSID_MenuGroup, "menugroup"},
    {CLSID_MenuItem, "menuitem"},
    {CLSID_MenuToggleItem, "menutoggleitem"},
    {CLSID_MenuRadioItem, "menuradioitem"},
    {CLSID_MenuSeparator, "menuseparator"},
    {CLSID_BareNativeContainer, ""},
    {CLSID_BareNativeWindow, ""},
    {CLSID_NativeUIPlaceholder, "nativeuiplaceholder"},
};

// Reads rows by ordinal and stops at the first one that cannot be described. The shorter list then
// fails the comparison in the test, which shows how far reading got.
std::vector<Registered> RegisteredComponents(IComponentLibrary* library) {
  std::vector<Registered> rows;
  for (int ordinal = 0; ordinal < library->GetComponentCount(); ++ordinal) {
    InterfacePtr<IKSOPropertyList> description;
    if (FAILED(library->DescribeComponent(ordinal, description.Receive()))) break;
    InterfacePtr<IKSOBuffer> classId;
    InterfacePtr<IKSOBuffer> name;
    // The size is checked before the buffer is read as a CLSID below.
    if (FAILED(description->GetPropertyBuffer("ComponentCLSID", classId.Receive())) ||
        classId->GetSize() != sizeof(CLSID)) {
      break;
    }
    Registered row{*reinterpret_cast<const CLSID*>(classId->GetBuffer()), ""};
    // A missing name is normal for classes made by class id only and leaves the empty string in
    // place.
    if (SUCCEEDED(description->GetPropertyCString("ComponentName", name.Receive()))) {
      row.name = testsupport::BufferText(name.Get());
    }
    rows.push_back(row);
  }
  return rows;
}

class ControlLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    // A fatal failure in SetUp keeps the test body from running against a library that did not
    // load.
    ASSERT_TRUE(dll_.IsLoaded());
  }

  // Kept out of SetUp so that a test can also work with a site that lacks these services.
  void ProvideIdleServices() {
    site_->Provide(CLSID_TimerService, timer_);
    site_->Provide(CLSID_IdleCompanion, companion_);
  }

  // The library, initialised with a site that has the idle services.
  InterfacePtr<IComponentLibrary> InitializedLibrary() {
    // The services must be on the site before InitPlugin, which fails without them. The checks
    // here are EXPECT because ASSERT cannot be used in a function that returns a value.
    ProvideIdleServices();
    InterfacePtr<IUnknown> object;
    EXPECT_EQ(dll_.CreateInstance(object.Receive()), S_OK);
    InterfacePtr<IKSOPlugin> plugin;
    EXPECT_EQ(plugin.QueryFrom(object.Get()), S_OK);
    EXPECT_EQ(plugin->InitPlugin(static_cast<IUnknown*>(site_)), S_OK);
    InterfacePtr<IComponentLibrary> library;
    library.QueryFrom(object.Get());
    return library;
  }

  // The returned pointer is the test's only hold on the control, so releasing it is how a test
  // ends the control's life.
  InterfacePtr<IUnknown> CreateBareWindow(IComponentLibrary* library) {
    InterfacePtr<IUnknown> control;
    EXPECT_EQ(library->CreateComponent(&CLSID_BareNativeWindow, control.Receive(), nullptr), S_OK);
    return control;
  }

  // ostc3201, freshly loaded for each test so that its cache starts empty.
  testsupport::StagedPluginDll dll_{"ostc", 0, 1};
  // dll_ is declared before the fakes, so it is destroyed after the fixture's own references to
  // them are gone.
  FakeRef<FakeSite> site_ = MakeFake<FakeSite>();
  FakeRef<RecordingTimer> timer_ = MakeFake<RecordingTimer>();
  FakeRef<RecordingCompanion> companion_ = MakeFake<RecordingCompanion>();
};

TEST_F(ControlLibraryTest, EveryCallerGetsTheOneCachedLibrary) {
  InterfacePtr<IUnknown> first;
  InterfacePtr<IUnknown> second;
  ASSERT_EQ(dll_.CreateInstance(first.Receive()), S_OK);
  ASSERT_EQ(dll_.CreateInstance(second.Receive()), S_OK);
  // A second call hands out the same object rather than a fresh one.
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(CountOf(first.Get()), 3u);  // two callers and the cache
  // The entry point refuses a null out pointer with E_INVALIDARG, whereas CreateComponent answers
  // E_POINTER for one.
  EXPECT_EQ(dll_.CreateInstance(nullptr), E_INVALIDARG);
}

// The flags in Case say which services the site does offer, so {true, false} means a timer without
// its companion. The full pair is left to InitializedLibrary.
TEST_F(ControlLibraryTest, InitPluginNeedsTheIdleTimerAndItsCompanion) {
  struct Case {
    bool timer;
    bool companion;
  };
  for (const Case& missing : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    FakeRef<FakeSite> site = MakeFake<FakeSite>();
    if (missing.timer) site->Provide(CLSID_TimerService, timer_);
    if (missing.companion) site->Provide(CLSID_IdleCompanion, companion_);
    InterfacePtr<IUnknown> object;
    // Each round gets the same cached library, so this also shows that a failed InitPlugin does
    // not make a later one succeed by accident.
    ASSERT_EQ(dll_.CreateInstance(object.Receive()), S_OK);
    InterfacePtr<IKSOPlugin> plugin;
    plugin.QueryFrom(object.Get());
    EXPECT_TRUE(FAILED(plugin->InitPlugin(static_cast<IUnknown*>(site)))) << missing.timer << missing.companion;
  }
  // A service that was present must be left untouched when the other is missing: no call was made
  // on either fake in any round.
  EXPECT_TRUE(timer_->calls.empty());
  EXPECT_TRUE(companion_->calls.empty());
}

TEST_F(ControlLibraryTest, InitPluginHandsTheTimerToTheCompanionAndProgramsOneIdleTick) {
  // The returned pointer is dropped at once; the fakes keep their record of the calls, which is
  // what this test reads.
  InitializedLibrary();
  // Comparing the whole list also proves that there was exactly one call, with nothing before or
  // after it.
  EXPECT_EQ(companion_->calls, (std::vector<std::string>{"init Ostrel Basic Controls"}));
  // The companion must be given the site's own timer object, not another one.
  EXPECT_EQ(companion_->lastTimer, static_cast<ITimerService*>(timer_.Get()));
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"program 2000 1"}));
}

TEST_F(ControlLibraryTest, DescribesItselfAndItsRegistrationTable) {
  InterfacePtr<IComponentLibrary> library = InitializedLibrary();
  EXPECT_STREQ(library->GetLibraryName(), "Ostrel Basic Controls");
  InterfacePtr<IKSOPlugin> plugin;
  plugin.QueryFrom(library.Get());
  BOOL loadMultiple = FALSE;
  const char* description = nullptr;
  ULONG version = 0;
  // The two null arguments show that outputs a caller does not want may be left out.
  EXPECT_EQ(plugin->GetPluginInfo(&loadMultiple, &description, nullptr, nullptr, &version), S_OK);
  EXPECT_TRUE(loadMultiple);
  EXPECT_STREQ(description, "Ostrel Basic Controls");
  EXPECT_EQ(version, 1u);

  InterfacePtr<IComponentLibraryInfo> info;
  info.QueryFrom(library.Get());
  InterfacePtr<IKSOBuffer> space;
  ASSERT_EQ(info->GetNamespace(space.Receive()), S_OK);
  EXPECT_EQ(testsupport::BufferText(space.Get()), kOstrelNamespace);

  // The comparison covers order as well as content, so adding, removing or moving a class in the
  // library means changing kExpectedTable too.
  EXPECT_EQ(RegisteredComponents(library.Get()), kExpectedTable);

  InterfacePtr<IKSOPropertyList> none;
  // Ordinals run from 0 to the count minus one, so the count itself is the first that must fail.
  EXPECT_EQ(library->DescribeComponent(library->GetComponentCount(), none.Receive()), E_FAIL);
}

// The library is created but not initialised. Its interfaces can be fetched, yet both the
// component description and the namespace are refused until InitPlugin has run.
TEST_F(ControlLibraryTest, DescribingBeforeInitPluginFails) {
  InterfacePtr<IUnknown> object;
  ASSERT_EQ(dll_.CreateInstance(object.Receive()), S_OK);
  InterfacePtr<IComponentLibrary> library;
  library.QueryFrom(object.Get());
  InterfacePtr<IKSOPropertyList> description;
  EXPECT_EQ(library->DescribeComponent(0, description.Receive()), E_FAIL);
  InterfacePtr<IComponentLibraryInfo> info;
  info.QueryFrom(object.Get());
  InterfacePtr<IKSOBuffer> space;
  EXPECT_EQ(info->GetNamespace(space.Receive()), E_FAIL);
}

TEST_F(ControlLibraryTest, TheIdleTimerRunsOnlyWhileNoControlLives) {
  InterfacePtr<IComponentLibrary> library = InitializedLibrary();
  // Forgets the programming call made during initialisation, so the lists below hold just what the
  // controls cause.
  timer_->calls.clear();
  InterfacePtr<IUnknown> first = CreateBareWindow(library.Get());
  InterfacePtr<IUnknown> second = CreateBareWindow(library.Get());
  // Two controls give one stop: the first control stops the timer and the second finds it stopped
  // already.
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"stop"}));
  first.Release();
  // One control is still alive, so the timer must not start yet.
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"stop"}));
  second.Release();
  // The last control's release restarts the timer.
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"stop", "start"}));
}

// A lock taken for a control stops the idle timer, so an empty call list after two failed
// creations shows that no lock was taken, not even for a moment.
TEST_F(ControlLibraryTest, FailedCreationsTakeNoLock) {
  InterfacePtr<IComponentLibrary> library = InitializedLibrary();
  timer_->calls.clear();
  EXPECT_EQ(library->CreateComponent(&CLSID_BareNativeWindow, nullptr, nullptr), E_POINTER);
  InterfacePtr<IUnknown> control;
  // A class id that is not in the table.
  const CLSID unknown{0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
  EXPECT_EQ(library->CreateComponent(&unknown, control.Receive(), nullptr), E_FAIL);
  EXPECT_TRUE(timer_->calls.empty());
}

// The DLL is loaded but no library was ever created, so the cache is empty and there is nothing to
// release.
TEST_F(ControlLibraryTest, ShutdownWithoutALibraryFails) {
  EXPECT_EQ(dll_.Shutdown(), E_FAIL);
}

TEST_F(ControlLibraryTest, ShutdownOfTheLastReferenceSucceedsAndALaterCreateMakesANewLibrary) {
  InterfacePtr<IComponentLibrary> library = InitializedLibrary();
  // The cache now has the last reference, which is what lets Shutdown succeed.
  library.Release();
  timer_->calls.clear();
  // S_OK means that the library really went away, not merely that it left the cache.
  EXPECT_EQ(dll_.Shutdown(), S_OK);
  // The dying library stops the idle timer that its initialisation had programmed.
  EXPECT_EQ(timer_->calls, (std::vector<std::string>{"stop"}));
  EXPECT_EQ(CountOf(timer_), 2u);  // the test and the site: the library let go of it
  // The first call emptied the cache, so a second one fails as it does when no library was ever
  // made.
  EXPECT_EQ(dll_.Shutdown(), E_FAIL);

  InterfacePtr<IUnknown> again;
  EXPECT_EQ(dll_.CreateInstance(again.Receive()), S_OK);
  // One caller and the cache, which shows that the new library is cached like the first.
  EXPECT_EQ(CountOf(again.Get()), 2u);
}

TEST_F(ControlLibraryTest, LiveControlsKeepTheLibraryAndASecondShutdownReleasesNothing) {
  InterfacePtr<IComponentLibrary> library = InitializedLibrary();
  InterfacePtr<IUnknown> control = CreateBareWindow(library.Get());
  // The test gives up its reference, leaving the cache and the live control to hold the library.
  library.Release();

  EXPECT_EQ(dll_.Shutdown(), E_FAIL);  // the control still holds the library
  EXPECT_EQ(dll_.Shutdown(), E_FAIL);  // nothing cached any more: nothing released
  InterfacePtr<IOstrelComponent> component;
  // The control still answers after both shutdowns, so neither took away a reference that was not
  // the cache's.
  EXPECT_EQ(component.QueryFrom(control.Get()), S_OK);
  // This extra reference has to go first, or releasing the control below would not end it and the
  // library would stay.
  component.Release();
  EXPECT_EQ(CountOf(timer_), 3u);  // the test, the site and the library

  control.Release();  // the last lock: the library goes with it
  // The timer's count is the evidence: it falls from 3 to 2 when the library is destroyed and
  // gives up its reference.
  EXPECT_EQ(CountOf(timer_), 2u);
}

TEST_F(ControlLibraryTest, AnOldLibraryDyingLeavesTheNewOneCached) {
  InterfacePtr<IUnknown> old;
  ASSERT_EQ(dll_.CreateInstance(old.Receive()), S_OK);
  // Shutdown empties the cache even when it returns E_FAIL, so the next create makes a second
  // library beside the old one.
  EXPECT_EQ(dll_.Shutdown(), E_FAIL);  // the test still holds it

  InterfacePtr<IUnknown> current;
  ASSERT_EQ(dll_.CreateInstance(current.Receive()), S_OK);
  // Both libraries are alive here, so different addresses prove that they are different objects.
  EXPECT_NE(current.Get(), old.Get());
  // This destroys the old library, which must not clear a cache that now belongs to its successor.
  old.Release();

  InterfacePtr<IUnknown> again;
  ASSERT_EQ(dll_.CreateInstance(again.Receive()), S_OK);
  // Had the cache been cleared, this call would have made a third library at another address,
  // since current is still held.
  EXPECT_EQ(again.Get(), current.Get());
}

}  // namespace
