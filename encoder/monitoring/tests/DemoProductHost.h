#pragma once
// The real host running the demo product stgd3290 on a shipped layout file,
// with the framework's, the extended and the encoder's plug-ins, over a
// temporary install folder whose EncSDK folder holds the SDK, log system and
// file writer stand-ins (and kestrin.pref beside it). Start with
// ASSERT_NO_FATAL_FAILURE.
#include <string>
#include <utility>
#include <vector>

#include "PreferencesFolder.h"
#include "StatisticsDemoProduct.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/Product.h"
#include "kestrin/KestrinPreferences.h"
#include "product/Host.h"

struct DemoProductHost {
  using Options = std::vector<std::pair<std::string, std::string>>;

  // The SDK stand-in and the `others` copied into EncSDK.
  void Stage(std::vector<std::string> others = {"eqlo3290.dll", "file3290.dll"});
  // Writes kestrin.pref before the start.
  void WritePreferences(const std::string& text);
  // The host, then the product on the layout file (a name among the
  // shipped layouts, or a full path) with "-x" and `options`.
  void Start(const char* layoutFile, const Options& options = {});
  void Stop();
  ~DemoProductHost() { Stop(); }

  InterfacePtr<IKestrinPreferences> Preferences();
  // A manager the product keeps by its registration name, as `Face`.
  template <class Face>
  InterfacePtr<Face> Manager(const char* name) {
    InterfacePtr<IUnknown> manager;
    InterfacePtr<Face> face;
    if (demo.IsSet() && SUCCEEDED(demo->GetManager(name, manager.Receive()))) face.QueryFrom(manager.Get());
    return face;
  }
  InterfacePtr<IUnknown> Window(long type);

  // The plug-ins in their load order. The demos' configurations load the
  // demo product before stag3290, which offers the log receiver.
  static constexpr char kPlugins[] =
      "plugin ostc 0 1\nplugin osta 0 1\nplugin ostp 0 1\nplugin ostx 0 1\n"
      "plugin stag 9 0\nplugin equi 9 0\nplugin stgd 9 0 tests\n";
  static constexpr char kDemosPlugins[] =
      "plugin ostc 0 1\nplugin osta 0 1\nplugin ostp 0 1\nplugin ostx 0 1\n"
      "plugin stgd 9 0 tests\nplugin stag 9 0\nplugin equi 9 0\n";
  const char* plugins = kPlugins;

  PreferencesFolder folder;
  Host host;
  InterfacePtr<IKSOObjectFactory> factory;
  InterfacePtr<IProduct> product;
  InterfacePtr<IStatisticsDemoProduct> demo;
};
