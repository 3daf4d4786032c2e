#pragma once
// An actor's tie to its window manager: found once through the shared
// registry, registered under the actor's role, and let go at detach. The
// manager is held by reference while registered, so that a manager withdrawn
// first is never reached through a dangling pointer.
#include <string>

#include "core/com/InterfacePtr.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/XmlElement.h"
#include "kestrin/WindowManager.h"

class ManagerLink {
 public:
  // The registration at attach: when no manager is held, creates the registry
  // through `context`, finds the manager named by the element's "manager"
  // attribute, registers `actor` under `role` and keeps the manager's
  // `clientIid` face. A second attach does nothing. Returns the lookup's
  // result; a manager without IKestrinWindowManager is success, unregistered.
  HRESULT Register(IKSOObjectFactory* context, IKSOXmlElement* element, IUnknown* actor, const char* role,
                   REFIID clientIid);

  // Unregisters the role and forgets the manager; `otherwise` when no
  // manager is held.
  HRESULT Unregister(const char* role, HRESULT otherwise);

  bool IsRegistered() const { return manager_.IsSet(); }
  IKestrinWindowManager* Manager() const { return manager_.Get(); }
  // The manager's client face, valid while registered; null otherwise.
  template <class Client>
  Client* ClientAs() const {
    return static_cast<Client*>(client_);
  }

 private:
  InterfacePtr<IKestrinWindowManager> manager_;
  void* client_ = nullptr;  // a face of the held manager, no reference of its own
};

// Reads an attribute of a layout element as text; the element's failure
// (or E_FAIL without an element) when it cannot be read.
HRESULT ReadElementText(IKSOXmlElement* element, const char* name, std::string* text);
