/*
 * Makes menu components by tag name, hosts them in a real window and reads back the Win32 menus
 * they produce. MenuHost registers the creators of the class table with its builder, so Build
 * turns a layout tree into components; CreateMenuComponent uses the same table without a builder.
 * WindowComponent takes the bar's menu in AttachMenuBar, and its window procedure passes messages
 * to Route, which reaches an item through the entry's item data or its command id and logs what it
 * saw. The reading functions ask Windows and not the components, so a test can compare the two.
 */
#include "MenuTestSupport.h"

#include <functional>

#include "controls/menus/Menu.h"
#include "controls/menus/MenuBar.h"
#include "controls/menus/MenuGroup.h"
#include "controls/menus/MenuItem.h"
#include "controls/menus/MenuSeparator.h"
#include "controls/menus/PopupMenu.h"
#include "controls/menus/ToggleMenuItems.h"
#include "core/com/FaceOf.h"
#include "core/menus/MenuEntries.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Component.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/MenuItems.h"
#include "interfaces/PopupMenuFace.h"

namespace menutest {

namespace {

using Creator = HRESULT (*)(IUnknown* outer, IUnknown** out);

// The builder in MenuHost and CreateMenuComponent both read this table, so a tag added here is
// known to both. popupmenu and contextmenu make the same class.
const std::map<std::string, Creator>& MenuClasses() {
  static const std::map<std::string, Creator> kClasses = {
      {"menubar", &CreateAggregatable<Made<MenuBar>>},
      {"menu", &CreateAggregatable<Made<Menu>>},
      {"menugroup", &CreateAggregatable<Made<MenuGroup>>},
      {"popupmenu", &CreateAggregatable<Made<PopupMenu>>},
      {"contextmenu", &CreateAggregatable<Made<PopupMenu>>},
      {"menuitem", &CreateAggregatable<Made<MenuItem>>},
      {"menutoggleitem", &CreateAggregatable<Made<MenuToggleItem>>},
      {"menuradioitem", &CreateAggregatable<Made<MenuRadioItem>>},
      {"menuseparator", &CreateAggregatable<Made<MenuSeparator>>},
  };
  return kClasses;
}

// Cuts through the last colon: "a:menuitem" gives "menuitem", and a tag without a colon is
// returned whole.
std::string LocalName(const std::string& tag) {
  const size_t colon = tag.rfind(':');
  return colon == std::string::npos ? tag : tag.substr(colon + 1);
}

std::string LabelOf(IUnknown* item) {
  auto text = FaceOf<ITextProperty>(item);
  InterfacePtr<ITextObject> label;
  if (!text.IsSet() || FAILED(text->GetText(label.Receive()))) return "?";
  char buffer[256] = {};
  CopyTextToChars(label.Get(), buffer, sizeof buffer);
  return buffer;
}

constexpr char kWindowClass[] = "OstrelMenuTestWindow";

}  // namespace

InterfacePtr<IUnknown> CreateMenuComponent(const std::string& tag) {
  InterfacePtr<IUnknown> component;
  const auto found = MenuClasses().find(LocalName(tag));
  if (found != MenuClasses().end()) found->second(nullptr, component.Receive());
  return component;
}

// The layout's own holder keeps the element alive, so the returned pointer is good for as long as
// the layout lives, also after the vector grows. Parent and child are linked in both directions.
LayoutElement* MenuLayout::Add(LayoutElement* parent, const std::string& tag, const Attributes& attributes) {
  elements_.push_back(testsupport::Element(tag, attributes));
  LayoutElement* element = elements_.back().Get();
  if (parent) {
    parent->Append(static_cast<IKSOXmlElement*>(element));
    element->SetOwner(static_cast<IKSOXmlElement*>(parent));
  }
  return element;
}

std::vector<LayoutElement*> MenuLayout::ChildrenOf(IKSOXmlElement* element) {
  LayoutElement* host = AsLayoutElement(element);
  return host ? host->ChildElements() : std::vector<LayoutElement*>();
}

HRESULT RecordingFocusManager::AddKeyHandler(IUnknown* handler) {
  calls.push_back("AddKeyHandler");
  handlers.emplace_back(handler);
  return S_OK;
}

// Matches by pointer value and takes out one entry at most, so a handler added twice must be
// removed twice. The call is recorded even when it fails.
HRESULT RecordingFocusManager::RemoveKeyHandler(IUnknown* handler) {
  calls.push_back("RemoveKeyHandler");
  for (auto it = handlers.begin(); it != handlers.end(); ++it) {
    if (it->Get() == handler) {
      handlers.erase(it);
      return S_OK;
    }
  }
  return E_FAIL;
}

WindowComponent::WindowComponent() {
  // Registered once per process through the static, since registering the same class name again
  // would fail for the second window.
  static const ATOM windowClass = [] {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &WindowComponent::Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    return RegisterClassA(&windowClass);
  }();
  (void)windowClass;
  window_ = CreateWindowExA(0, kWindowClass, "menus", WS_OVERLAPPEDWINDOW, 100, 100, size.cx, size.cy, nullptr,
                            nullptr, GetModuleHandleA(nullptr), this);
}

WindowComponent::~WindowComponent() {
  if (window_) {
    // DestroyWindow also destroys a menu that is still on the window, and this one belongs to the
    // bar; taking it off first leaves the handle to its owner.
    SetMenu(window_, nullptr);
    DestroyWindow(window_);
  }
}

HRESULT WindowComponent::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IOstrelComponentEx)) return Answer(static_cast<IOstrelComponent*>(this), out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

HRESULT WindowComponent::GetPosition(POINT* position) {
  *position = {100, 100};
  return S_OK;
}

HRESULT WindowComponent::GetSize(SIZE* out) {
  if (!out) return E_INVALIDARG;
  *out = size;
  return S_OK;
}

HRESULT WindowComponent::AttachMenuBar(IMenuBar* bar) {
  auto menu = FaceOf<IMenu>(bar);
  if (!menu.IsSet() || !SetMenu(window_, menu->GetMenuHandle())) return E_FAIL;
  attachedBar = bar;
  return S_OK;
}

LRESULT CALLBACK WindowComponent::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<WindowComponent*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Messages sent while CreateWindowExA is still running arrive before window_ is set. They go to
  // the default procedure, because Route works with window_.
  if (self && self->window_ == window) return self->Route(message, wParam, lParam);
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT WindowComponent::Route(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      auto* item = reinterpret_cast<IUnknown*>(measure->itemData);
      auto drawn = FaceOf<IOwnerDrawItem>(item);
      if (measure->CtlType != ODT_MENU || !drawn.IsSet()) break;
      SIZE extent{};
      drawn->Measure(window_, &extent);
      measure->itemWidth = static_cast<UINT>(extent.cx);
      measure->itemHeight = static_cast<UINT>(extent.cy);
      log.push_back("measure " + LabelOf(item));
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      auto* item = reinterpret_cast<IUnknown*>(draw->itemData);
      auto drawn = FaceOf<IOwnerDrawItem>(item);
      if (draw->CtlType != ODT_MENU || !drawn.IsSet()) break;
      drawn->Draw(window_, draw);
      log.push_back("draw " + LabelOf(item));
      return TRUE;
    }
    case WM_INITMENUPOPUP:
      log.push_back("initmenupopup");
      break;
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      log.push_back("command " + std::to_string(id));
      // lParam is 0 for menu and accelerator commands and a control's window handle otherwise. An
      // id that InvokeMenuCommand takes does not reach commands, which therefore lists only those
      // left over.
      if (lParam == 0 && InvokeMenuCommand(GetMenu(window_), id)) return 0;
      commands.push_back(id);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

MenuHost::MenuHost() {
  for (const auto& [name, create] : MenuClasses()) {
    // create is copied under its own name because capturing a structured binding directly is not
    // allowed before C++20. onMade is read through this at each call, so a test may set it after
    // the host is constructed, and the host must stay at its address.
    builder.Register(name, [this, create = create](IUnknown* outer, IUnknown** out) {
      const HRESULT hr = create(outer, out);
      ++made;
      if (SUCCEEDED(hr) && onMade) onMade(*out);
      return hr;
    });
  }
  fakes.site->Provide(CLSID_ComponentBuilder, builder);
  fakes.site->Provide(IID_IHostServices, focus);
}

InterfacePtr<IUnknown> MenuHost::Build(IComponentContainer* parent, IKSOXmlElement* element) {
  InterfacePtr<IUnknown> component;
  builder.Face()->Build(parent, element, component.Receive());
  return component;
}

std::vector<UINT> CommandIds(HMENU menu) {
  std::vector<UINT> ids;
  // An invalid handle gives a count of -1, so the loop is skipped and the result is empty.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID;
    GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
    ids.push_back(info.wID);
  }
  return ids;
}

std::string EntryText(HMENU menu, UINT commandId) {
  char buffer[256] = {};
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = buffer;
  info.cch = sizeof buffer;
  if (!GetMenuItemInfoA(menu, commandId, FALSE, &info)) return "(none)";
  return buffer;
}

UINT EntryState(HMENU menu, UINT commandId) {
  MENUITEMINFOA info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  // All bits set marks a missing entry, so a masked check that a bit is clear fails for it.
  if (!GetMenuItemInfoA(menu, commandId, FALSE, &info)) return ~0u;
  return info.fState;
}

}  // namespace menutest
