// hstt3201: components that record the builder's calls (see HostTestPlugin.h).
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "HostTestPlugin.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Activatable.h"
#include "interfaces/Actor.h"
#include "core/containers/ChildCollection.h"
#include "interfaces/ApplicationControl.h"
#include "interfaces/Buffer.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/Events.h"
#include "interfaces/HostServices.h"
#include "interfaces/Menus.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/Plugin.h"
#include "interfaces/PopupMenuFace.h"
#include "interfaces/WindowFace.h"
#include "interfaces/XmlConfigurable.h"
#include "interfaces/XmlElement.h"
#include "startup/LibraryCache.h"
#include "startup/PluginModule.h"

namespace {

// The components here append a line of text to a record file as they are called, so a test can
// compare the order of calls with what it expects. The component table ties class ids and names to
// factories, and HostTestLibrary hands that table to the host through the library cache. A
// recorder takes its object factory from its site, so SetSite must come before Configure, which
// then builds the children through the builder. All components draw their numbers from this one
// counter when constructed, so the numbers follow creation order across the classes, starting at
// #1.
std::atomic<long> lastSerial{0};

// Opens and closes the file for each line, so a line has left the process's buffers before the
// recorded call goes on. Append mode keeps what is already there; a test that wants a fresh record
// has to start with a new or emptied file.
void Record(const std::string& line) {
  char path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA(kHostTestRecordVariable, path, MAX_PATH);
  // The call returns 0 for an unset or empty variable, and the needed size when the value does not
  // fit: 259 characters return 259 and are used, 260 return 261 and nothing is recorded.
  if (length == 0 || length >= MAX_PATH) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

std::string Name(long serial) {
  return "#" + std::to_string(serial);
}

// A null element, a failed lookup and an empty attribute all come back as "", so callers cannot
// tell them apart. The buffer is read as zero-terminated text.
std::string Attribute(IKSOXmlElement* element, const char* name) {
  InterfacePtr<IKSOBuffer> value;
  if (element == nullptr || FAILED(element->GetAttribute(name, value.Receive()))) return std::string();
  return reinterpret_cast<const char*>(value->GetBuffer());
}

class Recorder final : public MultiInterfaceObject<ISiteInit, IOstrelComponent, IXmlConfigurable, IWindow,
                                                   IMenuBarHolder, IHostTestRecorder> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override {
    // The container face belongs to the children_ member, not to a base class, so the inherited
    // lookup would not find it.
    if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(&children_), out);
    return MultiInterfaceObject::InnerQueryInterface(iid, out);
  }
  // Lets the children go while the site is still held. parent_ needs no release, because no
  // reference was taken on it.
  void STDMETHODCALLTYPE Shutdown() override {
    children_.RemoveAll();
    site_.Release();
    element_.Release();
  }

  // ISiteInit
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override {
    Record("SetSite " + Name(serial_));
    // Kept because Configure and Quit both ask the site for the object factory.
    site_ = InterfacePtr<IUnknown>(site);
    return S_OK;
  }

  // IOstrelComponent
  HRESULT STDMETHODCALLTYPE GetParent(IComponentContainer** parent) override {
    if (parent == nullptr) return E_INVALIDARG;
    *parent = parent_;
    // The out pointer is already null here, so a caller that gets E_FAIL holds nothing to release.
    if (parent_ == nullptr) return E_FAIL;
    parent_->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetParent(IComponentContainer* parent) override {
    InterfacePtr<IHostTestRecorder> recorder;
    const bool toRecorder = parent != nullptr && SUCCEEDED(recorder.QueryFrom(parent));
    // Recorded ahead of the checks below, so a repeated or failing SetParent leaves a line too.
    // Component 2 put under recorder 1 gives "SetParent #2 #1".
    Record("SetParent " + Name(serial_) + " " +
           (parent == nullptr ? "none" : toRecorder ? Name(recorder->Serial()) : "host"));
    // Without this a second call with the same parent would remove and append the component again.
    if (parent == parent_) return S_OK;
    // The old parent may hold the last reference; this one keeps the component alive between
    // leaving it and being appended to the new one.
    InterfacePtr<IUnknown> self(static_cast<IOstrelComponent*>(this));
    if (parent_ != nullptr) LeaveParent();
    if (parent != nullptr) {
      // By now the old parent is gone, so a failed Append leaves the component without a parent
      // rather than back where it was.
      const HRESULT hr = parent->Append(self.Get());
      if (FAILED(hr)) return hr;
    }
    parent_ = parent;
    return S_OK;
  }
  // Visibility, enabling and geometry have no state behind them: the setters and the position and
  // size getters refuse, and the queries give fixed answers.
  HRESULT STDMETHODCALLTYPE SetVisible(BOOL) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE IsVisible() override { return FALSE; }
  BOOL STDMETHODCALLTYPE IsShown() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL) override { return E_NOTIMPL; }
  BOOL STDMETHODCALLTYPE IsEnabled() override { return TRUE; }
  BOOL STDMETHODCALLTYPE IsEffectivelyEnabled() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE GetPosition(POINT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetPosition(POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveBy(POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSize(SIZE*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSize(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBounds(POINT, SIZE) override { return E_NOTIMPL; }

  // IXmlConfigurable
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override {
    if (element == nullptr) return E_INVALIDARG;
    // Written before anything can fail on the element's account, so a component told to fail still
    // shows its "Configure" line, but no "Children" line.
    Record("Configure " + Name(serial_) + " " + Attribute(element, "id"));
    element_ = InterfacePtr<IKSOXmlElement>(element);
    // The comparison is exact: "TRUE" or "1" does not make it fail. The element is already stored,
    // so GetElement works even after this failure.
    if (Attribute(element, "fail") == "true") return E_FAIL;

    InterfacePtr<IKSOObjectFactory> factory;
    InterfacePtr<IUnknown> object;
    InterfacePtr<IComponentBuilder> builder;
    // Each step runs if the one before it succeeded, and the first failure becomes Configure's
    // result.
    HRESULT hr = factory.QueryFrom(site_.Get());
    if (SUCCEEDED(hr)) hr = factory->CreateInstance(CLSID_ComponentBuilder, object.Receive());
    if (SUCCEEDED(hr)) hr = builder.QueryFrom(object.Get());
    // The result is dropped on purpose of the flow: hr still tells whether the builder was
    // obtained, so a child that cannot be built does not fail this component by itself.
    if (SUCCEEDED(hr)) builder->BuildChildren(&children_, element, nullptr);
    // Comes after the building, so lines the children write while being built stand above it. It
    // is also written when no builder was obtained.
    Record("Children " + Name(serial_) + " " + std::to_string(children_.GetCount()));
    const std::string part = Attribute(element, "failingpart");
    // Runs after the count was recorded, so the failing part is never included in it.
    if (SUCCEEDED(hr) && !part.empty()) hr = BuildFailingPart(factory.Get(), builder.Get(), part);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** element) override {
    if (element == nullptr) return E_INVALIDARG;
    if (!element_.IsSet()) return E_FAIL;
    return element_.CopyTo(element);
  }

  // IWindow
  HRESULT STDMETHODCALLTYPE Activated(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSized(SIZE) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Activate(BOOL) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetShowState(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Show(int command) override {
    Record("Show " + Name(serial_) + " " + std::to_string(command));
    // Before Configure element_ is null, which Attribute reads as "", so an unconfigured recorder
    // does not quit.
    if (Attribute(element_.Get(), "quit") == "true") Quit();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long) override { return S_OK; }

  // IMenuBarHolder
  HRESULT STDMETHODCALLTYPE AttachMenuBar(IMenuBar*) override { return S_OK; }

  // IHostTestRecorder
  long STDMETHODCALLTYPE Serial() override { return serial_; }
  // RemoveAt wants a position, so the child is looked up first; a child that is not found returns
  // Find's failure and changes nothing. LeaveParent of a child recorder calls this.
  HRESULT STDMETHODCALLTYPE RemoveChild(IUnknown* child) override {
    InterfacePtr<IChildEnumerator> position;
    const HRESULT hr = children_.Find(child, position.Receive());
    return FAILED(hr) ? hr : children_.RemoveAt(position.Get());
  }

 private:
  ChildCollection children_{static_cast<AggregatableObject*>(this)};

  // A part made in memory, as controls make theirs, that fails to configure.
  HRESULT BuildFailingPart(IKSOObjectFactory* factory, IComponentBuilder* builder, const std::string& local) {
    InterfacePtr<IUnknown> object;
    InterfacePtr<IKSOXmlElement> part;
    // The element's interface id doubles as the class id the factory is asked for.
    HRESULT hr = factory->CreateInstance(IID_IKSOXmlElement, object.Receive());
    if (SUCCEEDED(hr)) hr = part.QueryFrom(object.Get());
    if (FAILED(hr)) return hr;
    part->SetTagName((std::string(kOstrelNamespace) + ":" + local).c_str());
    // Among this plug-in's components the recorder alone acts on this attribute; a "plain" part
    // ignores it and configures successfully.
    part->SetAttributeString("fail", "true");
    InterfacePtr<IUnknown> built;
    return builder->Build(&children_, part.Get(), built.Receive());
  }

  // Needs a non-null parent_, which SetParent checks. A recorder parent is asked through its own
  // RemoveChild, another container through Find and RemoveAt.
  void LeaveParent() {
    InterfacePtr<IHostTestRecorder> recorder;
    InterfacePtr<IChildEnumerator> position;
    // The same pointer SetParent passes to Append, so the parent looks for what it was given.
    IUnknown* self = static_cast<IOstrelComponent*>(this);
    if (SUCCEEDED(recorder.QueryFrom(parent_))) {
      recorder->RemoveChild(self);
    } else if (SUCCEEDED(parent_->Find(self, position.Receive()))) {
      parent_->RemoveAt(position.Get());
    }
    // Cleared whether or not the removal worked, since the pointer is not held and must not
    // outlive the relationship.
    parent_ = nullptr;
  }

  // Reaches the application through the site's factory and the host services. If a step fails
  // nothing happens, and Show still returns S_OK.
  void Quit() {
    InterfacePtr<IKSOObjectFactory> factory;
    InterfacePtr<IUnknown> services;
    InterfacePtr<IApplicationControl> application;
    if (SUCCEEDED(factory.QueryFrom(site_.Get())) &&
        SUCCEEDED(factory->CreateInstance(IID_IHostServices, services.Receive())) &&
        SUCCEEDED(application.QueryFrom(services.Get()))) {
      application->Quit();
    }
  }

  const long serial_ = ++lastSerial;
  InterfacePtr<IUnknown> site_;
  InterfacePtr<IKSOXmlElement> element_;
  IComponentContainer* parent_ = nullptr;  // not held: the parent holds this component
};

// A leaf without IOstrelComponent, with the further faces given.
template <class... Faces>
class PlainBase : public MultiInterfaceObject<ISiteInit, IXmlConfigurable, Faces...> {
 public:
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown*) override {
    Record("SetSite " + Name(serial_));
    return S_OK;
  }
  // The element is not kept, which is why GetElement below fails even after a successful
  // Configure.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override {
    Record("Configure " + Name(serial_) + " " + Attribute(element, "id"));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement**) override { return E_FAIL; }

 protected:
  // The number appears for an owner that answers IHostTestRecorder, which includes the actor and
  // button probes; a plain, menu-bar or popup component shows as "other".
  void RecordOwner(IUnknown* owner) {
    InterfacePtr<IHostTestRecorder> recorder;
    Record("SetOwner " + Name(serial_) + " " +
           (owner == nullptr ? "none" : SUCCEEDED(recorder.QueryFrom(owner)) ? Name(recorder->Serial()) : "other"));
  }

 private:
  const long serial_ = ++lastSerial;
};

class Plain final : public PlainBase<> {};

class MenuBarProbe final : public PlainBase<IMenuBar> {
 public:
  // No owner is stored by SetOwner, so there is none to give back.
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) override {
    RecordOwner(owner);
    return S_OK;
  }
};

class PopupProbe final : public PlainBase<IPopupMenu> {
 public:
  HRESULT STDMETHODCALLTYPE Show(const POINT*, BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRegion(RECT*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetRegion(const RECT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetOwner(IUnknown**) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE SetOwner(IUnknown* owner) override {
    RecordOwner(owner);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetMode(long) override { return E_NOTIMPL; }
  // A constant, matching SetMode's refusal to change it.
  long STDMETHODCALLTYPE GetMode() override { return 1; }
  HRESULT STDMETHODCALLTYPE Cancel() override { return E_NOTIMPL; }
};

// The name of a recorder, or "other".
std::string RecorderName(IUnknown* object) {
  InterfacePtr<IHostTestRecorder> recorder;
  return object != nullptr && SUCCEEDED(recorder.QueryFrom(object)) ? Name(recorder->Serial()) : "other";
}

// An actor that records how the builder makes, prepares, attaches and
// detaches it.
class ProbeActor final : public MultiInterfaceObject<ISiteInit, IActor, IWindowCreationHook, IHostTestRecorder> {
 public:
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown*) override {
    Record("SetSite " + Name(serial_));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Prepare(IUnknown* window, IKSOXmlElement* element) override {
    Record("Prepare " + Name(serial_) + " " + RecorderName(window) + " " + Attribute(element, "id"));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override {
    Record("ListenTo " + Name(serial_) + " " + RecorderName(control) + " " + Attribute(element, "id"));
    // The line is already written, so a refused attachment shows in the record just like an
    // accepted one.
    return Attribute(element, "refuse") == "true" ? E_FAIL : S_OK;
  }
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override {
    Record("StopListening " + Name(serial_) + " " + RecorderName(control));
    return S_OK;
  }
  long STDMETHODCALLTYPE Serial() override { return serial_; }
  HRESULT STDMETHODCALLTYPE RemoveChild(IUnknown*) override { return E_NOTIMPL; }

 private:
  const long serial_ = ++lastSerial;
};

// A push button: Activate tells its IActivateListener listeners.
class ButtonProbe final
    : public MultiInterfaceObject<ISiteInit, IXmlConfigurable, IEventSource, IActivatable, IHostTestRecorder> {
 public:
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override {
    Record("Configure " + Name(serial_) + " " + Attribute(element, "id"));
    element_ = InterfacePtr<IKSOXmlElement>(element);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** element) override {
    if (element == nullptr) return E_INVALIDARG;
    return element_.IsSet() ? element_.CopyTo(element) : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE AddListener(IUnknown* listener) override {
    Record("AddListener " + Name(serial_));
    // Holds a reference and does not look for duplicates: a listener added twice is told twice and
    // has to be removed twice.
    listeners_.emplace_back(listener);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveListener(IUnknown* listener) override {
    Record("RemoveListener " + Name(serial_));
    for (auto entry = listeners_.begin(); entry != listeners_.end(); ++entry) {
      // Compares plain pointers, so the caller must pass the same IUnknown pointer it added, not
      // another face of the object.
      if (entry->Get() == listener) {
        listeners_.erase(entry);
        // Erasing invalidates the iterator, so the loop must end here; later duplicates stay.
        return S_OK;
      }
    }
    return E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE Activate() override {
    Record("Activate " + Name(serial_));
    // A copy with its own references, so listeners may add or remove entries while being told. One
    // removed meanwhile is still told this round; one added waits for the next.
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
      InterfacePtr<IActivateListener> face;
      // Listeners without the activation face are passed over, and what Activated returns is
      // ignored.
      if (SUCCEEDED(face.QueryFrom(listener.Get()))) face->Activated(static_cast<IActivatable*>(this));
    }
    // Whatever the listeners record during their calls lies between "Activate" and this line.
    Record("Activated " + Name(serial_));
    return S_OK;
  }
  void STDMETHODCALLTYPE Shutdown() override {
    Record("Released " + Name(serial_));
    listeners_.clear();
    element_.Release();
  }
  long STDMETHODCALLTYPE Serial() override { return serial_; }
  HRESULT STDMETHODCALLTYPE RemoveChild(IUnknown*) override { return E_NOTIMPL; }

 private:
  const long serial_ = ++lastSerial;
  InterfacePtr<IKSOXmlElement> element_;
  std::vector<InterfacePtr<IUnknown>> listeners_;
};

using Row = ComponentRegistrationRow;

// Each class row is followed by the row with its component name, and End closes the table, so a
// new component needs its pair of rows before End.
const Row kComponentTable[] = {
    Row::Class(CLSID_HostTestRecorder, &CreateAggregatable<Recorder>),
    Row::ComponentName("recorder"),
    Row::Class(CLSID_HostTestPlain, &CreateAggregatable<Plain>),
    Row::ComponentName("plain"),
    Row::Class(CLSID_HostTestMenuBar, &CreateAggregatable<MenuBarProbe>),
    Row::ComponentName("menubar"),
    Row::Class(CLSID_HostTestPopup, &CreateAggregatable<PopupProbe>),
    Row::ComponentName("popup"),
    Row::Class(CLSID_HostTestActor, &CreateAggregatable<ProbeActor>),
    Row::ComponentName("probeactor"),
    Row::Class(CLSID_HostTestButton, &CreateAggregatable<ButtonProbe>),
    Row::ComponentName("button"),
    Row::End(),
};

}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, "Ostrel host test components", "hosttest", 1};

namespace {

class HostTestLibrary final : public ComponentLibrary {
 public:
  HostTestLibrary() : ComponentLibrary(kPluginDefinition) {}

  HRESULT STDMETHODCALLTYPE InitPlugin(IUnknown* context) override {
    char mode[8] = {};
    const DWORD length = GetEnvironmentVariableA(kHostTestInitVariable, mode, sizeof mode);
    // The buffer holds up to 7 characters. A longer value counts as unset: 8 characters return 9,
    // so nothing is recorded and start-up goes on as usual.
    if (length == 0 || length >= sizeof mode) return ComponentLibrary::InitPlugin(context);
    Record("InitPlugin");
    // With "fail" the base InitPlugin is not called at all; another short value is recorded and
    // start-up then proceeds.
    return std::string(mode) == "fail" ? E_ACCESSDENIED : ComponentLibrary::InitPlugin(context);
  }
};

}  // namespace

LibraryCache& PluginLibraryCache() {
  // Built on the first call and shared by later ones; the language makes that first construction
  // happen once even with several threads.
  static LibraryCache library(&CreateAggregatable<HostTestLibrary>);
  return library;
}
