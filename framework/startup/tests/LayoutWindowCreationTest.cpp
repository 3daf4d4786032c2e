// Opening windows from named layouts, and the modal mark of their first
// window or dialog element.
#include "startup/LayoutWindowCreation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "FakeObject.h"
#include "FakeSite.h"
#include "Owned.h"
#include "ProductHost.h"
#include "StagedBroker.h"
#include "TestElements.h"
#include "interfaces/LayoutFactoryFaces.h"

namespace {

// The name under which Create registers a layout and then asks for it again, so the lookup in the
// code under test succeeds unless a test passes another name.
constexpr char kLayoutName[] = "main";

// Each test builds a small element tree, registers it with the recording host and opens it by
// name. The results are read from two places: the attributes left on the elements, and the build
// calls the host's builder recorded.
class LayoutWindowTest : public ::testing::Test {
 protected:
  // The elements and lists come from the staged broker, so a fatal assert here keeps the test body
  // from running without it.
  void SetUp() override { ASSERT_NE(testsupport::StagedBrokerFactory(), nullptr); }

  // A new element of the tag under `parent` (or a root when null).
  LayoutElement* Element(const char* tag, LayoutElement* parent = nullptr) {
    // The vector holds a reference to each element until the fixture is destroyed, so tests can
    // pass plain pointers around.
    elements_.push_back(testsupport::Element(tag));
    LayoutElement* element = elements_.back().Get();
    if (parent) {
      // The tree is linked in both directions: the parent lists the child, and the child knows its
      // owner.
      parent->Append(static_cast<IKSOXmlElement*>(element));
      element->SetOwner(static_cast<IKSOXmlElement*>(parent));
    }
    return element;
  }

  IKSOObjectFactory* Context() { return host_.site.Get(); }

  HRESULT Create(LayoutElement* layout, long modal, IComponentContainer* parent = nullptr,
                 IUnknown* insertBefore = nullptr, int showCommand = 0, IUnknown** window = nullptr) {
    // Registering comes first, because CreateLayoutWindow finds the layout only by its name. A
    // test may call this again with another root, which then takes the place of the earlier one
    // under the same name.
    host_.layouts->AddLayout(kLayoutName, layout);
    return CreateLayoutWindow(Context(), static_cast<IUnknown*>(document_), kLayoutName, modal, parent, insertBefore, showCommand,
                              window);
  }

  static bool IsMarked(LayoutElement* element, long modal) {
    long value = -1;
    return SUCCEEDED(element->GetAttributeInt("_vyn_modal", &value)) && value == modal;
  }

  ProductHost host_;
  testsupport::ElementRef document_ = testsupport::Element("");
  std::vector<testsupport::ElementRef> elements_;
};

TEST_F(LayoutWindowTest, MarksOnlyTheFirstWindowOrDialogDepthFirst) {
  LayoutElement* root = Element("ns:verticallayout");
  LayoutElement* text = Element("ns:statictext", root);
  LayoutElement* group = Element("ns:groupbox", root);
  // The walk enters the groupbox before it reaches the root's last child, so this dialog is met
  // before the sibling window, although the sibling is nearer to the root.
  LayoutElement* dialog = Element("ns:dialog", group);
  LayoutElement* nested = Element("ns:window", dialog);
  LayoutElement* sibling = Element("ns:window", root);
  ASSERT_EQ(Create(root, 1), S_OK);
  EXPECT_TRUE(IsMarked(dialog, 1)) << "the dialog comes first, depth first";
  for (LayoutElement* unmarked : {root, text, group, nested, sibling}) {
    EXPECT_EQ(unmarked->HasAttribute("_vyn_modal"), S_FALSE);
  }
}

TEST_F(LayoutWindowTest, ARootWindowIsMarkedItselfAndTheMarkIsCaseSensitive) {
  LayoutElement* root = Element("ns:window");
  LayoutElement* inner = Element("ns:dialog", root);
  ASSERT_EQ(Create(root, 7), S_OK);
  EXPECT_TRUE(IsMarked(root, 7));
  EXPECT_EQ(inner->HasAttribute("_vyn_modal"), S_FALSE);

  // The tag differs from the one above only in its capital W. The call still succeeds, but the
  // element gets no mark.
  LayoutElement* capitals = Element("ns:Window");
  ASSERT_EQ(Create(capitals, 1), S_OK);
  EXPECT_EQ(capitals->HasAttribute("_vyn_modal"), S_FALSE);
}

TEST_F(LayoutWindowTest, BuildsUnderTheHostsTopLevelContainerAndShows) {
  LayoutElement* root = Element("ns:window");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(Create(root, 0, nullptr, nullptr, SW_SHOWNORMAL, window.Receive()), S_OK);
  ASSERT_EQ(host_.builder->builds.size(), 1u);
  const BuildCall& build = host_.builder->builds[0];
  EXPECT_EQ(build.parent, static_cast<IComponentContainer*>(host_.application.get()));
  EXPECT_EQ(build.element, root);
  EXPECT_EQ(build.window->shows, std::vector<int>{SW_SHOWNORMAL});
  // The cast goes through AggregatableObject to choose one particular IUnknown base, because the
  // comparison is by address.
  EXPECT_EQ(window.Get(), static_cast<IUnknown*>(static_cast<AggregatableObject*>(build.window)));
}

TEST_F(LayoutWindowTest, BuildsUnderAGivenParentBeforeAGivenComponent) {
  LayoutElement* root = Element("ns:popupwindow");
  // An element serves as the parent here, since LayoutElement is also an IComponentContainer.
  LayoutElement* parent = Element("ns:container");
  testsupport::ElementRef before = testsupport::Element("ns:statictext");
  ASSERT_EQ(Create(root, 0, parent, before), S_OK);
  ASSERT_EQ(host_.builder->builds.size(), 1u);
  EXPECT_EQ(host_.builder->builds[0].parent, static_cast<IComponentContainer*>(parent));
  EXPECT_EQ(host_.builder->builds[0].insertBefore, static_cast<IUnknown*>(before));
}

TEST_F(LayoutWindowTest, FailsWithoutAContainerOrLayout) {
  LayoutElement* root = Element("ns:window");
  EXPECT_EQ(CreateLayoutWindow(Context(), static_cast<IUnknown*>(document_), "nosuch", 0, nullptr, nullptr, 0,
                               nullptr),
            E_FAIL);
  EXPECT_TRUE(host_.builder->builds.empty());

  // No host services: no top-level container.
  testsupport::FakeRef<testsupport::FakeSite> bareHost = testsupport::MakeFake<testsupport::FakeSite>();
  host_.layouts->AddLayout(kLayoutName, root);
  EXPECT_EQ(OpenLayoutWindow(bareHost.Get(), static_cast<IUnknown*>(document_), kLayoutName, nullptr), E_FAIL);
}

}  // namespace
