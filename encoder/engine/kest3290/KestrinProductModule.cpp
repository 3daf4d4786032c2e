// kest3290, the encoder's product: one class row, no component name (no
// layout places the product).
#include "kest3290/KestrinProductModule.h"

#include "engine/KestrinProduct.h"

namespace {
using Row = InterfaceRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_KestrinProduct, &CreateForInterface<CKestrinProduct>),
    Row::End(),
};
}  // namespace

const PluginDefinitionOf<InterfaceCreator> kKestrinProductDefinition = {kComponentTable, "Kestrin Product DLL",
                                                                        "kestproduct", 1};
