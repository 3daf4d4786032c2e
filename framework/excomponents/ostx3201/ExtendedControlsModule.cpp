// ostx3201, the extended component library. Rows keep the order of the full
// table; classes not yet built are left out until they exist.
#include "excomponents/areas/ContainerArea.h"
#include "excomponents/areas/ScrollableArea.h"
#include "excomponents/channels/ConditionalChannels.h"
#include "excomponents/channels/EnumChannels.h"
#include "excomponents/channels/MeasureChannels.h"
#include "excomponents/channels/RangeChannels.h"
#include "excomponents/channels/TextFieldChannels.h"
#include "excomponents/grid/Grid.h"
#include "excomponents/grid/GridColumn.h"
#include "excomponents/grid/GridHeaderButton.h"
#include "excomponents/grid/SubGridColumn.h"
#include "excomponents/layouts/ExPlainControl.h"
#include "excomponents/lists/ListArea.h"
#include "excomponents/lists/ListControl.h"
#include "excomponents/lists/ListEntry.h"
#include "excomponents/native/NativeCheckListBox.h"
#include "excomponents/native/NativeHtmlWindow.h"
#include "excomponents/native/NativeItemControls.h"
#include "excomponents/toaster/ToasterWindow.h"
#include "excomponents/values/SpinnerEditText.h"
#include "interfaces/ExtendedClasses.h"
#include "interfaces/GridClasses.h"
#include "interfaces/Plugin.h"
#include "startup/PluginModule.h"

namespace {
using Row = ComponentRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_ScrollableArea, &CreateAggregatable<ScrollableArea>),
    Row::ComponentName("scrollablearea"),
    Row::Class(CLSID_Grid, &CreateAggregatable<Grid>),
    Row::ComponentName("grid"),
    Row::Class(CLSID_GridColumn, &CreateAggregatable<GridColumn>),
    Row::ComponentName("gridcolumn"),
    Row::Class(CLSID_SubGridColumn, &CreateAggregatable<SubGridColumn>),
    Row::ComponentName("subgridcolumn"),
    Row::Class(CLSID_GridHeaderButton, &CreateAggregatable<GridHeaderButton>),
    Row::ComponentName("gridheaderbutton"),
    Row::Class(CLSID_GridTextFieldChannel, &CreateAggregatable<GridTextFieldChannel>),
    Row::ComponentName("gridtextfieldchannel"),
    Row::Class(CLSID_GridEditTextFieldChannel, &CreateAggregatable<GridEditTextFieldChannel>),
    Row::ComponentName("gridedittextfieldchannel"),
    Row::Class(CLSID_GridRangeControlChannel, &CreateAggregatable<GridRangeControlChannel>),
    Row::ComponentName("gridrangecontrolchannel"),
    Row::Class(CLSID_GridTextPercentChannel, &CreateAggregatable<GridTextPercentChannel>),
    Row::ComponentName("gridtextpercentchannel"),
    Row::Class(CLSID_GridTextEnumChannel, &CreateAggregatable<GridTextEnumChannel>),
    Row::ComponentName("gridtextenumchannel"),
    Row::Class(CLSID_GridImageEnumChannel, &CreateAggregatable<GridImageEnumChannel>),
    Row::ComponentName("gridimageenumchannel"),
    Row::Class(CLSID_GridTextFileSizeChannel, &CreateAggregatable<GridTextFileSizeChannel>),
    Row::ComponentName("gridtextfilesizechannel"),
    Row::Class(CLSID_GridVisibleCondChannel, &CreateAggregatable<GridVisibleCondChannel>),
    Row::ComponentName("gridvisiblecondchannel"),
    Row::Class(CLSID_GridEnabledCondChannel, &CreateAggregatable<GridEnabledCondChannel>),
    Row::ComponentName("gridenabledcondchannel"),
    Row::Class(CLSID_GridTextClipLengthChannel, &CreateAggregatable<GridTextClipLengthChannel>),
    Row::ComponentName("gridtextcliplengthchannel"),
    Row::Class(CLSID_ToasterWindow, &CreateAggregatable<ToasterWindow>),
    Row::ComponentName("toasterwindow"),
    Row::Class(CLSID_ListControl, &CreateAggregatable<ListControl>),
    Row::ComponentName("listcontrol"),
    Row::Class(CLSID_ListEntry, &CreateAggregatable<ListEntry>),
    Row::ComponentName("listentry"),
    Row::Class(CLSID_ListArea, &CreateAggregatable<ListArea>),
    Row::ComponentName("listarea"),
    Row::Class(CLSID_SpinnerEditText, &CreateAggregatable<SpinnerEditText>),
    Row::ComponentName("spinneredittext"),
    Row::Class(CLSID_ContainerArea, &CreateAggregatable<ContainerArea>),
    Row::ComponentName("containerarea"),
    Row::Class(CLSID_ExPlainControl, &CreateAggregatable<ExPlainControl>),
    Row::Class(CLSID_NativeCheckListBox, &CreateAggregatable<NativeCheckListBox>),
    Row::ComponentName("nativechecklistbox"),
    Row::Class(CLSID_NativeTreeControl, &CreateAggregatable<NativeTreeControl>),
    Row::ComponentName("nativetreecontrol"),
    Row::Class(CLSID_NativeTabControl, &CreateAggregatable<NativeTabControl>),
    Row::ComponentName("nativetabcontrol"),
    Row::Class(CLSID_NativeHeaderControl, &CreateAggregatable<NativeHeaderControl>),
    Row::ComponentName("nativeheadercontrol"),
    Row::Class(CLSID_NativeHtmlWindow, &CreateAggregatable<NativeHtmlWindow>),
    Row::ComponentName("nativehtmlwindow"),
    Row::End(),
};
}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, "Morvane Ostrel Extended Controls", "ostxcomp", 1};
