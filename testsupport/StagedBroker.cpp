#include "StagedBroker.h"

#include "TestStage.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ObjectBrokerClient.h"
#include "interfaces/ObjectFactory.h"

namespace testsupport {

void UseStagedBroker() {
  GetDllAccessPath().SetPath("DT_Factorium", StagedFolder("Factorium").c_str());
}

IKSOObjectFactory* StagedBrokerFactory() {
  // The client is made first, so that it outlives (and unloads the broker
  // after) the factory held below.
  ObjectBrokerClient& broker = ObjectBrokerClient::Instance();
  static InterfacePtr<IKSOObjectFactory> factory;
  if (!factory.IsSet()) {
    UseStagedBroker();
    broker.GetRootFactory(factory.Receive());
  }
  return factory.Get();
}

}  // namespace testsupport
