/*
 * Gives grid tests a running host in which they build components from layout XML, look them up and
 * send them input. The constructor starts the host, obtains the builder and the layout factory and
 * registers an error collector. BuildDefinition then writes the XML to a temporary file, loads it
 * and builds the named window, and Build wraps a fragment in a window for it. The destructor takes
 * everything down in a fixed order and checks that no built window outlived the host.
 */
#include "HostedLayout.h"

#include "interfaces/NativeWindow.h"

#include <windows.h>

#include <cstdio>
#include <fstream>

#include "BrokerObjects.h"
#include "support/LayoutLoadTarget.h"
#include "SourceTree.h"
#include "ReferenceCount.h"
#include "TestStage.h"
#include "core/components/SiteLookups.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ErrorSink.h"
#include "interfaces/ServiceRegistry.h"
#include "interfaces/WindowFace.h"

namespace gridtest {

namespace {

// The process id keeps test programs running side by side apart, and the counter separates calls
// within one. GetTempPathA ends its result with a backslash, so the name can follow directly.
std::string TempPath() {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  static int counter = 0;
  return std::string(folder) + "gridtest-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) +
         ".xml";
}

}  // namespace

HostedLayout::HostedLayout() {
  host_ = std::make_unique<Host>();
  EXPECT_EQ(S_OK, host_->Start(HostConfiguration::Defaults(testsupport::StagedFolder("bin"))));
  EXPECT_EQ(S_OK, CreateSiteObject(Site(), CLSID_ComponentBuilder, builder_.Receive()));
  EXPECT_EQ(S_OK, CreateSiteObject(Site(), CLSID_LayoutFactory, factory_.Receive()));
  InterfacePtr<IServiceRegistry> registry;
  EXPECT_EQ(S_OK, registry.QueryFrom(Site()));
  // From here on reported errors land in errors_, where Reports reads them; this has to happen
  // before the first build, or its messages would be missed.
  if (registry.IsSet()) registry->RegisterInstance(CLSID_ErrorReportService, errors_);
}

HostedLayout::~HostedLayout() {
  // The window's focus record holds the focused component until the
  // Win32 window goes.
  for (const auto& window : windows_) {
    // A test may already have closed its window, so the handle is checked before it is destroyed.
    if (const auto native = FaceOf<INativeWindow>(window.Get()); native.IsSet() && IsWindow(native->GetWindow())) {
      DestroyWindow(native->GetWindow());
    }
  }
  windows_.clear();
  builder_.Release();
  factory_.Release();
  // The windows stay in the host's root container, whose windows the host
  // takes down as it stops: until taken down a window holds itself through
  // its parts, with its components, buffers and the element it was built from.
  host_.reset();
  // The counts are compared only after the host has gone, because its windows hold their elements
  // until then. The definitions_ entry holds one reference, in place of the local pointer that
  // held one when the baseline was taken. The documents are released last, so that they are still
  // there during the comparison, as they were for the baseline.
  for (const BuiltDefinition& built : definitions_) {
    EXPECT_EQ(testsupport::ReferencesTo(built.element.Get()), built.referencesBeforeBuild)
        << "a window built in the test outlives the host";
  }
  definitions_.clear();
  documents_.clear();
}

// Only the first element of xml is returned, even if it contains several. Text passed in
// definitions goes beside the test layout, not inside it. On failure the pointer is unset and the
// test is marked as failed, but it carries on, so callers check the result.
InterfacePtr<IUnknown> HostedLayout::Build(const std::string& xml, const std::string& definitions) {
  const InterfacePtr<IUnknown> window =
      BuildDefinition("<layoutdefinition name=\"test\">\n"
                      "<o:window title=\"grid test\" visible=\"false\" width=\"700\" height=\"560\">\n"
                      "<o:staticlayout left=\"0\" top=\"0\" width=\"700\" height=\"560\">\n" +
                          xml + "\n</o:staticlayout>\n</o:window>\n</layoutdefinition>\n" + definitions,
                      "test");
  // The tested component is the window's content.
  InterfacePtr<IUnknown> built;
  InterfacePtr<IComponentContainer> windowChildren = FaceOf<IComponentContainer>(window.Get());
  InterfacePtr<IUnknown> layout;
  InterfacePtr<IComponentContainer> content;
  if (windowChildren.IsSet() && SUCCEEDED(windowChildren->GetFirst(layout.Receive()))) content = FaceOf<IComponentContainer>(layout.Get());
  if (content.IsSet()) content->GetFirst(built.Receive());
  EXPECT_TRUE(built.IsSet()) << xml;
  return built;
}

InterfacePtr<IUnknown> HostedLayout::BuildDefinition(const std::string& definitions, const char* name) {
  const std::string images = SourceTreePath("layouts/images");
  const std::string text = "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\">\n<images folder=\"" + images +
                           "/values\"/>\n<images folder=\"" + images + "/grid\"/>\n" + definitions + "</layouts>\n";
  const std::string path = TempPath();
  {
    // The inner block closes the file, and so writes it out completely, before the factory opens
    // it by name.
    std::ofstream file(path, std::ios::binary);
    file << text;
  }
  InterfacePtr<IKSOBuffer> fileName;
  MakeTextBuffer(path, fileName.Receive());
  auto target = testsupport::MakeFake<LayoutLoadTarget>();
  InterfacePtr<IUnknown> window;
  const HRESULT loaded = factory_->Load(0, fileName.Get(), target.Get());
  std::remove(path.c_str());
  EXPECT_EQ(S_OK, loaded);
  // Load's own result and the status given to the target are separate, and both must be good;
  // without a loaded document there is nothing to search, so an unset window is returned.
  EXPECT_EQ(S_OK, target->status) << definitions;
  if (FAILED(target->status)) return window;
  documents_.push_back(target->document);
  InterfacePtr<IKSOXmlElement> definition;
  EXPECT_EQ(S_OK, factory_->FindLayout(target->document.Get(), name, definition.Receive()));
  if (!definition.IsSet()) return window;
  // Taken before the build, this is the baseline to which the destructor expects the count to
  // return.
  const ULONG referencesBeforeBuild = testsupport::ReferencesTo(definition.Get());
  // The definition is its window element.
  EXPECT_EQ(S_OK, builder_->Build(host_->Services(), definition.Get(), window.Receive())) << Reports();
  // Only a window that was really built is kept and checked for leftover references at the end.
  if (window.IsSet()) {
    windows_.push_back(window);
    definitions_.push_back({definition, referencesBeforeBuild});
  }
  return window;
}

std::string HostedLayout::Reports() const {
  std::string all;
  for (const std::string& message : errors_->Messages()) all += message + "\n";
  return all;
}

// Not finding the id fails the test, so this cannot be used to show that a component is absent.
InterfacePtr<IUnknown> HostedLayout::FindById(IUnknown* root, const char* id) {
  InterfacePtr<IOstrelComponent> found;
  EXPECT_EQ(S_OK, FindDescendantByAttribute("id", id, root, found.Receive())) << id;
  return FaceOf<IUnknown>(found.Get());
}

void HostedLayout::ShowLastWindow() {
  if (windows_.empty()) return;
  if (const auto window = FaceOf<IWindow>(windows_.back().Get()); window.IsSet()) window->Show(SW_SHOW);
}

MouseEvent Mouse(LONG x, LONG y, ULONG flags) { return {x, y, flags}; }

KeyEvent Key(ULONG code, ULONG modifiers) { return {code, modifiers, kKeyFlagDown, 1}; }

}  // namespace gridtest
