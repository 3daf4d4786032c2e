#pragma once
// What the menu tests build on: menu components made as the library makes
// them, layouts of in-memory elements, a site that builds menu trees with the
// host's builder, a window component that owns a real window and
// routes menu messages as the host's window routing does, and a listener
// that logs menu events.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "FakeContainer.h"
#include "FakeHostServices.h"
#include "IdleFocusManager.h"
#include "TableBuilder.h"
#include "TestElements.h"
#include "core/com/AggregatableObject.h"
#include "core/com/FaceOf.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Events.h"
#include "interfaces/FocusManager.h"
#include "interfaces/HostServices.h"
#include "interfaces/Menus.h"

namespace menutest {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The component classes keep their constructors for the library's creators.
template <class Component>
class Made final : public Component {
 public:
  Made() = default;
};

// A new component of the class for the element's local name ("menuitem",
// "popupmenu" ...), or an empty holder for another name.
InterfacePtr<IUnknown> CreateMenuComponent(const std::string& tag);

// The elements of a test, each child appended to its parent element.
class MenuLayout {
 public:
  LayoutElement* Add(LayoutElement* parent, const std::string& tag, const Attributes& attributes = {});
  static std::vector<LayoutElement*> ChildrenOf(IKSOXmlElement* element);

 private:
  std::vector<testsupport::ElementRef> elements_;
};

// The host services face with a focus manager that records key handlers.
class RecordingFocusManager final : public testsupport::IdleFocusManager<IHostServices> {
 public:
  std::vector<std::string> calls;  // "AddKeyHandler", "RemoveKeyHandler"
  std::vector<InterfacePtr<IUnknown>> handlers;

  HRESULT STDMETHODCALLTYPE AddKeyHandler(IUnknown* handler) override;
  HRESULT STDMETHODCALLTYPE RemoveKeyHandler(IUnknown* handler) override;
};

// A top-level window component: it owns a real window whose procedure routes
// menu messages as the host's window routing does (owner drawing through the
// entry's item data, framework commands to the item's Invoke, opening
// popups to the Menu), holds popup menus as its children and takes a menu
// bar.
class WindowComponent final
    : public MultiInterfaceObject<IOstrelComponent, INativeWindow, IMenuBarHolder, testsupport::FakeChildList> {
 public:
  WindowComponent();
  ~WindowComponent() override;

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  IComponentContainer* Children() { return this; }
  IUnknown* AsUnknown() { return static_cast<AggregatableObject*>(this); }
  HWND hwnd() const { return window_; }

  // What the window procedure saw: "measure <label>", "draw <label>",
  // "command <id>", "initmenupopup".
  std::vector<std::string> log;
  std::vector<UINT> commands;  // WM_COMMAND ids that reached the window
  SIZE size{300, 200};
  IMenuBar* attachedBar = nullptr;  // not held

  HRESULT STDMETHODCALLTYPE GetParent(IComponentContainer**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetParent(IComponentContainer*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVisible(BOOL) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE IsVisible() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsShown() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsEffectivelyEnabled() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) override;
  HRESULT STDMETHODCALLTYPE SetPosition(POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveBy(POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSize(SIZE* out) override;
  HRESULT STDMETHODCALLTYPE SetSize(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBounds(POINT, SIZE) override { return E_NOTIMPL; }

  HWND STDMETHODCALLTYPE GetWindow() override { return window_; }
  HRESULT STDMETHODCALLTYPE AttachWindow(HWND) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DetachWindow() override { return E_NOTIMPL; }

  // Puts the bar's menu on the window.
  HRESULT STDMETHODCALLTYPE AttachMenuBar(IMenuBar* bar) override;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Route(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
};

// Logs "<name>.<event>" with the sender of menu item and menu events.
class EventLog final : public MultiInterfaceObject<IActivateListener, IToggleListener, IMenuListener> {
 public:
  EventLog(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}

  long lastState = -1;
  IUnknown* lastSender = nullptr;  // not held

  HRESULT STDMETHODCALLTYPE Activated(IUnknown* sender) override { return Log("Activated", sender); }
  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState* sender, long state) override {
    lastState = state;
    return Log("StateChanged", sender);
  }
  HRESULT STDMETHODCALLTYPE MenuOpening(IUnknown* menu) override { return Log("MenuOpening", menu); }
  HRESULT STDMETHODCALLTYPE MenuClosed(IUnknown* menu) override { return Log("MenuClosed", menu); }

 private:
  HRESULT Log(const char* event, IUnknown* sender) {
    log_->push_back(name_ + "." + event);
    lastSender = sender;
    return S_OK;
  }

  std::string name_;
  std::vector<std::string>* log_;
};

// A site for menu trees: the fakes of the core's FakeHost (error sink,
// images, drawing service), the recording focus manager and the host's
// builder over the menu classes.
struct MenuHost {
  MenuHost();
  // Builds the element as a child of the container; the component, or an
  // empty holder when building failed.
  InterfacePtr<IUnknown> Build(IComponentContainer* parent, IKSOXmlElement* element);
  IUnknown* Site() const { return fakes.Site(); }

  MenuLayout layout;
  testsupport::FakeHost fakes;
  testsupport::FakeRef<RecordingFocusManager> focus = testsupport::MakeFake<RecordingFocusManager>();
  // Components made by the builder so far.
  int made = 0;
  // Runs with each component the builder makes, before it is sited.
  std::function<void(IUnknown*)> onMade;
  testsupport::TableBuilder builder{fakes.Site()};
};

// The component built from the element, as the interface.
template <class Interface>
InterfacePtr<Interface> ComponentOf(IKSOXmlElement* element) {
  InterfacePtr<IUnknown> component;
  InterfacePtr<Interface> face;
  if (element && SUCCEEDED(element->GetComponent(component.Receive())) && component.IsSet()) {
    face.QueryFrom(component.Get());
  }
  return face;
}

// The Win32 menu's entries: their command ids, in order.
std::vector<UINT> CommandIds(HMENU menu);
// The text of the entry with the command id.
std::string EntryText(HMENU menu, UINT commandId);
// The state bits (MFS_*) of the entry with the command id.
UINT EntryState(HMENU menu, UINT commandId);

}  // namespace menutest
