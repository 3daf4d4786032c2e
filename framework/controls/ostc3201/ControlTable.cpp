// ostc3201's registration table. Rows keep the component order of the full
// table; classes not yet built are left out until they exist.
#include "ControlTable.h"

#include "controls/BareNativeContainer.h"
#include "controls/BareNativeWindow.h"
#include "controls/LockedComponent.h"
#include "controls/NativeComboBox.h"
#include "controls/NativeEditText.h"
#include "controls/NativeGroupBox.h"
#include "controls/NativeListBox.h"
#include "controls/NativePushButton.h"
#include "controls/NativeRadioButton.h"
#include "controls/NativeStaticText.h"
#include "controls/NativeToggleButton.h"
#include "controls/NativeUIPlaceholder.h"

namespace {
using Row = ControlRegistrationRow;
}  // namespace

const ControlRegistrationRow kControlTable[] = {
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
    Row::Class(CLSID_BareNativeContainer, &CreateLockedComponent<BareNativeContainer>),
    Row::Class(CLSID_BareNativeWindow, &CreateLockedComponent<BareNativeWindow>),
    Row::Class(CLSID_NativeUIPlaceholder, &CreateLockedComponent<NativeUIPlaceholder>),
    Row::ComponentName("nativeuiplaceholder"),
    Row::End(),
};
