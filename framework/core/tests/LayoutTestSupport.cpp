/*
 * Builds layout trees from XML elements for the layout tests and reads back what the layouts did
 * to them. The constructor registers the element names and offers the same builder through the
 * host's site. Build keeps each component it gets in built_, and the destructor takes those trees
 * apart. The static helpers reach a component through its interfaces alone, so a test need not
 * know its class.
 */
#include "LayoutTestSupport.h"

#include "core/layouts/BoxLayouts.h"
#include "core/layouts/LockableLayout.h"
#include "core/layouts/ProportionalLayout.h"
#include "core/layouts/TableCell.h"
#include "core/layouts/TableLayouts.h"

using testsupport::MakeFake;

namespace layouttest {

namespace {

// Takes a built tree apart from the leaves up, so that no component outlives
// the test holding its parent.
void Dismantle(IUnknown* component) {
  auto container = FaceOf<IComponentContainer>(component);
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(container.Get())) {
    // Goes down before detaching, so the child's own children have lost their parent by the time
    // the child loses its own.
    Dismantle(child.Get());
    auto placed = FaceOf<IOstrelComponent>(child.Get());
    if (placed.IsSet()) placed->SetParent(nullptr);
  }
}

}  // namespace

LayoutTest::LayoutTest() : builder_(host_.Site()) {
  builder_.Register<Box>("box");
  builder_.Register<VerticalLayout>("verticallayout");
  builder_.Register<HorizontalLayout>("horizontallayout");
  builder_.Register<TableLayout>("tablelayout");
  builder_.Register<TableRow>("tablerow");
  builder_.Register<TableCell>("tablecell");
  builder_.Register<ProportionalLayout>("proportionallayout");
  builder_.Register<LockableLayout>("lockablelayout");
  host_.site->Provide(CLSID_ComponentBuilder, builder_);
}

LayoutTest::~LayoutTest() {
  for (const InterfacePtr<IUnknown>& component : built_) Dismantle(component.Get());
}

InterfacePtr<IUnknown> LayoutTest::Build(const InterfacePtr<IKSOXmlElement>& element, HRESULT expected) {
  InterfacePtr<IUnknown> component;
  // A wrong result is recorded but does not stop the test. A component handed out along with a
  // failure code is still kept for the teardown.
  EXPECT_EQ(builder_.Face()->Build(nullptr, element.Get(), component.Receive()), expected);
  if (component.IsSet()) built_.push_back(component);
  return component;
}

std::string LayoutTest::Bounds(IUnknown* component) {
  auto placed = FaceOf<IOstrelComponent>(component);
  if (!placed.IsSet()) return "?";
  POINT position{};
  SIZE size{};
  placed->GetPosition(&position);
  placed->GetSize(&size);
  // A component at (5, 6) with size 30 by 20 reads "5,6 30x20".
  return std::to_string(position.x) + "," + std::to_string(position.y) + " " + Text(size);
}

std::string LayoutTest::ChildBounds(IUnknown* container) {
  std::string bounds;
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(FaceOf<IComponentContainer>(container).Get())) {
    // The separator goes before the second child onwards, so an empty container gives an empty
    // string.
    if (!bounds.empty()) bounds += " | ";
    bounds += Bounds(child.Get());
  }
  return bounds;
}

InterfacePtr<IUnknown> LayoutTest::ChildAt(IUnknown* container, long index) {
  InterfacePtr<IUnknown> child;
  auto children = FaceOf<IComponentContainer>(container);
  // The result stays unset when the component is no container or GetAt delivers nothing.
  if (children.IsSet()) children->GetAt(index, child.Receive());
  return child;
}

// The component must answer IOstrelComponent, because the pointer is used unchecked.
void LayoutTest::Resize(IUnknown* component, SIZE size) { FaceOf<IOstrelComponent>(component)->SetSize(size); }

HRESULT LayoutTest::LayOut(IUnknown* component) { return FaceOf<ILayout>(component)->Layout(); }

SIZE LayoutTest::MinSize(IUnknown* component) {
  SIZE size{};
  FaceOf<ISizeConstraints>(component)->GetMinSize(&size);
  return size;
}

SIZE LayoutTest::MaxSize(IUnknown* component) {
  SIZE size{};
  FaceOf<ISizeConstraints>(component)->GetMaxSize(&size);
  return size;
}

std::string LayoutTest::Text(SIZE size) { return std::to_string(size.cx) + "x" + std::to_string(size.cy); }

}  // namespace layouttest
