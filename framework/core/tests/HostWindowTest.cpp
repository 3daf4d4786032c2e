/*
 * Checks the helpers that walk from a component up through its parents to find a window, add up
 * positions or place a window among its siblings. The fixture builds a chain of three containers
 * in which only the outermost has a real window, so the expected results are sums of known
 * positions. FindHostWindow hands out a reference that the caller releases. Real windows are
 * created because screen origins and z-order come from the system.
 */
#include "core/windows/HostWindow.h"

#include <gtest/gtest.h>

#include "FakeContainer.h"
#include "interfaces/PopupMenuFace.h"

using testsupport::FakeContainer;

namespace {

// A popup menu whose owner is given.
class PopupWithOwner final : public MultiInterfaceObject<IPopupMenu> {
 public:
  // Borrowed: the test keeps the owner alive, and GetOwner adds a reference for its caller.
  IUnknown* owner = nullptr;
  HRESULT STDMETHODCALLTYPE Show(const POINT*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRegion(RECT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetRegion(const RECT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown** out) override {
    *out = owner;
    if (!owner) return E_FAIL;
    owner->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetMode(long) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetMode() override { return 0; }
  HRESULT STDMETHODCALLTYPE Cancel() override { return E_NOTIMPL; }
};

HWND MakeWindow(HWND parent, int x, int y) {
  // A popup style without border or caption puts the client area exactly at x, y, so the expected
  // screen origins need no frame correction.
  const DWORD style = parent ? WS_CHILD | WS_VISIBLE : WS_POPUP;
  return CreateWindowExA(0, "STATIC", "", style, x, y, 300, 200, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
}

// window-owning host > middle container > leaf container, each placed in its parent.
class HostWindowTest : public ::testing::Test {
 protected:
  HostWindowTest() {
    host->window = MakeWindow(nullptr, 200, 150);
    middle->parent = host;
    middle->position = {10, 20};
    leaf->parent = middle;
    leaf->position = {3, 4};
  }
  ~HostWindowTest() override {
    // Destroying the host window also destroys its child windows, including those made by the
    // restacking test.
    DestroyWindow(host->window);
    for (FakeContainer* c : {host, middle, leaf}) c->Release();
  }
  FakeContainer* host = FakeContainer::Create();
  FakeContainer* middle = FakeContainer::Create();
  FakeContainer* leaf = FakeContainer::Create();
};

TEST_F(HostWindowTest, FindsTheNearestWindowAboveAndFollowsPopupOwners) {
  IUnknown* found = nullptr;
  ASSERT_EQ(FindHostWindow(leaf->AsUnknown(), &found), S_OK);
  EXPECT_EQ(found, host->AsUnknown());
  found->Release();

  PopupWithOwner popup;
  // The popup lives on the stack and starts with a count of 0. This reference keeps balanced
  // AddRef and Release calls during the search from taking it back to 0.
  popup.AddRef();
  popup.owner = leaf->AsUnknown();
  ASSERT_EQ(FindHostWindow(static_cast<AggregatableObject*>(&popup), &found), S_OK);
  EXPECT_EQ(found, host->AsUnknown());
  found->Release();

  // The host itself has no parent: nothing above it has a window.
  EXPECT_EQ(FindHostWindow(host->AsUnknown(), &found), E_FAIL);
  EXPECT_EQ(found, nullptr);
}

TEST_F(HostWindowTest, OffsetsAddUpToTheAncestorAndConvertPointsIntoIt) {
  long dx = 0, dy = 0;
  ASSERT_EQ(SumOffsetsToAncestor(leaf->AsUnknown(), host->AsUnknown(), &dx, &dy), S_OK);
  // The leaf's 3 and the middle's 10 give 13, and 4 + 20 gives 24. The ancestor's own position is
  // not part of the sum.
  EXPECT_EQ(dx, 13);
  EXPECT_EQ(dy, 24);

  POINT point{1, 1};
  ASSERT_EQ(ToAncestorCoordinates(leaf->AsUnknown(), host->AsUnknown(), &point), S_OK);
  EXPECT_EQ(point.x, 14);
  EXPECT_EQ(point.y, 25);

  FakeContainer* stranger = FakeContainer::Create();
  // The stranger is not on the leaf's parent chain, so the walk ends without meeting it and the
  // call fails.
  EXPECT_EQ(SumOffsetsToAncestor(leaf->AsUnknown(), stranger->AsUnknown(), &dx, &dy), E_FAIL);
  stranger->Release();

  POINT origin{};
  ASSERT_EQ(GetComponentScreenOrigin(leaf->AsUnknown(), &origin), S_OK);
  EXPECT_EQ(origin.x, 200 + 13);
  EXPECT_EQ(origin.y, 150 + 24);
}

TEST_F(HostWindowTest, RestackPlacesTheWindowBelowEveryDescendantWindow) {
  HWND first = MakeWindow(host->window, 0, 0);
  HWND nested = MakeWindow(host->window, 0, 0);
  HWND moved = MakeWindow(host->window, 0, 0);
  // z-order from the top: moved, nested, first (later windows go on top).
  SetWindowPos(moved, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  FakeContainer* a = FakeContainer::Create();
  FakeContainer* group = FakeContainer::Create();
  FakeContainer* b = FakeContainer::Create();
  a->window = first;
  b->window = nested;
  // This window belongs to a container inside another one, so looking only at the host's direct
  // children would miss it.
  group->Append(b->AsUnknown());
  host->Append(a->AsUnknown());
  host->Append(group->AsUnknown());

  RestackChildWindows(host, moved);
  // Together the two checks fix the whole order from the top: first, nested, moved.
  EXPECT_EQ(GetWindow(nested, GW_HWNDNEXT), moved);
  EXPECT_EQ(GetWindow(host->window, GW_CHILD), first);
  // The lists are emptied before the releases because the host lives on until the fixture's
  // destructor and would otherwise still list these containers.
  host->RemoveAll();
  group->RemoveAll();
  for (FakeContainer* c : {a, group, b}) c->Release();
}

}  // namespace
