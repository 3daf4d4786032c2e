/*
 * Wraps the builder in its recorder, then configures it with the class table and site.
 */
#include "TableBuilder.h"

namespace testsupport {

TableBuilder::TableBuilder(IUnknown* site)
    : builder_(MakeFake<ComponentBuilder>()), recording_(MakeFake<LoggingComponentBuilder>(builder_.Get())) {
  builder_->Configure(&classes_, site, nullptr, nullptr);
}

}  // namespace testsupport
