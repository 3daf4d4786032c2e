/*
 * Decides which listeners hear the input of a window. Open records a scope under a window
 * component's identity, and Find climbs from a component through its parents to the nearest live
 * scope. KeyHandlersOf and ClientsOf start from a window handle instead: they take the component
 * routed for its root window, find its scope and put that scope's listeners ahead of the
 * application's.
 */
#include "input/WindowScopes.h"

#include "ComSupport.h"
#include "core/com/FaceOf.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "routing/RoutedWindows.h"

namespace {

// Deeper trees than this are taken for a loop in the parents.
constexpr int kMostAncestors = 256;

// Null at the top of the tree, and also when the component lacks IOstrelComponent or GetParent
// fails, so a walk simply ends there.
InterfacePtr<IUnknown> ParentOf(IUnknown* component) {
  InterfacePtr<IUnknown> parent;
  InterfacePtr<IComponentContainer> container;
  const auto face = FaceOf<IOstrelComponent>(component);
  if (face.IsSet() && SUCCEEDED(face->GetParent(container.Receive())) && container.IsSet()) {
    parent.QueryFrom(container.Get());
  }
  return parent;
}

std::shared_ptr<WindowScope> ScopeOfWindow(HWND window) {
  const HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  IUnknown* component = root ? RoutedWindows::Instance().ComponentOf(root) : nullptr;
  return component ? WindowScopes::Instance().Find(component) : nullptr;
}

// The scope's listeners of one kind, then the application's.
template <class Listener>
std::vector<InterfacePtr<Listener>> Joined(std::vector<InterfacePtr<Listener>> own,
                                           const std::vector<InterfacePtr<Listener>>& application) {
  // The result is a separate list holding its own references, so listeners may come or go while a
  // caller works through it. One registered in both places appears twice.
  own.insert(own.end(), application.begin(), application.end());
  return own;
}

}  // namespace

WindowScopes& WindowScopes::Instance() {
  static WindowScopes scopes;
  return scopes;
}

std::shared_ptr<WindowScope> WindowScopes::Open(IUnknown* window) {
  IUnknown* identity = IdentityOf(window);
  if (!identity) return nullptr;
  // Scopes whose windows are gone make room first.
  for (auto entry = scopes_.begin(); entry != scopes_.end();) {
    entry = entry->second.expired() ? scopes_.erase(entry) : std::next(entry);
  }
  auto scope = std::make_shared<WindowScope>();
  // The key is a bare pointer that keeps nothing alive, and the map holds the scope weakly: the
  // caller must keep the returned pointer or the scope ends at once.
  scopes_[identity] = scope;
  return scope;
}

std::shared_ptr<WindowScope> WindowScopes::Find(IUnknown* component) {
  InterfacePtr<IUnknown> current;
  // The map is keyed by identity, so any other interface pointer of the component has to be
  // resolved to its IUnknown before the lookup.
  if (component) current.QueryFrom(component);
  for (int depth = 0; current.IsSet() && depth < kMostAncestors; ++depth) {
    const auto found = scopes_.find(current.Get());
    if (found != scopes_.end()) {
      // An expired scope counts as none, and the search goes on with the parent.
      if (auto scope = found->second.lock()) return scope;
    }
    current = ParentOf(current.Get());
  }
  return nullptr;
}

void WindowScopes::Clear() {
  for (auto& entry : scopes_) {
    // Sites may still hold the scope after the map is emptied, so its listeners are dropped
    // explicitly.
    if (auto scope = entry.second.lock()) scope->listeners.Clear();
  }
  scopes_.clear();
}

std::vector<InterfacePtr<IKeyHandler>> KeyHandlersOf(HWND window) {
  const auto scope = ScopeOfWindow(window);
  return Joined(scope ? scope->listeners.KeyHandlers() : std::vector<InterfacePtr<IKeyHandler>>{},
                InputListeners::Instance().KeyHandlers());
}

std::vector<InterfacePtr<IFocusManagerClient>> ClientsOf(HWND window) {
  const auto scope = ScopeOfWindow(window);
  return Joined(scope ? scope->listeners.Clients() : std::vector<InterfacePtr<IFocusManagerClient>>{},
                InputListeners::Instance().Clients());
}
