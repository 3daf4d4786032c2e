/*
 * Runs a popup menu whose items exist only while it is open. Show and HandleKey both call Open,
 * which builds the items from the XML element and tells the listeners, then carry out the chosen
 * command, and finally call Close, which discards the items again. The Win32 menu itself lives
 * from Configure to ReleaseParts. Show needs an owner, which gives the window, the origin and the
 * region the menu is placed by. The owner is held without a reference, so OnParentLost clears it
 * when that parent goes.
 */
#include "controls/menus/PopupMenu.h"

#include <string>
#include <vector>

#include "controls/common/WeakListener.h"
#include "core/attributes/AttributeValues.h"
#include "core/components/EventFunctors.h"
#include "core/com/FaceOf.h"
#include "core/menus/MenuEntries.h"
#include "core/windows/HostWindow.h"
#include "core/menus/MenuKeySearch.h"
#include "core/util/MessageBoxSeam.h"
#include "core/windows/Monitors.h"
#include "core/com/Result.h"
#include "core/components/SiteLookups.h"
#include "interfaces/ComponentList.h"
#include "interfaces/HostServices.h"

namespace {

constexpr char kWarningTitle[] = "Warning: XML Error";
constexpr char kBottomClipped[] =
    "Specified bottom region of popupmenu was clipped to smaller value of owning component";
constexpr char kRightClipped[] =
    "Specified right region of popupmenu was clipped to smaller value of owning component";

// "left,top,right,bottom"; false unless there are four numbers.
bool ParseRegionEdges(const char* text, RECT* region) {
  // Only the number of parts is checked: atol turns a part that is no number into 0.
  const std::vector<std::string> numbers = SplitTokens(text, ",");
  if (numbers.size() != 4) return false;
  *region = {atol(numbers[0].c_str()), atol(numbers[1].c_str()), atol(numbers[2].c_str()),
             atol(numbers[3].c_str())};
  return true;
}

// The part of the tag after its namespace ("URI:local").
std::string LocalName(const std::string& tag) {
  // The last colon counts, so "urn:menus:popupmenu" gives "popupmenu".
  const size_t colon = tag.rfind(':');
  return colon == std::string::npos ? tag : tag.substr(colon + 1);
}

}  // namespace

HRESULT PopupMenu::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IComponentContainer)) {
    return Answer(static_cast<IComponentContainer*>(&children_), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

void PopupMenu::ReleaseParts() {
  // Key handling ends first, so that no key can open the menu while it is taken apart. The
  // children leave before the handle their entries belong to is destroyed.
  UnregisterKeyHandler();
  separators_.Clear();
  children_.RemoveAll();
  if (menu_) DestroyMenu(menu_);
  menu_ = nullptr;
}

HRESULT PopupMenu::Configure(IKSOXmlElement* element) {
  // The handle stays set even when a later step fails, so a second Configure is refused until
  // ReleaseParts has run.
  if (menu_) return KSO_E_WRONGSTATE;
  if (!element) return E_INVALIDARG;
  menu_ = CreatePopupMenu();
  if (!menu_) return E_FAIL;
  HRESULT hr = MenuElement::Configure(element);
  if (FAILED(hr)) return hr;
  if (LocalName(ElementTypeName()) == "popupmenu") mode_ = 0;

  // The window keeps its key handlers alive; a stand-in keeps the menu from
  // holding itself (and its element, and its layout) through its window.
  InterfacePtr<IFocusManager> focus;
  InterfacePtr<IUnknown> keyHandler = WeakListener::For(Identity());
  if (keyHandler.IsSet() && SUCCEEDED(CreateSiteObject(site(), IID_IHostServices, focus.Receive())) &&
      focus.IsSet() && SUCCEEDED(focus->AddKeyHandler(keyHandler.Get()))) {
    // Kept only when the registration succeeded, so that UnregisterKeyHandler removes just what
    // was added. Without it the menu still works, but gets no keys.
    focus_ = focus;
    keyHandler_ = keyHandler;
  }

  ShortString text;
  RECT region{};
  // A missing region, or one without four parts, is ignored; one with four parts whose edges are
  // not in order makes Configure fail.
  if (SUCCEEDED(GetAttributeString(element, "region", text)) && ParseRegionEdges(text.c_str(), &region)) {
    return SetRegion(&region);
  }
  return S_OK;
}

HRESULT PopupMenu::Show(const POINT* point, BOOL fromWindow) {
  if (!menu_) return KSO_E_WRONGSTATE;
  if (!owner_) return E_FAIL;
  // Listeners and the chosen command run before this method ends and may release the menu.
  const InterfacePtr<IUnknown> keepAlive(Identity());
  HWND window = nullptr;
  POINT origin{};
  HRESULT hr = FindOwnerWindow(&window, &origin);
  if (FAILED(hr)) return hr;

  Open();
  const RECT region = RegionInOwner();
  POINT anchor = origin;
  // A point counts from the owner's corner unless fromWindow is set: with the origin at (30, 40),
  // the point (5, 20) becomes (35, 60) in the window.
  if (point) anchor = fromWindow ? *point : POINT{origin.x + point->x, origin.y + point->y};
  ClientToScreen(window, &anchor);
  BOOL moved = FALSE;
  POINT clamped = anchor;
  if (SUCCEEDED(MonitorSet::System().ClampPointToNearestMonitor(&clamped, &moved, false)) && moved) anchor = clamped;

  // Without a point the menu keeps clear of the region's rows: Windows puts
  // it above or below them.
  TPMPARAMS params{};
  params.cbSize = sizeof params;
  POINT regionTop{origin.x, origin.y + region.top};
  ClientToScreen(window, &regionTop);
  params.rcExclude = {-10000, regionTop.y, 10000, regionTop.y + (region.bottom - region.top)};
  // TPM_RETURNCMD makes the call return the chosen id, or 0 if nothing was chosen, and
  // TPM_NONOTIFY keeps the window from being told. The command therefore has to be delivered by
  // hand below.
  const UINT chosen = static_cast<UINT>(TrackPopupMenuEx(menu_, TPM_RETURNCMD | TPM_NONOTIFY | TPM_VERTICAL,
                                                         anchor.x, anchor.y, window, point ? nullptr : &params));
  hr = S_OK;
  if (chosen != 0) {
    // Must come before Close, which drops the items the id belongs to.
    RouteCommand(window, chosen);
    hr = OSTREL_S_COMMANDCHOSEN;
  }
  Close();
  return hr;
}

void PopupMenu::RouteCommand(HWND window, UINT commandId) {
  // An id that no item of this menu takes goes to the window as an ordinary WM_COMMAND.
  if (!InvokeMenuCommand(menu_, commandId)) SendMessageA(window, WM_COMMAND, commandId, 0);
}

HRESULT PopupMenu::GetRegion(RECT* region) {
  if (!region || !region_) return E_FAIL;
  *region = *region_;
  return S_OK;
}

HRESULT PopupMenu::SetRegion(const RECT* region) {
  if (!region) {
    region_.reset();
    return S_OK;
  }
  // An empty or reversed region is refused, and the previous one stays in force.
  if (region->left >= region->right || region->top >= region->bottom) return E_INVALIDARG;
  region_ = *region;
  return S_OK;
}

HRESULT PopupMenu::GetOwner(IUnknown** owner) {
  if (!owner) return E_INVALIDARG;
  *owner = owner_;
  if (!owner_) return E_FAIL;
  owner_->AddRef();
  return S_OK;
}

HRESULT PopupMenu::SetOwner(IUnknown* owner) {
  // Owners are compared by their IUnknown, the one pointer COM guarantees to be the same for an
  // object whichever interface was passed in.
  auto identity = FaceOf<IUnknown>(owner);
  if (identity.Get() == owner_) return S_OK;
  // Cleared before the checks, so a refused owner leaves the menu with none rather than with the
  // old one.
  owner_ = nullptr;
  if (!identity.IsSet()) return S_OK;
  // The menu is placed by the owner's position and size.
  if (!FaceOf<IOstrelComponent>(identity.Get()).IsSet()) return E_FAIL;
  owner_ = identity.Get();
  return S_OK;
}

HRESULT PopupMenu::SetMode(long mode) {
  mode_ = mode;
  return S_OK;
}

HRESULT PopupMenu::Cancel() {
  HWND window = nullptr;
  POINT origin{};
  if (!owner_ || FAILED(FindOwnerWindow(&window, &origin))) return E_FAIL;
  // The default handling of WM_CANCELMODE ends menu tracking, so TrackPopupMenuEx returns in Show,
  // which then closes the menu as usual.
  SendMessageA(window, WM_CANCELMODE, 0, 0);
  return S_OK;
}

HRESULT PopupMenu::ReleaseResources() {
  UnregisterKeyHandler();
  if (open_) Close();
  return S_OK;
}

HRESULT PopupMenu::HandleKey(const KeyEvent* key) {
  if (!key || !(key->flags & kKeyFlagDown)) return E_FAIL;
  const InterfacePtr<IUnknown> keepAlive(Identity());
  // The items have to be built before their shortcuts can be searched, even though nothing is
  // shown.
  if (!open_) Open();
  InterfacePtr<IShortcutText> item;
  const HRESULT hr = FindMenuItemByKey(&children_, key->code, key->modifiers, item.Receive());
  // Invoked before Close for the same reason as in Show. The caller gets the result of the search,
  // not that of the command.
  if (SUCCEEDED(hr)) item->Invoke();
  Close();
  return hr;
}

void PopupMenu::OnParentLost(IComponentContainer* parent) {
  // The owner is the parent that held the menu; it may go now.
  if (FaceOf<IUnknown>(parent).Get() == owner_) owner_ = nullptr;
  MenuElement::OnParentLost(parent);
}

HRESULT PopupMenu::FindOwnerWindow(HWND* window, POINT* origin) {
  *origin = {};
  *window = NativeWindowOf(owner_);
  // An owner with a window of its own is its own origin, (0, 0). Otherwise the host's window is
  // used, with the owner's offset inside it.
  if (*window) return S_OK;
  InterfacePtr<IUnknown> host;
  HRESULT hr = FindHostWindow(owner_, host.Receive());
  if (FAILED(hr)) return hr;
  *window = NativeWindowOf(host.Get());
  return SumOffsetsToAncestor(owner_, host.Get(), &origin->x, &origin->y);
}

RECT PopupMenu::RegionInOwner() {
  SIZE size{};
  auto owner = FaceOf<IOstrelComponent>(owner_);
  if (owner.IsSet()) owner->GetSize(&size);
  if (!region_) return {0, 0, size.cx, size.cy};
  RECT region = *region_;
  // Only the bottom and right edges are cut. A region of 0,0,200,40 in an owner of 150 by 30
  // becomes 0,0,150,30, with a warning for each edge.
  if (size.cy < region.bottom) {
    region.bottom = size.cy;
    ShowWarningBox(kWarningTitle, kBottomClipped);
  }
  if (size.cx < region.right) {
    region.right = size.cx;
    ShowWarningBox(kWarningTitle, kRightClipped);
  }
  return region;
}

void PopupMenu::Open() {
  BuildChildren(element());
  open_ = true;
  MenuEventFunctor1 event(Identity());
  NotifyListeners(event);
  PassMenuEvent(&children_, Identity(), true);
  // Comes last, because listeners may change the items while they hear of the opening.
  separators_.Tidy(&children_, menu_);
}

void PopupMenu::Close() {
  MenuEventFunctor2 event(Identity());
  // Listeners hear of the closing while the items are still there.
  NotifyListeners(event);
  PassMenuEvent(&children_, Identity(), false);
  separators_.Clear();
  DropItems();
  // With the items gone their ids are free, so the next opening numbers from the same base.
  lastCommandId_ = kFrameworkCommandBase;
  open_ = false;
}

void PopupMenu::DropItems() {
  // Items built with actors stay bound to them in the host until the host's
  // list takes them down: only dropped from the menu, every showing and
  // every key the menu searched would leave its items behind for good.
  // Discarded, a turn later: the menu may close from inside an item's command.
  InterfacePtr<IComponentList> list;
  if (SUCCEEDED(CreateSiteObject(site(), CLSID_ComponentListA, list.Receive())) && list.IsSet()) {
    for (long i = 0, count = children_.GetCount(); i < count; ++i) {
      InterfacePtr<IUnknown> item;
      if (SUCCEEDED(children_.GetAt(i, item.Receive())) && item.IsSet()) list->Discard(item.Get());
    }
  }
  // Comes after the loop, which needs the collection to find the items. Without a component list
  // the items are only removed.
  children_.RemoveAll();
}

void PopupMenu::UnregisterKeyHandler() {
  // Releasing focus_ below makes a repeated call do nothing, which matters because
  // ReleaseResources and ReleaseParts both come here.
  if (!focus_.IsSet()) return;
  focus_->RemoveKeyHandler(keyHandler_.Get());
  WeakListener::Detach(keyHandler_.Get());
  keyHandler_.Release();
  focus_.Release();
}
