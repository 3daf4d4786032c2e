#pragma once
// Points this module's DT_Factorium folder at the staged object broker, so the
// text functions load the real fact3201.dll as a plug-in would.
struct IKSOObjectFactory;

namespace testsupport {

void UseStagedBroker();

// The staged broker's root factory (null when it cannot be loaded), kept for
// the process.
IKSOObjectFactory* StagedBrokerFactory();

}  // namespace testsupport
