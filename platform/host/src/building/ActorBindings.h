#pragma once
// The actors the builder attaches to components, kept until the component is
// taken down. The actors listed in an element's "actors" child (the tag with
// or without a namespace) are made before the element's component is
// configured, so that its descendants can bind them by name through their
// "actor" attribute: the nearest element above whose "actors" holds an
// actor of that name lends its instance; without one the control gets a new
// instance of its own (an element made on the fly, such as a menu item a
// manager adds, borrows from the components above the one built from it).
// Actors are made through the requesting site, so an
// id the host shares (the page manager) gives the shared instance.
#include <string>
#include <vector>

#include "ComSupport.h"
#include "product/PluginRegistry.h"
#include "interfaces/Actor.h"
#include "interfaces/XmlElement.h"

class ActorBindings {
 public:
  void SetPlugins(const PluginRegistry* plugins) { plugins_ = plugins; }

  // Makes the actors of the element's "actors" child; when the component is
  // a window, each actor that answers IWindowCreationHook prepares it.
  void MakeActors(IKSOXmlElement* element, IUnknown* component, IUnknown* site);
  // Attaches the element's own actors (each with its own element) and the one
  // its "actor" attribute names (with the control's element). Failures are
  // reported through the site; the other actors attach all the same.
  void AttachActors(IKSOXmlElement* element, IUnknown* component, IUnknown* site);
  // Drops the actors made for an element whose component was not built.
  void Forget(IKSOXmlElement* element);

  // Detaches and releases every actor attached to the component or to a
  // component below it.
  void DetachTree(IUnknown* component);
  // Detaches and releases every actor (host shutdown).
  void DetachAll();

 private:
  struct MadeActor {
    std::string name;
    InterfacePtr<IUnknown> actor;
    InterfacePtr<IKSOXmlElement> element;
  };
  // The actors listed under one element; `component` is an identity only.
  struct Pool {
    IUnknown* element;
    IUnknown* component;
    std::vector<MadeActor> actors;
  };
  struct Binding {
    InterfacePtr<IUnknown> control;
    InterfacePtr<IActor> actor;
  };

  HRESULT MakeActor(const std::string& tag, IUnknown* site, InterfacePtr<IUnknown>& actor) const;
  // The instance lent by the nearest element above `element`; for an element
  // made on the fly (it has no parent element), by the nearest component
  // above `component`.
  InterfacePtr<IUnknown> FindLent(IKSOXmlElement* element, IUnknown* component, const std::string& name) const;
  // The instance of that name listed for the element or component `identity`.
  InterfacePtr<IUnknown> ListedFor(IUnknown* identity, bool byComponent, const std::string& name) const;
  void Attach(IUnknown* actor, IUnknown* component, IKSOXmlElement* element, IUnknown* site,
              const std::string& name);
  // Takes out the bindings and pools of the components `leaving` names, then
  // detaches those actors.
  template <class Leaving>
  void DetachWhere(Leaving leaving);

  const PluginRegistry* plugins_ = nullptr;
  std::vector<Pool> pools_;
  std::vector<Binding> bindings_;
};
