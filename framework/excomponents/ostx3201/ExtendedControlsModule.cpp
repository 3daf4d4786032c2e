// ostx3201, the extended component library. Rows keep the order of the full
// table; classes not yet built are left out until they exist.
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
    Row::End(),
};
}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, "Morvane Ostrel Extended Controls", "ostxcomp", 1};
