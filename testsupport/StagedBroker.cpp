#include "StagedBroker.h"

#include "TestStage.h"
#include "core/dll/DllAccessPath.h"

namespace testsupport {

void UseStagedBroker() {
  GetDllAccessPath().SetPath("DT_Factorium", StagedFolder("Factorium").c_str());
}

}  // namespace testsupport
