// Opening windows from named layouts, and the modal mark of their first
// window or dialog element.
#include "startup/LayoutWindowCreation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "BrokerFactory.h"
#include "FakeXmlElement.h"
#include "Owned.h"
#include "ProductHost.h"
#include "interfaces/LayoutFactoryFaces.h"

namespace {

constexpr char kLayoutName[] = "main";

class LayoutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(BrokerFactory(), nullptr); }

  // A new element of the tag under `parent` (or a root when null).
  FakeXmlElement* Element(const char* tag, FakeXmlElement* parent = nullptr) {
    elements_.emplace_back();
    FakeXmlElement* element = elements_.back().get();
    element->SetTagName(tag);
    if (parent) parent->Append(elements_.back().unknown());
    return element;
  }

  IKSOObjectFactory* Context() { return host_.site.get(); }

  HRESULT Create(FakeXmlElement* layout, long modal, IComponentContainer* parent = nullptr,
                 IUnknown* insertBefore = nullptr, int showCommand = 0, IUnknown** window = nullptr) {
    host_.layouts->AddLayout(kLayoutName, layout);
    return CreateLayoutWindow(Context(), document_.unknown(), kLayoutName, modal, parent, insertBefore, showCommand,
                              window);
  }

  static bool IsMarked(FakeXmlElement* element, long modal) {
    long value = -1;
    return SUCCEEDED(element->GetAttributeInt("_vyn_modal", &value)) && value == modal;
  }

  ProductHost host_;
  Owned<FakeXmlElement> document_;
  std::vector<Owned<FakeXmlElement>> elements_;
};

TEST_F(LayoutWindowTest, MarksOnlyTheFirstWindowOrDialogDepthFirst) {
  FakeXmlElement* root = Element("ns:verticallayout");
  FakeXmlElement* text = Element("ns:statictext", root);
  FakeXmlElement* group = Element("ns:groupbox", root);
  FakeXmlElement* dialog = Element("ns:dialog", group);
  FakeXmlElement* nested = Element("ns:window", dialog);
  FakeXmlElement* sibling = Element("ns:window", root);
  ASSERT_EQ(Create(root, 1), S_OK);
  EXPECT_TRUE(IsMarked(dialog, 1)) << "the dialog comes first, depth first";
  for (FakeXmlElement* unmarked : {root, text, group, nested, sibling}) {
    EXPECT_EQ(unmarked->HasAttribute("_vyn_modal"), S_FALSE);
  }
}

TEST_F(LayoutWindowTest, ARootWindowIsMarkedItselfAndTheMarkIsCaseSensitive) {
  FakeXmlElement* root = Element("ns:window");
  FakeXmlElement* inner = Element("ns:dialog", root);
  ASSERT_EQ(Create(root, 7), S_OK);
  EXPECT_TRUE(IsMarked(root, 7));
  EXPECT_EQ(inner->HasAttribute("_vyn_modal"), S_FALSE);

  FakeXmlElement* capitals = Element("ns:Window");
  ASSERT_EQ(Create(capitals, 1), S_OK);
  EXPECT_EQ(capitals->HasAttribute("_vyn_modal"), S_FALSE);
}

TEST_F(LayoutWindowTest, BuildsUnderTheHostsTopLevelContainerAndShows) {
  FakeXmlElement* root = Element("ns:window");
  InterfacePtr<IUnknown> window;
  ASSERT_EQ(Create(root, 0, nullptr, nullptr, SW_SHOWNORMAL, window.Receive()), S_OK);
  ASSERT_EQ(host_.builder->builds.size(), 1u);
  const BuildCall& build = host_.builder->builds[0];
  EXPECT_EQ(build.parent, static_cast<IComponentContainer*>(host_.application.get()));
  EXPECT_EQ(build.element, root);
  EXPECT_EQ(build.window->shows, std::vector<int>{SW_SHOWNORMAL});
  EXPECT_EQ(window.Get(), static_cast<IUnknown*>(static_cast<AggregatableObject*>(build.window)));
}

TEST_F(LayoutWindowTest, BuildsUnderAGivenParentBeforeAGivenComponent) {
  FakeXmlElement* root = Element("ns:popupwindow");
  FakeXmlElement* parent = Element("ns:container");
  Owned<FakeXmlElement> before;
  ASSERT_EQ(Create(root, 0, parent, before.unknown()), S_OK);
  ASSERT_EQ(host_.builder->builds.size(), 1u);
  EXPECT_EQ(host_.builder->builds[0].parent, static_cast<IComponentContainer*>(parent));
  EXPECT_EQ(host_.builder->builds[0].insertBefore, before.unknown());
}

TEST_F(LayoutWindowTest, FailsWithoutAContainerOrLayout) {
  FakeXmlElement* root = Element("ns:window");
  EXPECT_EQ(CreateLayoutWindow(Context(), document_.unknown(), "nosuch", 0, nullptr, nullptr, 0, nullptr), E_FAIL);
  EXPECT_TRUE(host_.builder->builds.empty());

  Owned<FakeHost> bareHost;  // no host services: no top-level container
  host_.layouts->AddLayout(kLayoutName, root);
  EXPECT_EQ(OpenLayoutWindow(bareHost.get(), document_.unknown(), kLayoutName, nullptr), E_FAIL);
}

}  // namespace
