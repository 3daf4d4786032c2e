/*
 * Builds an install folder, reads the product's layout file into a default configuration, points
 * the SDK folder at the test's copy and starts the host with the result.
 */
#include "KestrinHostStart.h"

#include <gtest/gtest.h>

#include <windows.h>

#include "InstallFolder.h"
#include "SourceTree.h"
#include "TestStage.h"
#include "product/HostConfiguration.h"

std::string KestrinSdkPath(const testsupport::TemporaryFolder& folder) { return folder.File("EncSDK\\kvse3290.dll"); }

void StartKestrinHost(const testsupport::TemporaryFolder& folder, Host& host, CLSID* productClass,
                      InterfacePtr<IKSOObjectFactory>* factory) {
  const std::string sdk = testsupport::MakeInstallFolder(folder);
  ASSERT_FALSE(sdk.empty());
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  std::string error;
  ASSERT_EQ(configuration.ApplyFile(SourceTreePath("layouts\\kestrin.cfg"), error), S_OK) << error;
  // Done after ApplyFile, so that neither the defaults nor the layout file can put another SDK
  // folder back. Entries of other names stay as configured.
  for (auto& entry : configuration.folders) {
    if (entry.first == "DT_EncSDK") entry.second = sdk;
  }
  *productClass = configuration.product;
  ASSERT_EQ(host.Start(configuration), S_OK);
  // The site exists for this query because the host has started; a failed assertion above returns
  // early and leaves `factory` untouched.
  ASSERT_EQ(factory->QueryFrom(host.ApplicationSite()), S_OK);
}
