// The dynamic layout manager: attaching to a host's children, opening the
// menu under a click, and keeping menu regions in proportion to the host.
#include "core/menus/DynamicLayoutManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "FakeContainer.h"
#include "FakeObject.h"
#include "core/com/Result.h"
#include "interfaces/ChildCollectionFace.h"

using testsupport::FakeChildList;
using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

// A popup menu with a region and a mode that records where it was shown.
class FakePopup final : public MultiInterfaceObject<IPopupMenu> {
 public:
  FakePopup(std::optional<RECT> r, long m) : region(r), mode(m) {}
  std::optional<RECT> region;
  long mode;
  std::vector<POINT> shownAt;
  BOOL shownFromWindow = FALSE;
  HRESULT showResult = S_OK;

  HRESULT STDMETHODCALLTYPE Show(const POINT* point, BOOL fromWindow) override {
    // A null point is recorded as {-1, -1}, so the call still counts and cannot pass for one of
    // the points used here.
    shownAt.push_back(point ? *point : POINT{-1, -1});
    shownFromWindow = fromWindow;
    return showResult;
  }
  HRESULT STDMETHODCALLTYPE GetRegion(RECT* out) override {
    // Failure is how a menu says that it has no region; the manager then treats it as covering the
    // whole host.
    if (!out || !region) return E_FAIL;
    *out = *region;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetRegion(const RECT* r) override {
    if (r) region = *r;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMode(long m) override {
    mode = m;
    return S_OK;
  }
  long STDMETHODCALLTYPE GetMode() override { return mode; }
  HRESULT STDMETHODCALLTYPE Cancel() override { return E_NOTIMPL; }
};

// A window-like host: its size, and its children under the child-collection
// face (which answers IComponentContainer and, through it, the host).
class FakeHost final : public MultiInterfaceObject<IOstrelComponent, FakeChildList> {
 public:
  SIZE size{400, 300};
  bool answersFace = true;

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // Only the child-collection face is refused; IComponentContainer is still answered. That lets
    // a test show that Attach depends on the face itself.
    if (out && IsEqualIID(iid, IID_IChildCollectionFace) && !answersFace) return Answer(nullptr, out);
    if (out && (IsEqualIID(iid, IID_IChildCollectionFace) || IsEqualIID(iid, IID_IComponentContainer))) {
      // The cast picks the right base before the pointer becomes void*. With several bases,
      // passing this unconverted could hand out the wrong vtable. Both IDs get the same pointer,
      // so a caller has to use it as an IComponentContainer.
      return Answer(static_cast<IComponentContainer*>(this), out);
    }
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }

  HRESULT STDMETHODCALLTYPE GetParent(IComponentContainer**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetParent(IComponentContainer*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVisible(BOOL) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE IsVisible() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsShown() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsEffectivelyEnabled() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE GetPosition(POINT* p) override {
    *p = {};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPosition(POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveBy(POINT) override { return E_NOTIMPL; }
  // The size is read afresh on every call, so a test resizes the host just by assigning to size.
  HRESULT STDMETHODCALLTYPE GetSize(SIZE* s) override {
    *s = size;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetSize(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBounds(POINT, SIZE) override { return E_NOTIMPL; }
};

// A missing region becomes all -1, so comparing it with an expected rectangle fails instead of
// reading an empty optional.
RECT Region(const FakePopup& popup) { return popup.region.value_or(RECT{-1, -1, -1, -1}); }

MATCHER_P4(IsRect, left, top, right, bottom, "") {
  return arg.left == left && arg.top == top && arg.right == right && arg.bottom == bottom;
}

class DynamicLayoutManagerTest : public ::testing::Test {
 protected:
  // The host inherits from several interfaces, so the cast names the base whose IUnknown is meant.
  IUnknown* HostUnknown() { return static_cast<AggregatableObject*>(host.Get()); }
  void Add(IUnknown* child) { host->Append(child); }

  // Declared before the manager and so destroyed after it: the host is still alive when the
  // manager lets go of it.
  FakeRef<FakeHost> host = MakeFake<FakeHost>();
  DynamicLayoutManager manager;
};

TEST_F(DynamicLayoutManagerTest, AttachesOnceToTheHostsChildCollection) {
  EXPECT_EQ(manager.Attach(nullptr), E_INVALIDARG);
  IComponentContainer* container = nullptr;
  EXPECT_EQ(manager.GetContainer(&container), E_INVALIDARG);

  host->answersFace = false;
  // A failed Attach leaves the manager unattached, which is why the same host can be attached two
  // lines further on. After a success a second Attach is refused, even for the same host.
  EXPECT_EQ(manager.Attach(HostUnknown()), E_NOINTERFACE);
  host->answersFace = true;
  ASSERT_EQ(manager.Attach(HostUnknown()), S_OK);
  EXPECT_EQ(manager.Attach(HostUnknown()), E_FAIL);

  EXPECT_EQ(manager.GetContainer(nullptr), E_INVALIDARG);
  ASSERT_EQ(manager.GetContainer(&container), S_OK);
  EXPECT_EQ(container, static_cast<IComponentContainer*>(host.Get()));
  // GetContainer hands out a reference of its own, and the caller has to release it.
  container->Release();
}

TEST_F(DynamicLayoutManagerTest, OpensTheFirstMenuOfTheClickKindWhoseRegionHoldsThePoint) {
  auto plain = MakeFake<FakePopup>(RECT{100, 30, 300, 150}, 0);
  auto context = MakeFake<FakePopup>(RECT{100, 30, 300, 150}, 1);
  auto later = MakeFake<FakePopup>(RECT{0, 0, 400, 300}, 0);
  auto other = MakeFake<testsupport::FakeContainer>();
  EXPECT_EQ(manager.OpenMenuAt({150, 50}, FALSE, FALSE), E_FAIL);  // not attached

  // The order of adding is the order of the search. The first child is not a popup menu and must
  // be passed over, and later covers the whole host, so it would win every plain click if it came
  // before plain.
  Add(other);
  Add(plain);
  Add(context);
  Add(later);
  ASSERT_EQ(manager.Attach(HostUnknown()), S_OK);

  // The result of Show comes back from OpenMenuAt unchanged, so a caller can tell a chosen command
  // from a menu that merely opened.
  plain->showResult = OSTREL_S_COMMANDCHOSEN;
  EXPECT_EQ(manager.OpenMenuAt({150, 50}, FALSE, TRUE), OSTREL_S_COMMANDCHOSEN);
  ASSERT_EQ(plain->shownAt.size(), 1u);
  EXPECT_EQ(plain->shownAt[0].x, 150);
  EXPECT_TRUE(plain->shownFromWindow);
  EXPECT_TRUE(later->shownAt.empty());

  // The third argument's neighbour, TRUE here, asks for a menu of mode 1. The plain menu has the
  // same region and comes first, but its mode is 0.
  EXPECT_EQ(manager.OpenMenuAt({150, 50}, TRUE, FALSE), S_OK);
  EXPECT_EQ(context->shownAt.size(), 1u);

  // Left and top edges are inside, right and bottom edges outside.
  struct Case {
    POINT point;
    bool inPlain;
  };
  // A point that misses plain falls through to later, so exactly one of the two opens each time.
  // With the region {100, 30, 300, 150}, x = 299 is the last column inside and x = 300 the first
  // outside.
  for (const Case& c : {Case{{100, 30}, true}, Case{{299, 149}, true}, Case{{300, 50}, false},
                        Case{{150, 150}, false}, Case{{99, 50}, false}}) {
    plain->shownAt.clear();
    later->shownAt.clear();
    manager.OpenMenuAt(c.point, FALSE, FALSE);
    EXPECT_EQ(plain->shownAt.size(), c.inPlain ? 1u : 0u) << c.point.x << "," << c.point.y;
    EXPECT_EQ(later->shownAt.size(), c.inPlain ? 0u : 1u) << c.point.x << "," << c.point.y;
  }
  // No context menu holds this point.
  EXPECT_EQ(manager.OpenMenuAt({10, 10}, TRUE, FALSE), E_FAIL);
}

TEST_F(DynamicLayoutManagerTest, AMenuWithoutRegionCoversTheWholeHost) {
  auto whole = MakeFake<FakePopup>(std::nullopt, 1);
  Add(whole);
  ASSERT_EQ(manager.Attach(HostUnknown()), S_OK);
  // The host is 400 by 300, so {399, 299} is its last point. At x = 400 the click is outside, and
  // even a menu without a region does not open.
  EXPECT_EQ(manager.OpenMenuAt({399, 299}, TRUE, FALSE), S_OK);
  EXPECT_EQ(manager.OpenMenuAt({400, 10}, TRUE, FALSE), E_FAIL);
  EXPECT_EQ(whole->shownAt.size(), 1u);
}

TEST_F(DynamicLayoutManagerTest, RegionsFollowTheHostInPercent) {
  auto menu = MakeFake<FakePopup>(RECT{100, 30, 300, 150}, 1);
  auto wide = MakeFake<FakePopup>(RECT{0, 0, 500, 300}, 1);
  auto none = MakeFake<FakePopup>(std::nullopt, 1);
  Add(menu);
  Add(wide);
  Add(none);
  manager.RecordPlacements(HostUnknown());  // not attached: nothing
  // A width of -1 means that nothing has been recorded yet.
  EXPECT_EQ(manager.RecordedHostSize().cx, -1);
  ASSERT_EQ(manager.Attach(HostUnknown()), S_OK);

  manager.RecordPlacements(HostUnknown());
  EXPECT_EQ(manager.RecordedHostSize().cx, 400);
  manager.ApplyPlacements({800, 600});
  // Left, top, width and height are kept as shares of the host, not the right and bottom edges. In
  // 400 by 300 the menu is 200 wide and 120 high, which gives 50% and 40%. At 800 by 600 that
  // makes 400 and 240, added to the new corner {200, 60}.
  EXPECT_THAT(Region(*menu.Get()), IsRect(200, 60, 600, 300));  // 25%, 10%, 50%, 40%
  // Reaching past the host, the width is recorded as 100% at most.
  EXPECT_THAT(Region(*wide.Get()), IsRect(0, 0, 800, 600));
  // Applying must not give a region to a menu that had none, or it would stop covering the whole
  // host.
  EXPECT_FALSE(none->region.has_value());

  // A host without area records nothing: the percentages stay.
  host->size = {0, 300};
  // A width of 0 cannot be divided by, so the call leaves the earlier record alone, including the
  // host size of 400.
  manager.RecordPlacements(HostUnknown());
  EXPECT_EQ(manager.RecordedHostSize().cx, 400);
  manager.ApplyPlacements({400, 300});
  // The sizes come from the recorded shares and not from the current region, so going back to 400
  // by 300 restores the first rectangle exactly.
  EXPECT_THAT(Region(*menu.Get()), IsRect(100, 30, 300, 150));

  // Recording again replaces a menu's record; clearing forgets them all.
  host->size = {200, 300};
  // Against a width of 200 the same region has its left edge at 50% and a width of 100%. Applied
  // to 400 this gives 200 and 400, so the right edge lands at 600, past the host: the limit of
  // 100% holds for the width, not for left and width together.
  manager.RecordPlacements(HostUnknown());
  manager.ApplyPlacements({400, 300});
  EXPECT_THAT(Region(*menu.Get()), IsRect(200, 30, 600, 150));
  manager.ClearPlacements();
  // With no records left, applying a new size moves nothing, and the menu keeps its last region.
  manager.ApplyPlacements({800, 600});
  EXPECT_THAT(Region(*menu.Get()), IsRect(200, 30, 600, 150));
}

}  // namespace
