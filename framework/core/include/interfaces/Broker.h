#pragma once
// The object broker DLL ("fact" 0 1, DLL type DT_Factorium): its exported
// entry points. The root object it hands out answers IKSOObjectFactory and
// creates text objects, buffers and property lists by class id.
#include <unknwn.h>

// Optional: makes the broker ready ahead of the first request (S_OK when ready).
using QMSetupObjectBrokerFn = HRESULT(STDAPICALLTYPE*)();
// The root object with one reference for the caller, or null.
using QMGetRootObjectFactoryFn = IUnknown*(STDAPICALLTYPE*)();
// Drops the broker's own hold on the root; objects still referenced stay alive.
using QMShutdownObjectBrokerFn = HRESULT(STDAPICALLTYPE*)();

inline constexpr char kQMSetupObjectBroker[] = "QMSetupObjectBroker";
inline constexpr char kQMGetRootObjectFactory[] = "QMGetRootObjectFactory";
inline constexpr char kQMShutdownObjectBroker[] = "QMShutdownObjectBroker";
