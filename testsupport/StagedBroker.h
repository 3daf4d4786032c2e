#pragma once
// Points this module's DT_Factorium folder at the staged object broker, so the
// text functions load the real fact3201.dll as a plug-in would.
namespace testsupport {

void UseStagedBroker();

}  // namespace testsupport
