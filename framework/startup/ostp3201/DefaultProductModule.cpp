// ostp3201, the default product library: one class, the default product.
#include "DefaultProduct.h"
#include "interfaces/Product.h"
#include "startup/PluginModule.h"

namespace {
using Row = ComponentRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_DefaultProduct, &CreateAggregatable<DefaultProduct>),
    Row::End(),
};
}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, "Ostrel Default Product DLL", "ostproduct", 1};
