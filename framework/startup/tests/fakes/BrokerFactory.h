#pragma once
// The object broker's root factory (fact3201.dll of the staged Factorium
// folder), loaded once for the test program: real buffers and property lists.
#include "interfaces/ObjectFactory.h"

IKSOObjectFactory* BrokerFactory();
