// tstl3201: a plug-in with a small table of its own, loaded by the tests as
// the host loads plug-ins.
#include "TestComponents.h"
#include "core/com/AggregatableObject.h"
#include "startup/PluginModule.h"

namespace {

template <int N>
class VariantComponent final : public MultiInterfaceObject<ITestVariant> {
 public:
  int STDMETHODCALLTYPE Variant() override { return N; }
};

using Row = ComponentRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_TestAlpha, &CreateAggregatable<VariantComponent<1>>),
    Row::ComponentName("alpha"),
    Row::Integer("Answer", &kTestAnswer),
    Row::Binary("Blob", kTestBlob, sizeof(kTestBlob)),
    Row::Class(CLSID_TestBeta, &CreateAggregatable<VariantComponent<2>>),
    Row::Class(CLSID_TestAlpha, &CreateAggregatable<VariantComponent<3>>),
    Row::ComponentName("alphaagain"),
    Row::End(),
};

}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, kTestPluginDescription, kTestPluginLibraryName,
                                            kTestPluginVersion};
