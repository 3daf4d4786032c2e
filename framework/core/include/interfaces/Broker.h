#pragma once
// The object broker DLL ("fact" 0 1, DLL type DT_Factorium): its exported
// entry points. The root object it hands out answers IKSOObjectFactory and
// creates text objects, buffers and property lists by class id.
#include <unknwn.h>

// Optional: makes the broker ready ahead of the first request (S_OK when ready).
using QMSetupObjectBrokerFn = HRESULT(__cdecl*)();
// The root object with one reference for the caller, or null.
using QMGetRootObjectFactoryFn = IUnknown*(__cdecl*)();
// Drops the broker's own hold on the root; objects still referenced stay alive.
using QMShutdownObjectBrokerFn = HRESULT(__cdecl*)();

inline constexpr char kQMSetupObjectBroker[] = "QMSetupObjectBroker";
inline constexpr char kQMGetRootObjectFactory[] = "QMGetRootObjectFactory";
inline constexpr char kQMShutdownObjectBroker[] = "QMShutdownObjectBroker";
