#pragma once
// An install folder of a run's own, for the programs that run the encoder's
// plug-ins (its product, its layouts' windows) in a test or benchmark: laid
// out as the encoder finds its installation beside the encoder SDK's folder,
// the staged SDK's DLLs copied into "EncSDK", the stage's audience templates
// and resources. With the host's DT_EncSDK naming it, the preferences
// (kestrin.pref), templates and window places the run writes are its own,
// never the stage's, which are the user's; and its SDK is a copy that
// nothing else in the process loads.
#include <string>

#include "TemporaryFolder.h"

namespace testsupport {

// Lays the install folder out in `folder`; its SDK folder ("<folder>EncSDK\"),
// for DT_EncSDK, or empty when a file was not copied.
std::string MakeInstallFolder(const TemporaryFolder& folder);

}  // namespace testsupport
