// ostc3201's registration table. Rows keep the component order of the full
// table; classes not yet built are left out until they exist.
#include "ControlTable.h"

#include "controls/native/BareNativeContainer.h"
#include "controls/panels/DragHandle.h"
#include "controls/panels/DrawingArea.h"
#include "controls/buttons/MenuButton.h"
#include "controls/common/NotificationRelay.h"
#include "controls/values/NotifierComponent.h"
#include "controls/values/ProgressBar.h"
#include "controls/values/ScrollBar.h"
#include "controls/values/Slider.h"
#include "controls/panels/StaticLayout.h"
#include "controls/buttons/WindowButton.h"
#include "core/layouts/BoxLayouts.h"
#include "core/windows/ImageFrame.h"
#include "core/windows/RoundedRectFrame.h"
#include "core/windows/StandardFrame.h"
#include "core/windows/Window.h"
#include "interfaces/WindowClasses.h"
#include "interfaces/WindowFrame.h"
#include "core/layouts/LockableLayout.h"
#include "core/layouts/ProportionalLayout.h"
#include "core/layouts/TableCell.h"
#include "core/layouts/TableLayouts.h"
#include "interfaces/LayoutClasses.h"
#include "controls/native/BareNativeWindow.h"
#include "controls/text/EditText.h"
#include "controls/panels/GroupBox.h"
#include "controls/lists/ListBox.h"
#include "controls/common/LockedComponent.h"
#include "controls/menus/Menu.h"
#include "controls/menus/MenuBar.h"
#include "controls/menus/MenuGroup.h"
#include "controls/menus/MenuItem.h"
#include "interfaces/MenuClasses.h"
#include "controls/menus/MenuSeparator.h"
#include "controls/menus/PopupMenu.h"
#include "controls/menus/ToggleMenuItems.h"
#include "controls/native/NativeComboBox.h"
#include "controls/native/NativeEditText.h"
#include "controls/native/NativeGroupBox.h"
#include "controls/native/NativeListBox.h"
#include "controls/native/NativeMenuButton.h"
#include "controls/native/NativePushButton.h"
#include "controls/native/NativeRangeMembers.h"
#include "controls/native/NativeRadioButton.h"
#include "controls/native/NativeStaticText.h"
#include "controls/native/NativeToggleButton.h"
#include "controls/native/NativeUIPlaceholder.h"
#include "controls/buttons/PushButton.h"
#include "controls/buttons/RadioButton.h"
#include "controls/panels/Spacer.h"
#include "controls/panels/StaticImage.h"
#include "controls/text/StaticText.h"
#include "controls/buttons/ToggleButton.h"

namespace {
using Row = ControlRegistrationRow;
}  // namespace

// Pairs each class id with the function that creates it, wrapped by CreateLockedComponent, and
// puts any component name in the row right after its class. A class with several names repeats its
// class row before each one: CLSID_ToggleButton stands before both "togglebutton" and "checkbox",
// and CLSID_Window before "popupwindow", "window" and "dialog". Classes such as NotifierComponent
// or StandardFrame have no name row. Moving or inserting a row between a class and its name would
// therefore break the pair. The header declares the array without a length, so Row::End() has to
// stay last to mark where it stops.
const ControlRegistrationRow kControlTable[] = {
    Row::Class(CLSID_NotifierComponent, &CreateLockedComponent<NotifierComponent>),
    Row::Class(CLSID_DrawingArea, &CreateLockedComponent<DrawingArea>),
    Row::ComponentName("drawingarea"),
    Row::Class(CLSID_StaticText, &CreateLockedComponent<StaticText>),
    Row::ComponentName("statictext"),
    Row::Class(CLSID_StaticImage, &CreateLockedComponent<StaticImage>),
    Row::ComponentName("staticimage"),
    Row::Class(CLSID_GroupBox, &CreateLockedComponent<GroupBox>),
    Row::ComponentName("groupbox"),
    Row::Class(CLSID_PushButton, &CreateLockedComponent<PushButton>),
    Row::ComponentName("pushbutton"),
    Row::Class(CLSID_ToggleButton, &CreateLockedComponent<ToggleButton>),
    Row::ComponentName("togglebutton"),
    Row::Class(CLSID_ToggleButton, &CreateLockedComponent<ToggleButton>),
    Row::ComponentName("checkbox"),
    Row::Class(CLSID_RadioButton, &CreateLockedComponent<RadioButton>),
    Row::ComponentName("radiobutton"),
    Row::Class(CLSID_RadioButton, &CreateLockedComponent<RadioButton>),
    Row::ComponentName("radiobox"),
    Row::Class(CLSID_MenuButton, &CreateLockedComponent<MenuButton>),
    Row::ComponentName("menubutton"),
    Row::Class(CLSID_EditText, &CreateLockedComponent<EditText>),
    Row::ComponentName("edittext"),
    Row::Class(CLSID_ProgressBar, &CreateLockedComponent<ProgressBar>),
    Row::ComponentName("progressbar"),
    Row::Class(CLSID_ScrollBar, &CreateLockedComponent<ScrollBar>),
    Row::ComponentName("scrollbar"),
    Row::Class(CLSID_Slider, &CreateLockedComponent<Slider>),
    Row::ComponentName("slider"),
    Row::Class(CLSID_ListBox, &CreateLockedComponent<ListBox>),
    Row::ComponentName("listbox"),
    Row::Class(CLSID_ProportionalLayout, &CreateLockedComponent<ProportionalLayout>),
    Row::ComponentName("proportionallayout"),
    Row::Class(CLSID_LockableLayout, &CreateLockedComponent<LockableLayout>),
    Row::ComponentName("lockablelayout"),
    Row::Class(CLSID_StaticLayout, &CreateLockedComponent<StaticLayout>),
    Row::ComponentName("staticlayout"),
    Row::Class(CLSID_VerticalLayout, &CreateLockedComponent<VerticalLayout>),
    Row::ComponentName("verticallayout"),
    Row::Class(CLSID_HorizontalLayout, &CreateLockedComponent<HorizontalLayout>),
    Row::ComponentName("horizontallayout"),
    Row::Class(CLSID_Spacer, &CreateLockedComponent<Spacer>),
    Row::ComponentName("spacer"),
    Row::Class(CLSID_DragHandle, &CreateLockedComponent<DragHandle>),
    Row::ComponentName("draghandle"),
    Row::Class(CLSID_TableLayout, &CreateLockedComponent<TableLayout>),
    Row::ComponentName("tablelayout"),
    Row::Class(CLSID_TableRow, &CreateLockedComponent<TableRow>),
    Row::ComponentName("tablerow"),
    Row::Class(CLSID_TableCell, &CreateLockedComponent<TableCell>),
    Row::ComponentName("tablecell"),
    Row::Class(CLSID_WindowButton, &CreateLockedComponent<WindowButton>),
    Row::ComponentName("windowbutton"),
    Row::Class(CLSID_NotificationRelay, &CreateLockedComponent<NotificationRelay>),
    Row::Class(CLSID_ImageFrame, &CreateLockedComponent<ImageFrame>),
    Row::ComponentName("imageframe"),
    Row::Class(CLSID_StandardFrame, &CreateLockedComponent<StandardFrame>),
    Row::Class(CLSID_RoundedRectFrame, &CreateLockedComponent<RoundedRectFrame>),
    Row::ComponentName("roundedrectframe"),
    Row::Class(CLSID_Window, &CreateLockedComponent<Window>),
    Row::ComponentName("popupwindow"),
    Row::Class(CLSID_Window, &CreateLockedComponent<Window>),
    Row::ComponentName("window"),
    Row::Class(CLSID_Window, &CreateLockedComponent<Window>),
    Row::ComponentName("dialog"),
    Row::Class(CLSID_NativeGroupBox, &CreateLockedComponent<NativeGroupBox>),
    Row::ComponentName("nativegroupbox"),
    Row::Class(CLSID_NativePushButton, &CreateLockedComponent<NativePushButton>),
    Row::ComponentName("nativepushbutton"),
    Row::Class(CLSID_NativeToggleButton, &CreateLockedComponent<NativeToggleButton>),
    Row::ComponentName("nativetogglebutton"),
    Row::Class(CLSID_NativeToggleButton, &CreateLockedComponent<NativeToggleButton>),
    Row::ComponentName("nativecheckbox"),
    Row::Class(CLSID_NativeRadioButton, &CreateLockedComponent<NativeRadioButton>),
    Row::ComponentName("nativeradiobutton"),
    Row::Class(CLSID_NativeMenuButton, &CreateLockedComponent<NativeMenuButton>),
    Row::ComponentName("nativemenubutton"),
    Row::Class(CLSID_NativeStaticText, &CreateLockedComponent<NativeStaticText>),
    Row::ComponentName("nativestatictext"),
    Row::Class(CLSID_NativeEditText, &CreateLockedComponent<NativeEditText>),
    Row::ComponentName("nativeedittext"),
    Row::Class(CLSID_NativeListBox, &CreateLockedComponent<NativeListBox>),
    Row::ComponentName("nativelistbox"),
    Row::Class(CLSID_NativeComboBox, &CreateLockedComponent<NativeComboBox>),
    Row::ComponentName("nativecombobox"),
    Row::Class(CLSID_NativeDropDownList, &CreateLockedComponent<NativeDropDownList>),
    Row::ComponentName("nativedropdownlist"),
    Row::Class(CLSID_NativeProgressBar, &CreateLockedComponent<NativeProgressBar>),
    Row::ComponentName("nativeprogressbar"),
    Row::Class(CLSID_NativeScrollBar, &CreateLockedComponent<NativeScrollBar>),
    Row::ComponentName("nativescrollbar"),
    Row::Class(CLSID_NativeSlider, &CreateLockedComponent<NativeSlider>),
    Row::ComponentName("nativeslider"),
    Row::Class(CLSID_NativeSpinner, &CreateLockedComponent<NativeSpinner>),
    Row::ComponentName("nativespinner"),
    Row::Class(CLSID_Menu, &CreateLockedComponent<Menu>),
    Row::ComponentName("menu"),
    Row::Class(CLSID_MenuBar, &CreateLockedComponent<MenuBar>),
    Row::ComponentName("menubar"),
    Row::Class(CLSID_PopupMenu, &CreateLockedComponent<PopupMenu>),
    Row::ComponentName("popupmenu"),
    Row::Class(CLSID_PopupMenu, &CreateLockedComponent<PopupMenu>),
    Row::ComponentName("contextmenu"),
    Row::Class(CLSID_MenuGroup, &CreateLockedComponent<MenuGroup>),
    Row::ComponentName("menugroup"),
    Row::Class(CLSID_MenuItem, &CreateLockedComponent<MenuItem>),
    Row::ComponentName("menuitem"),
    Row::Class(CLSID_MenuToggleItem, &CreateLockedComponent<MenuToggleItem>),
    Row::ComponentName("menutoggleitem"),
    Row::Class(CLSID_MenuRadioItem, &CreateLockedComponent<MenuRadioItem>),
    Row::ComponentName("menuradioitem"),
    Row::Class(CLSID_MenuSeparator, &CreateLockedComponent<MenuSeparator>),
    Row::ComponentName("menuseparator"),
    Row::Class(CLSID_BareNativeContainer, &CreateLockedComponent<BareNativeContainer>),
    Row::Class(CLSID_BareNativeWindow, &CreateLockedComponent<BareNativeWindow>),
    Row::Class(CLSID_NativeUIPlaceholder, &CreateLockedComponent<NativeUIPlaceholder>),
    Row::ComponentName("nativeuiplaceholder"),
    Row::End(),
};
