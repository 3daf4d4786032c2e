#pragma once
// Input listeners, held: key handlers and focus-manager clients (in
// registration order) and context-menu handlers. The application's
// (Instance) hear every host window: its keys, and every mouse event for the
// context-menu handlers; each window's own are kept in its WindowScope.
// Calls get a copy of the list, so listeners may register and unregister
// while they are called. GUI thread.
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/ContextMenuService.h"
#include "interfaces/FocusManager.h"
#include "interfaces/KeyHandler.h"

class InputListeners {
 public:
  static InputListeners& Instance();

  // Adding one already present changes nothing; removing one absent is S_FALSE.
  HRESULT AddKeyHandler(IUnknown* handler);
  HRESULT RemoveKeyHandler(IUnknown* handler);
  HRESULT AddClient(IFocusManagerClient* client);
  HRESULT RemoveClient(IFocusManagerClient* client);
  HRESULT AddContextHandler(IContextMenuHandler* handler);
  HRESULT RemoveContextHandler(IContextMenuHandler* handler);

  // The handlers that answer IKeyHandler now: one detached from its
  // component answers nothing.
  std::vector<InterfacePtr<IKeyHandler>> KeyHandlers() const;
  std::vector<InterfacePtr<IFocusManagerClient>> Clients() const { return clients_; }
  std::vector<InterfacePtr<IContextMenuHandler>> ContextHandlers() const { return contextHandlers_; }

  // Drops every listener (host shutdown).
  void Clear();

 private:
  // Held as given: a weak stand-in is asked for IKeyHandler only when a key
  // comes, so that the list never holds the component behind it (which
  // removes itself only when it goes).
  std::vector<InterfacePtr<IUnknown>> keyHandlers_;
  std::vector<InterfacePtr<IFocusManagerClient>> clients_;
  std::vector<InterfacePtr<IContextMenuHandler>> contextHandlers_;
};
