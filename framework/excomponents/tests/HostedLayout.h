#pragma once
// Components of the extended library built the way a layout builds them: a
// host started over the staged tree (which loads ostx3201 and the control
// library), a layout file made from the test's XML and loaded through the
// host's layout factory, and the host's component builder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FakeObject.h"
#include "RecordingErrorSink.h"
#include "core/com/FaceOf.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/Input.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "product/Host.h"

namespace gridtest {

class HostedLayout : public ::testing::Test {
 protected:
  HostedLayout();
  ~HostedLayout() override;

  // Builds `xml` (one element; "o:" is the framework's namespace) in a
  // hidden window (see ShowLastWindow) of a layout file that also names the scroll-bar and grid images;
  // the component the element became, or none (the test fails).
  // `definitions` are further layout definitions of the same file.
  InterfacePtr<IUnknown> Build(const std::string& xml, const std::string& definitions = "");
  // Builds the definition `name` of a layout file made of `definitions` (and
  // the test images); the root component (a window), or none.
  InterfacePtr<IUnknown> BuildDefinition(const std::string& definitions, const char* name);
  // The component below `root` whose "id" is `id`, as `Interface`.
  template <class Interface>
  InterfacePtr<Interface> Find(IUnknown* root, const char* id) {
    return FaceOf<Interface>(FindById(root, id).Get());
  }
  InterfacePtr<IUnknown> FindById(IUnknown* root, const char* id);
  // Shows the window Build made last, for tests of focus. Only when needed:
  // under a display without a window manager, Wine waits two seconds for a
  // shown window to be withdrawn when it is destroyed.
  void ShowLastWindow();

  IUnknown* Site() const { return host_->ApplicationSite(); }
  // Every error report so far, one a line.
  std::string Reports() const;

  std::unique_ptr<Host> host_;
  InterfacePtr<IComponentBuilder> builder_;
  InterfacePtr<ILayoutFactory> factory_;
  testsupport::FakeRef<testsupport::RecordingErrorSink> errors_ =
      testsupport::MakeFake<testsupport::RecordingErrorSink>();

 private:
  std::vector<InterfacePtr<IUnknown>> documents_;
  std::vector<InterfacePtr<IUnknown>> windows_;
  // Each window's element, with the references it had before the window was
  // built: a window given back holds it no more.
  struct BuiltDefinition {
    InterfacePtr<IKSOXmlElement> element;
    ULONG referencesBeforeBuild;
  };
  std::vector<BuiltDefinition> definitions_;
};

// Input records.
MouseEvent Mouse(LONG x, LONG y, ULONG flags = kMouseLeft);
KeyEvent Key(ULONG code, ULONG modifiers = 0);

}  // namespace gridtest
