// ctlt3201, test tooling for the control demos: "valueecho" shows the value
// of a range control in a text control. Both are earlier siblings of the echo
// in the layout, named by their "id" attributes:
//   <o:valueecho source="volume" target="volumetext"/>
// It is no component of its own: the builder appends it to its parent. Like
// every library of this kind it answers the framework's namespace.
#include <cstdio>
#include <cstring>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/text/TextRef.h"
#include "interfaces/Buffer.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/ControlState.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/XmlConfigurable.h"
#include "startup/PluginModule.h"

namespace {

OSTREL_GUID(CLSID_ValueEcho, 0x5B0C2E91, 0x7D44, 0x4A3B, 0x9E, 0x15, 0x62, 0xC8, 0x0F, 0xA7, 0x3D, 0x41);

bool HasId(IKSOXmlElement* element, const char* id) {
  InterfacePtr<IKSOBuffer> value;
  return SUCCEEDED(element->GetAttribute("id", value.Receive())) &&
         std::strcmp(reinterpret_cast<const char*>(value->GetBuffer()), id) == 0;
}

// The component built from the sibling element whose "id" is the value of
// the element's attribute `name`.
InterfacePtr<IUnknown> Sibling(IKSOXmlElement* element, const char* name) {
  InterfacePtr<IKSOBuffer> id;
  InterfacePtr<IUnknown> owner;
  InterfacePtr<IComponentContainer> siblings;
  if (FAILED(element->GetAttribute(name, id.Receive())) || FAILED(element->GetOwner(owner.Receive())) ||
      FAILED(siblings.QueryFrom(owner.Get()))) {
    return {};
  }
  const char* wanted = reinterpret_cast<const char*>(id->GetBuffer());
  for (long i = 0; i < siblings->GetCount(); ++i) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> sibling;
    InterfacePtr<IUnknown> component;
    if (SUCCEEDED(siblings->GetAt(i, child.Receive())) && SUCCEEDED(sibling.QueryFrom(child.Get())) &&
        HasId(sibling.Get(), wanted) && SUCCEEDED(sibling->GetComponent(component.Receive()))) {
      return component;
    }
  }
  return {};
}

class ValueEcho final : public MultiInterfaceObject<ISiteInit, IXmlConfigurable, IScrollListener> {
 public:
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown*) override { return S_OK; }

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override {
    if (element == nullptr) return E_INVALIDARG;
    const InterfacePtr<IUnknown> source = Sibling(element, "source");
    InterfacePtr<IEventSource> events;
    InterfacePtr<IValueControl> value;
    if (FAILED(events.QueryFrom(source.Get())) || FAILED(value.QueryFrom(source.Get())) ||
        FAILED(target_.QueryFrom(Sibling(element, "target").Get()))) {
      return E_FAIL;
    }
    Show(value->GetValue());
    return events->AddListener(static_cast<IScrollListener*>(this));
  }
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement**) override { return E_FAIL; }

  HRESULT STDMETHODCALLTYPE ThumbDragStarted(IValueControl*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ValueChanged(IValueControl*, double value) override {
    Show(value);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ThumbDragEnded(IValueControl*) override { return S_OK; }

 private:
  void Show(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    const TextRef shown(text);
    if (shown.Get()) target_->SetText(shown.Get());
  }

  InterfacePtr<ITextProperty> target_;
};

using Row = ComponentRegistrationRow;

const Row kComponentTable[] = {
    Row::Class(CLSID_ValueEcho, &CreateAggregatable<ValueEcho>),
    Row::ComponentName("valueecho"),
    Row::End(),
};

}  // namespace

const PluginDefinition kPluginDefinition = {kComponentTable, "Ostrel control demo tooling", "controlstest", 1};
