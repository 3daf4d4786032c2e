/*
 * Keeps three lists of held listeners, with shared helpers for adding and removing. Key handlers
 * differ from the others: they are stored as plain IUnknown and asked for IKeyHandler again at
 * each use.
 */
#include "input/InputListeners.h"

#include <algorithm>

#include "core/windows/ComponentPlacement.h"

namespace {

// Duplicates are found with SameComponent rather than by comparing pointers; a repeat still
// succeeds but adds no second entry.
template <class Interface>
HRESULT AddTo(std::vector<InterfacePtr<Interface>>& list, Interface* listener) {
  if (!listener) return E_INVALIDARG;
  for (const auto& present : list) {
    if (SameComponent(present.Get(), listener)) return S_OK;
  }
  list.emplace_back(listener);
  return S_OK;
}

template <class Interface>
HRESULT RemoveFrom(std::vector<InterfacePtr<Interface>>& list, IUnknown* listener) {
  const auto found = std::find_if(list.begin(), list.end(), [listener](const InterfacePtr<Interface>& present) {
    return SameComponent(present.Get(), listener);
  });
  // Null is ruled out here, before anything is erased, whatever the search found.
  if (!listener || found == list.end()) return S_FALSE;
  list.erase(found);
  return S_OK;
}

}  // namespace

InputListeners& InputListeners::Instance() {
  static InputListeners listeners;
  return listeners;
}

HRESULT InputListeners::AddKeyHandler(IUnknown* handler) {
  InterfacePtr<IKeyHandler> face;
  if (!handler) return E_INVALIDARG;
  // The query only proves that the handler answers IKeyHandler at this moment. The interface is
  // dropped on return, and the pointer as given is what the list holds.
  const HRESULT hr = face.QueryFrom(handler);
  return SUCCEEDED(hr) ? AddTo(keyHandlers_, handler) : hr;
}

std::vector<InterfacePtr<IKeyHandler>> InputListeners::KeyHandlers() const {
  std::vector<InterfacePtr<IKeyHandler>> handlers;
  for (const auto& handler : keyHandlers_) {
    InterfacePtr<IKeyHandler> face;
    // A handler that does not answer is left out of this result but stays registered, so it can
    // take part again later.
    if (SUCCEEDED(face.QueryFrom(handler.Get()))) handlers.push_back(face);
  }
  return handlers;
}

HRESULT InputListeners::RemoveKeyHandler(IUnknown* handler) { return RemoveFrom(keyHandlers_, handler); }

HRESULT InputListeners::AddClient(IFocusManagerClient* client) { return AddTo(clients_, client); }

HRESULT InputListeners::RemoveClient(IFocusManagerClient* client) { return RemoveFrom(clients_, client); }

HRESULT InputListeners::AddContextHandler(IContextMenuHandler* handler) { return AddTo(contextHandlers_, handler); }

HRESULT InputListeners::RemoveContextHandler(IContextMenuHandler* handler) {
  return RemoveFrom(contextHandlers_, handler);
}

// Empties the members first; the references are released when the locals go at the end. A listener
// that unregisters itself while being released then finds an empty list and gets S_FALSE, instead
// of changing a list that is being destroyed.
void InputListeners::Clear() {
  std::vector<InterfacePtr<IUnknown>> keyHandlers;
  std::vector<InterfacePtr<IFocusManagerClient>> clients;
  std::vector<InterfacePtr<IContextMenuHandler>> contextHandlers;
  keyHandlers.swap(keyHandlers_);
  clients.swap(clients_);
  contextHandlers.swap(contextHandlers_);
}
