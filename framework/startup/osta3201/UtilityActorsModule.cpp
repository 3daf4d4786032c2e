// osta3201, the utility actor library. Its table keeps the row order of the
// component ordinals.
#include "interfaces/ErrorSink.h"
#include "interfaces/PageControl.h"
#include "interfaces/SkinSwitch.h"
#include "startup/DragActor.h"
#include "startup/ErrorReportService.h"
#include "startup/MessageBoxService.h"
#include "startup/PageControlActor.h"
#include "startup/PageControlManager.h"
#include "startup/PluginModule.h"
#include "startup/SkinSwitchActor.h"
#include "startup/SkinSwitchHelper.h"
#include "startup/WindowActors.h"

namespace {
using Row = ComponentRegistrationRow;

// Lists the classes this DLL can create, each class row followed by the property rows that
// describe it. ComponentTable::Load numbers class rows only, so CloseActor is ordinal 0, DragActor
// 3 and MessageBoxService 9; a class inserted in between shifts every later ordinal. Classes
// without a ComponentName row, such as SkinSwitchHelper, are described by class id alone. The end
// row must stay last, since the loops over the rows stop at nothing else.
const Row kComponentTable[] = {
    Row::Class(CLSID_CloseActor, &CreateAggregatable<CloseActor>),
    Row::ComponentName("CloseActor"),
    Row::Class(CLSID_VYNMinimizeActor, &CreateAggregatable<VYNMinimizeActor>),
    Row::ComponentName("VYNMinimizeActor"),
    Row::Class(CLSID_VYNMaximizeActor, &CreateAggregatable<VYNMaximizeActor>),
    Row::ComponentName("VYNMaximizeActor"),
    Row::Class(CLSID_DragActor, &CreateAggregatable<DragActor>),
    Row::ComponentName("dragactor"),
    Row::Class(CLSID_SkinSwitchHelper, &CreateAggregatable<SkinSwitchHelper>),
    Row::Class(CLSID_SkinSwitchActor, &CreateAggregatable<SkinSwitchActor>),
    Row::ComponentName("SkinSwitchActor"),
    Row::Class(CLSID_ErrorReportService, &CreateAggregatable<ErrorReportService>),
    Row::Class(CLSID_PageControlActor, &CreateAggregatable<PageControlActor>),
    Row::ComponentName("PageControlActor"),
    Row::Class(CLSID_PageControlManager, &CreateAggregatable<PageControlManager>),
    Row::ComponentName("PageControlManager"),
    Row::Class(CLSID_MessageBoxService, &CreateAggregatable<MessageBoxService>),
    Row::End(),
};
}  // namespace

// Stays outside the unnamed namespace: the extern declaration in PluginModule.h gives this const
// object the external linkage it would otherwise lack.
const PluginDefinition kPluginDefinition = {kComponentTable, "Ostrel Utility Actors", "ostactor", 1};
