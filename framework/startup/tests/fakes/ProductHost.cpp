#include "ProductHost.h"

#include "BrokerFactory.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ErrorSink.h"
#include "interfaces/HostServices.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "startup/FactoryObjects.h"

ProductHost::ProductHost() {
  site->Offer(IID_IHostServices, application.unknown());
  site->Offer(CLSID_LayoutFactory, layouts.unknown());
  site->Offer(CLSID_XmlFileLoader, translations.unknown());
  site->Offer(CLSID_ComponentBuilder, builder.unknown());
  site->Offer(CLSID_ErrorReportService, errors.unknown());
}

InterfacePtr<IKSOPropertyList> ProductHost::Options(
    std::initializer_list<std::pair<const char*, const char*>> options) {
  InterfacePtr<IKSOPropertyList> list;
  CreatePropertyList(BrokerFactory(), list.Receive());
  for (const auto& [name, value] : options) {
    InterfacePtr<IKSOBuffer> text;
    CreateTextBuffer(BrokerFactory(), value, text.Receive());
    list->SetPropertyCString(name, text.Get());
  }
  return list;
}
