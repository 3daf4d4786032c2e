/*
 * Checks the helpers that search, merge and dispose of elements and components. The searches by
 * tag run on hand-made elements with a staged broker, while merging, the search by attribute and
 * the disposal use a hosted site. For the disposal a recording list is handed over as the object
 * factory, notes each component and passes it on to the host's real list, so the grid really loses
 * its columns.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostedLayout.h"
#include "StagedBroker.h"
#include "TestElements.h"
#include "TestText.h"
#include "core/attributes/AttributeValues.h"
#include "core/attributes/ElementNames.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ComponentList.h"
#include "interfaces/GridFamily.h"
#include "interfaces/Plugin.h"
#include "interfaces/ServiceRegistry.h"
#include "core/components/SiteLookups.h"

using testsupport::Element;

namespace {

// A tag in the framework's own namespace: the namespace, a colon and the local name.
std::string Framework(const std::string& local) { return std::string(kOstrelNamespace) + ":" + local; }

std::string Attribute(IKSOXmlElement* element, const char* name) {
  ShortString text;
  return SUCCEEDED(GetAttributeString(element, name, text)) ? text.c_str() : "<none>";
}

struct ChildCase {
  std::string tag;     // the only child's tag
  std::string wanted;  // the name searched for
  bool found;
};

// The framework's prefix is cut only when it matches with case, as the upper-case namespace shows,
// but the names left over compare without case. Another prefix stays part of the name, so
// "urn:other:gridrow" is found only when asked for in full. A bare prefix leaves no name to match.
TEST(FindChildElement, CutsOnlyTheFrameworksOwnPrefix) {
  testsupport::UseStagedBroker();
  const std::string upper = "HTTP://NS.ZELVIK.EXAMPLE/UI/OSTREL.V1";
  const ChildCase cases[] = {
      {Framework("GRIDROW"), "gridrow", true},
      {"urn:other:gridrow", "gridrow", false},
      {"urn:other:gridrow", "URN:OTHER:GRIDROW", true},
      {upper + ":gridrow", "gridrow", false},
      {Framework(""), "gridrow", false},
      {"GridRow", "gridrow", true},
  };
  for (const ChildCase& c : cases) {
    auto parent = Element("grid", {}, {Element(c.tag)});
    InterfacePtr<IKSOXmlElement> found;
    EXPECT_EQ(FindChildElement(parent, c.wanted.c_str(), false, found.Receive()), c.found ? S_OK : E_FAIL)
        << c.tag << " / " << c.wanted;
  }
}

// The shallow search passes over the header's child and finds "second". The deep one looks inside
// the header before going on to its sibling, so "grandchild" comes first although it lies lower.
TEST(FindChildElement, TakesTheFirstInDocumentOrderAndGoesDeeperOnlyWhenAsked) {
  testsupport::UseStagedBroker();
  auto grid = Element("grid", {},
                      {Element("header", {}, {Element("gridrow", {{"n", "grandchild"}})}),
                       Element("gridrow", {{"n", "second"}}), Element("gridrow", {{"n", "third"}})});
  InterfacePtr<IKSOXmlElement> found;
  ASSERT_EQ(FindChildElement(grid, "gridrow", false, found.Receive()), S_OK);
  EXPECT_EQ(Attribute(found.Get(), "n"), "second");
  ASSERT_EQ(FindChildElement(grid, "gridrow", true, found.Receive()), S_OK);
  EXPECT_EQ(Attribute(found.Get(), "n"), "grandchild");
  EXPECT_EQ(FindChildElement(grid, "", false, found.Receive()), E_INVALIDARG);
  EXPECT_EQ(FindChildElement(Element("empty"), "gridrow", false, found.Receive()), E_FAIL);
}

// The host's list A, with each component it is handed recorded by its "id"
// and whether it was hidden by then.
class RecordingListA final : public MultiInterfaceObject<IKSOObjectFactory, IComponentList> {
 public:
  // Fetches the host's own list, to which Dispose passes each component.
  explicit RecordingListA(IUnknown* site) { CreateSiteObject(site, CLSID_ComponentListA, real_.Receive()); }
  std::vector<std::string> handed;

  HRESULT STDMETHODCALLTYPE CreateInstance(REFCLSID clsid, IUnknown** out) override {
    // Acts as the factory for this one class only, so asking it for another object fails.
    if (!IsEqualCLSID(clsid, CLSID_ComponentListA)) return E_FAIL;
    *out = static_cast<IKSOObjectFactory*>(this);
    // The reference for the caller, who releases it like that of a newly created object.
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CreateInstanceWithOuter(REFCLSID, IUnknown*, IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Dispose(IUnknown* component) override {
    // Id and visibility are read before the real list gets the component, since they describe it
    // at the moment it is handed over.
    InterfacePtr<IKSOXmlElement> element;
    GetComponentElement(component, element.Receive());
    const auto placed = FaceOf<IOstrelComponent>(component);
    handed.push_back(Attribute(element.Get(), "id") + (placed.IsSet() && !placed->IsVisible() ? " hidden" : " shown"));
    return real_->Dispose(component);
  }
  HRESULT STDMETHODCALLTYPE Discard(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DisposeObject(IUnknown*) override { return E_NOTIMPL; }

 private:
  InterfacePtr<IComponentList> real_;
};

class ElementHelpersTest : public gridtest::HostedLayout {};

// The result keeps the template's tag, because the entry's "New Row" is not a component type.
// Attribute b is in both and takes the entry's value; a and c come from the one element that has
// them.
TEST_F(ElementHelpersTest, TheMergedElementTakesTheEntrysAttributesOverTheTemplates) {
  auto templateElement = Element(Framework("statictext"), {{"a", "template a"}, {"b", "template b"}});
  auto entry = Element("New Row", {{"b", "entry b"}, {"c", "entry c"}});
  InterfacePtr<IKSOObjectFactory> factory;
  ASSERT_EQ(factory.QueryFrom(Site()), S_OK);
  InterfacePtr<IKSOXmlElement> merged;
  ASSERT_EQ(CreateMergedElement(factory.Get(), templateElement, entry, merged.Receive()), S_OK);
  EXPECT_EQ(ElementTypeName(merged.Get()), Framework("statictext"));
  EXPECT_EQ(Attribute(merged.Get(), "a"), "template a");
  EXPECT_EQ(Attribute(merged.Get(), "b"), "entry b");
  EXPECT_EQ(Attribute(merged.Get(), "c"), "entry c");
}

// The root matches too but is passed over, and "outer" gives way to "inner" because descendants
// are tried before their parent. Values compare without case. "later" would match as well, but the
// search has ended by then.
TEST_F(ElementHelpersTest, FindsTheDeepestHolderOfAnAttributeFirstAndNeverTheRoot) {
  auto root = Build(R"(<o:staticlayout id="root" role="toasterholder" width="100" height="100">
                         <o:staticlayout id="outer" role="TOASTERHOLDER" width="50" height="50">
                           <o:statictext id="inner" role="ToasterHolder" text="x"/>
                         </o:staticlayout>
                         <o:statictext id="later" role="toasterholder" text="y"/>
                       </o:staticlayout>)");
  ASSERT_TRUE(root.IsSet());
  InterfacePtr<IOstrelComponent> found;
  ASSERT_EQ(FindDescendantByAttribute("role", "toasterholder", root.Get(), found.Receive()), S_OK);
  InterfacePtr<IKSOXmlElement> element;
  GetComponentElement(found.Get(), element.Receive());
  EXPECT_EQ(Attribute(element.Get(), "id"), "inner");
  EXPECT_EQ(FindDescendantByAttribute("role", "nothing", root.Get(), found.Receive()), E_FAIL);
}

TEST_F(ElementHelpersTest, DisposesEachColumnOnceInDocumentOrderAfterHidingIt) {
  auto grid = Build(R"(<o:grid width="300" height="100">
      <o:gridcolumn id="first" width="100"><o:subgridcolumn><o:statictext/></o:subgridcolumn></o:gridcolumn>
      <o:gridcolumn id="second" width="100"><o:subgridcolumn><o:statictext/></o:subgridcolumn></o:gridcolumn>
      <o:gridcolumn id="third" width="100"><o:subgridcolumn><o:statictext/></o:subgridcolumn></o:gridcolumn>
    </o:grid>)");
  ASSERT_TRUE(grid.IsSet());
  // Passed below as the factory, so that DisposeChildren obtains this list instead of the host's.
  auto lists = testsupport::MakeFake<RecordingListA>(Site());
  const auto columns = FaceOf<IComponentContainer>(grid.Get());
  ASSERT_EQ(columns->GetCount(), 3);
  EXPECT_EQ(DisposeChildren(lists.Get(), columns.Get(), false), S_OK);
  // Each id appears once and in markup order, and each column was already invisible when it was
  // handed over.
  EXPECT_EQ(lists->handed, (std::vector<std::string>{"first hidden", "second hidden", "third hidden"}));
  EXPECT_EQ(columns->GetCount(), 0);

  // Nothing to hand over: the result is still that of obtaining the list.
  EXPECT_EQ(DisposeChildren(lists.Get(), columns.Get(), false), S_OK);
  EXPECT_EQ(lists->handed.size(), 3u);
}

}  // namespace
