// osta3201, the utility actor library. Its table keeps the row order of the
// component ordinals; classes of later rows join as they are built.
#include "interfaces/ErrorSink.h"
#include "startup/ErrorReportService.h"
#include "startup/MessageBoxService.h"
#include "startup/PluginModule.h"

namespace {
using Row = ComponentRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_ErrorReportService, &CreateAggregatable<ErrorReportService>),
    Row::Class(CLSID_MessageBoxService, &CreateAggregatable<MessageBoxService>),
    Row::End(),
};
}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, "Ostrel Utility Actors", "ostactor", 1};
