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

template <class Component>
InterfacePtr<IUnknown> Create() {
  InterfacePtr<IUnknown> component;
  CreateAggregatable<Made<Component>>(nullptr, component.Receive());
  return component;
}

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
  static const std::map<std::string, std::function<InterfacePtr<IUnknown>()>> kClasses = {
      {"menubar", Create<MenuBar>},
      {"menu", Create<Menu>},
      {"menugroup", Create<MenuGroup>},
      {"popupmenu", Create<PopupMenu>},
      {"contextmenu", Create<PopupMenu>},
      {"menuitem", Create<MenuItem>},
      {"menutoggleitem", Create<MenuToggleItem>},
      {"menuradioitem", Create<MenuRadioItem>},
      {"menuseparator", Create<MenuSeparator>},
  };
  auto found = kClasses.find(LocalName(tag));
  return found == kClasses.end() ? InterfacePtr<IUnknown>() : found->second();
}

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

HRESULT MenuBuilder::Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** out) {
  if (!element || !out) return E_INVALIDARG;
  *out = nullptr;
  ++builds;
  InterfacePtr<IKSOBuffer> tag;
  element->GetTagName(tag.Receive());
  InterfacePtr<IUnknown> component =
      CreateMenuComponent(tag.IsSet() ? reinterpret_cast<const char*>(tag->GetBuffer()) : "");
  if (!component.IsSet()) return E_FAIL;
  auto siteInit = FaceOf<ISiteInit>(component.Get());
  HRESULT hr = siteInit->SetSite(site_);
  if (FAILED(hr)) return hr;
  auto popup = FaceOf<IPopupMenu>(component.Get());
  if (popup.IsSet() && parent) popup->SetOwner(FaceOf<IUnknown>(parent).Get());
  auto bar = FaceOf<IMenuBar>(component.Get());
  auto holder = FaceOf<IMenuBarHolder>(parent);
  if (bar.IsSet() && holder.IsSet()) bar->SetOwner(holder.Get());
  auto placed = FaceOf<IOstrelComponent>(component.Get());
  if (parent && FAILED(hr = placed->SetParent(parent))) return hr;
  hr = FaceOf<IXmlConfigurable>(component.Get())->Configure(element);
  if (FAILED(hr)) {
    placed->SetParent(nullptr);
    return hr;
  }
  element->SetComponent(component.Get());
  if (onBuilt) onBuilt(component.Get());
  return component.CopyTo(out);
}

HRESULT MenuBuilder::BuildChildren(IComponentContainer* container, IKSOXmlElement* element, IUnknown** out) {
  if (out) *out = nullptr;
  HRESULT result = S_OK;
  for (LayoutElement* child : layout_->ChildrenOf(element)) {
    InterfacePtr<IUnknown> built;
    const HRESULT hr = Build(container, child, built.Receive());
    if (FAILED(hr)) result = hr;
  }
  if (out && container) {
    *out = container;
    container->AddRef();
  }
  return result;
}

HRESULT RecordingFocusManager::AddKeyHandler(IUnknown* handler) {
  calls.push_back("AddKeyHandler");
  handlers.emplace_back(handler);
  return S_OK;
}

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
      if (lParam == 0 && InvokeMenuCommand(GetMenu(window_), id)) return 0;
      commands.push_back(id);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcA(window_, message, wParam, lParam);
}

MenuHost::MenuHost() : builder(testsupport::MakeFake<MenuBuilder>(&layout, fakes.Site())) {
  fakes.site->Provide(CLSID_ComponentBuilder, builder);
  fakes.site->Provide(IID_IHostServices, focus);
}

InterfacePtr<IUnknown> MenuHost::Build(IComponentContainer* parent, IKSOXmlElement* element) {
  InterfacePtr<IUnknown> component;
  builder->Build(parent, element, component.Receive());
  return component;
}

std::vector<UINT> CommandIds(HMENU menu) {
  std::vector<UINT> ids;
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
  if (!GetMenuItemInfoA(menu, commandId, FALSE, &info)) return ~0u;
  return info.fState;
}

IUnknown* IdentityOf(IUnknown* object) { return FaceOf<IUnknown>(object).Get(); }

}  // namespace menutest
