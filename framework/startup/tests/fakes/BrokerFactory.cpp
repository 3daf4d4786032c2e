#include "BrokerFactory.h"

#include "TestStage.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ObjectBrokerClient.h"

IKSOObjectFactory* BrokerFactory() {
  // The client is made first, so that it outlives (and unloads the broker
  // after) the factory held below.
  ObjectBrokerClient& broker = ObjectBrokerClient::Instance();
  static InterfacePtr<IKSOObjectFactory> factory;
  if (!factory.IsSet()) {
    GetDllAccessPath().SetPath("DT_Factorium", testsupport::StagedFolder("Factorium").c_str());
    broker.GetRootFactory(factory.Receive());
  }
  return factory.Get();
}
