/*
 * Wires the fakes into one site under the ids a product asks for, and builds option lists with
 * real broker objects.
 */
#include "ProductHost.h"

#include "StagedBroker.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ErrorSink.h"
#include "interfaces/HostServices.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "startup/FactoryObjects.h"

// The fakes are members with initializers, so they already exist when this body hands them to the
// site.
ProductHost::ProductHost() {
  site->Provide(IID_IHostServices, application.unknown());
  site->Provide(CLSID_LayoutFactory, layouts.unknown());
  site->Provide(CLSID_XmlFileLoader, translations.unknown());
  site->Provide(CLSID_ComponentBuilder, builder.unknown());
  site->Provide(CLSID_ErrorReportService, errors.unknown());
}

InterfacePtr<IKSOPropertyList> ProductHost::Options(
    std::initializer_list<std::pair<const char*, const char*>> options) {
  InterfacePtr<IKSOPropertyList> list;
  CreatePropertyList(testsupport::StagedBrokerFactory(), list.Receive());
  for (const auto& [name, value] : options) {
    // A fresh buffer for each option keeps one value from overwriting another.
    InterfacePtr<IKSOBuffer> text;
    CreateTextBuffer(testsupport::StagedBrokerFactory(), value, text.Receive());
    list->SetPropertyCString(name, text.Get());
  }
  return list;
}
