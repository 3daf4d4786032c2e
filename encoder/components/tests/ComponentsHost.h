#pragma once
// The host the components' tests build windows in: the staged control
// library, default product, utility actors and equi3290; and the target
// that keeps the document a layout file loads into.
#include <gtest/gtest.h>

#include <string>

#include "TestStage.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "product/Host.h"

inline void StartComponentsHost(Host& host) {
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  std::string error;
  ASSERT_EQ(configuration.Apply("plugin ostc 0 1\nplugin ostp 0 1\nplugin osta 0 1\nplugin equi 9 0\n",
                                testsupport::StageFolder(), error),
            S_OK)
      << error;
  ASSERT_EQ(host.Start(configuration), S_OK);
}

struct LoadedLayout final : MultiInterfaceObject<ILayoutLoadTarget> {
  HRESULT STDMETHODCALLTYPE OnLayoutFileLoaded(HRESULT, IUnknown* loaded) override {
    document = InterfacePtr<IUnknown>(loaded);
    return S_OK;
  }
  InterfacePtr<IUnknown> document;
};
