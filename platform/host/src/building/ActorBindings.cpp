/*
 * Creates the actors a layout asks for, lends them by name and tracks which control each one
 * listens to. MakeActors gathers an element's actors in a pool, which has to exist before
 * descendants look for a name in it; AttachActors later connects the pool's actors and the one
 * named by the attribute. Each successful attachment becomes a binding, and DetachWhere is the
 * common way out for bindings and pools alike. Pools know their element and component only as bare
 * identity pointers, which are compared and never called.
 */
#include "building/ActorBindings.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "BrokerObjects.h"
#include "LayoutNode.h"
#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/WindowFace.h"

namespace {

// The child elements of an element, in order.
std::vector<InterfacePtr<IKSOXmlElement>> ChildElements(IKSOXmlElement* element) {
  std::vector<InterfacePtr<IKSOXmlElement>> elements;
  InterfacePtr<IComponentContainer> children;
  if (FAILED(children.QueryFrom(element))) return elements;
  const long count = children->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> childElement;
    // A child that cannot be fetched or is no element is skipped, so the result may be shorter
    // than the count.
    if (SUCCEEDED(children->GetAt(i, child.Receive())) && SUCCEEDED(childElement.QueryFrom(child.Get()))) {
      elements.push_back(std::move(childElement));
    }
  }
  return elements;
}

// The identities of the component and of every component below it.
void CollectTree(IUnknown* component, std::set<IUnknown*>& tree) {
  // An identity already in the set ends the walk here: a component reachable twice is visited
  // once, and a cycle cannot recurse for ever.
  if (!tree.insert(IdentityOf(component)).second) return;
  InterfacePtr<IComponentContainer> children;
  if (FAILED(children.QueryFrom(component))) return;
  const long count = children->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    if (SUCCEEDED(children->GetAt(i, child.Receive())) && child.IsSet()) CollectTree(child.Get(), tree);
  }
}

// Moves the items that match out of `items`, keeping the order of both.
template <class T, class Match>
std::vector<T> TakeOut(std::vector<T>& items, Match match) {
  // The test is negated so that the items to keep come first: with b and d matching, a b c d
  // becomes a c | b d, and the tail from `split` on is moved out and then erased.
  const auto split = std::stable_partition(items.begin(), items.end(), [&match](const T& item) { return !match(item); });
  std::vector<T> taken(std::make_move_iterator(split), std::make_move_iterator(items.end()));
  items.erase(split, items.end());
  return taken;
}

// The parent element; empty at the top (a root element's owner is its
// document, which is no element).
InterfacePtr<IKSOXmlElement> OwnerElement(IKSOXmlElement* element) {
  InterfacePtr<IUnknown> owner;
  InterfacePtr<IKSOXmlElement> parent;
  if (SUCCEEDED(element->GetOwner(owner.Receive())) && owner.IsSet()) parent.QueryFrom(owner.Get());
  return parent;
}

// The container the component is placed in; empty at the top.
InterfacePtr<IUnknown> ParentComponent(IUnknown* component) {
  InterfacePtr<IOstrelComponent> face;
  InterfacePtr<IComponentContainer> parent;
  InterfacePtr<IUnknown> above;
  // A component without IOstrelComponent cannot name its parent, so the climb in FindLent ends
  // there.
  if (component != nullptr && SUCCEEDED(face.QueryFrom(component)) &&
      SUCCEEDED(face->GetParent(parent.Receive())) && parent.IsSet()) {
    above.QueryFrom(parent.Get());
  }
  return above;
}

}  // namespace

// Both callers report any failure as an unknown actor, so a class that resolves but cannot be
// created gives the same message as an unresolved tag.
HRESULT ActorBindings::MakeActor(const std::string& tag, IUnknown* site, InterfacePtr<IUnknown>& actor) const {
  const PluginRegistry::Resolved resolved =
      plugins_ != nullptr ? plugins_->ResolveElement(tag) : PluginRegistry::Resolved{};
  if (resolved.library == nullptr) return E_FAIL;
  return CreateSiteObject(site, resolved.classId, actor.Receive());
}

void ActorBindings::MakeActors(IKSOXmlElement* element, IUnknown* component, IUnknown* site) {
  Pool pool{IdentityOf(element), IdentityOf(component), {}};
  for (const auto& child : ChildElements(element)) {
    // Several "actors" children of one element all feed the same pool.
    if (LocalName(ElementTypeName(child.Get())) != "actors") continue;
    for (const auto& actorElement : ChildElements(child.Get())) {
      const std::string tag = ElementTypeName(actorElement.Get());
      InterfacePtr<IUnknown> actor;
      if (FAILED(MakeActor(tag, site, actor))) {
        ReportComponentError(site, "Unknown actor - ", tag.c_str());
        continue;
      }
      // The class was resolved with the full tag, but the actor is listed under its local name,
      // which is what ListedFor compares with the "actor" attribute.
      pool.actors.push_back({LocalName(tag), std::move(actor), actorElement});
    }
  }
  if (pool.actors.empty()) return;
  InterfacePtr<IWindow> window;
  if (SUCCEEDED(window.QueryFrom(component))) {
    // The pool is still a local here, so a hook that causes other pools to be added cannot move it
    // during the loop. For the same reason its actors cannot be lent until every hook has run.
    for (const MadeActor& made : pool.actors) {
      InterfacePtr<IWindowCreationHook> hook;
      if (SUCCEEDED(hook.QueryFrom(made.actor.Get()))) hook->Prepare(component, made.element.Get());
    }
  }
  pools_.push_back(std::move(pool));
}

void ActorBindings::AttachActors(IKSOXmlElement* element, IUnknown* component, IUnknown* site) {
  IUnknown* identity = IdentityOf(element);
  const auto pool = std::find_if(pools_.begin(), pools_.end(), [identity](const Pool& p) { return p.element == identity; });
  if (pool != pools_.end()) {
    const std::vector<MadeActor> actors = pool->actors;  // attaching may build, and add pools
    for (const MadeActor& made : actors) Attach(made.actor.Get(), component, made.element.Get(), site, made.name);
  }

  InterfacePtr<IKSOBuffer> named;
  if (FAILED(element->GetAttribute("actor", named.Receive())) || !named.IsSet()) return;
  const std::string name = BufferText(named.Get());
  InterfacePtr<IUnknown> actor = FindLent(element, component, name);
  // An instance made here joins no pool: it is held by its binding alone and is never lent to
  // another element.
  if (!actor.IsSet() && FAILED(MakeActor(name, site, actor))) {
    ReportComponentError(site, "Unknown actor - ", name.c_str());
    return;
  }
  Attach(actor.Get(), component, element, site, name);
}

InterfacePtr<IUnknown> ActorBindings::FindLent(IKSOXmlElement* element, IUnknown* component,
                                               const std::string& name) const {
  // The element's own actors attach to it anyway: lending one of them would
  // attach it twice.
  InterfacePtr<IKSOXmlElement> at = OwnerElement(element);
  // The choice of climb is final: an element with a parent element is searched for through
  // elements only, and finding nothing there does not lead on to the components.
  if (!at.IsSet()) {
    for (InterfacePtr<IUnknown> above = ParentComponent(component); above.IsSet();
         above = ParentComponent(above.Get())) {
      if (auto lent = ListedFor(IdentityOf(above.Get()), true, name); lent.IsSet()) return lent;
    }
    return {};
  }
  for (; at.IsSet(); at = OwnerElement(at.Get())) {
    // The nearest pool wins: if a window and a panel inside it both list "sort", an element within
    // the panel gets the panel's instance.
    if (auto lent = ListedFor(IdentityOf(at.Get()), false, name); lent.IsSet()) return lent;
  }
  return {};
}

InterfacePtr<IUnknown> ActorBindings::ListedFor(IUnknown* identity, bool byComponent, const std::string& name) const {
  for (const Pool& pool : pools_) {
    if ((byComponent ? pool.component : pool.element) != identity) continue;
    for (const MadeActor& made : pool.actors) {
      // Case is ignored, so "Sort" finds "sort". Among duplicates the one listed first is lent.
      if (lstrcmpiA(made.name.c_str(), name.c_str()) == 0) return made.actor;
    }
  }
  return {};
}

void ActorBindings::Attach(IUnknown* actor, IUnknown* component, IKSOXmlElement* element, IUnknown* site,
                           const std::string& name) {
  InterfacePtr<IActor> face;
  // An object without IActor fails here and is only reported; StopListening is for an actor whose
  // ListenTo was called.
  HRESULT hr = face.QueryFrom(actor);
  if (SUCCEEDED(hr)) {
    hr = face->ListenTo(component, element);
    // An actor may have hooked itself to the control before it failed; no
    // take-down will detach it, so it lets go now or the control keeps it
    // (and the actor the control) for good.
    if (FAILED(hr)) face->StopListening(component);
  }
  if (FAILED(hr)) {
    ReportComponentError(site, "Failed to attach actor - ", name.c_str());
    return;
  }
  // The binding holds both the control and the actor until DetachWhere takes it out. A lent actor
  // gets one binding for each control it is attached to, and so one StopListening for each.
  bindings_.push_back({InterfacePtr<IUnknown>(component), std::move(face)});
}

// Only pools are dropped, as the builder calls this for an element that failed before AttachActors
// ran. The discarded result releases the actors after `pools_` has been updated.
void ActorBindings::Forget(IKSOXmlElement* element) {
  IUnknown* identity = IdentityOf(element);
  TakeOut(pools_, [identity](const Pool& pool) { return pool.element == identity; });
}

template <class Leaving>
void ActorBindings::DetachWhere(Leaving leaving) {
  const std::vector<Binding> detached =
      TakeOut(bindings_, [&leaving](const Binding& binding) { return leaving(IdentityOf(binding.control.Get())); });
  // `gone` is not read again: it keeps the actors of the dropped pools from being released before
  // the StopListening calls below are done.
  const std::vector<Pool> gone = TakeOut(pools_, [&leaving](const Pool& pool) { return leaving(pool.component); });
  // The actors may call back into the host while they let go of their
  // controls; the tables are consistent by then.
  for (const Binding& binding : detached) binding.actor->StopListening(binding.control.Get());
}

void ActorBindings::DetachTree(IUnknown* component) {
  if (component == nullptr) return;
  std::set<IUnknown*> tree;
  // The whole tree is gathered before any actor lets go, so a callback that changes the children
  // cannot alter which controls are detached.
  CollectTree(component, tree);
  DetachWhere([&tree](IUnknown* identity) { return tree.count(identity) != 0; });
}

void ActorBindings::DetachAll() {
  // Matching everything also reaches controls that no longer hang in any component tree, which
  // DetachTree could not find from above.
  DetachWhere([](IUnknown*) { return true; });
}
