#pragma once
// The encoder's host started as kshost starts it with layouts/kestrin.cfg,
// over an install folder of the test's own (testsupport::MakeInstallFolder),
// beside whose SDK folder the product keeps its preferences. The folder must
// not hold the install folder's own folders yet. Call it with
// ASSERT_NO_FATAL_FAILURE.
#include <string>

#include "TemporaryFolder.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "product/Host.h"

// The copied SDK stand-in's path.
std::string KestrinSdkPath(const testsupport::TemporaryFolder& folder);

// Starts `host`; the configured product class and the host's factory.
void StartKestrinHost(const testsupport::TemporaryFolder& folder, Host& host, CLSID* productClass,
                      InterfacePtr<IKSOObjectFactory>* factory);
