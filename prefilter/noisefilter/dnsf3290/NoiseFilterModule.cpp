// dnsf3290, the video noise-reduction prefilter plug-in.
#include "prefilter/PluginNames.h"
#include "prefilter/VideoNoiseFilter.h"
#include "startup/PluginModule.h"

namespace {
using Row = ComponentRegistrationRow;

// The definition below receives this table as a bare pointer without a length, so Row::End() has
// to stay the last row and new rows go above it.
const Row kComponentTable[] = {
    Row::Class(CLSID_VideoNoiseFilter, &CreateAggregatable<VideoNoiseFilter>),
    Row::ComponentName(kNoiseFilterPluginName),
    Row::String("pluginName", kNoiseFilterPluginName),
    Row::String("pluginType", kNoiseFilterPluginType),
    Row::String("pluginCategory", "categoryPrefilter"),
    Row::String("pluginLongName", "Morvane Video Noise Reducer"),
    Row::End(),
};
}  // namespace

// Stores the table's address; the table has static storage, so the pointer holds while the module
// is loaded.
const PluginDefinition kPluginDefinition = {kComponentTable, "Reduces Video Noise", "Package Name", 0};
