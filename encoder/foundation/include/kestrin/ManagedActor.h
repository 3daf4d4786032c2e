#pragma once
// The base of the actors that speak for a control to a window manager:
// attach listens to the control, reads the role, takes the control faces the
// actor drives and registers with the manager; detach undoes it.
//
// Actors that count their attachments may serve several controls: only the
// first attach registers, and only the detach of the last one unregisters.
#include <string>

#include "kestrin/ManagerLink.h"
#include "startup/ActorBase.h"

template <class... Faces>
class ManagedActor : public ActorWith<Faces...> {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override {
    HRESULT hr = ActorBase::ListenTo(control, element);
    if (FAILED(hr)) return hr;
    std::string role;
    hr = ReadElementText(element, "role", &role);
    if (FAILED(hr)) return hr;
    role_ = role;
    DropControl();
    hr = TakeControl(control, element);
    if (FAILED(hr)) return hr;
    const bool first = attachments_ == 0;
    if (CountsAttachments()) ++attachments_;
    if (CountsAttachments() && !first) return hr;
    const bool wasRegistered = link_.IsRegistered();
    hr = link_.Register(this->Context(), element, static_cast<AggregatableObject*>(this), role_.c_str(), ClientId());
    if (!wasRegistered && link_.IsRegistered()) OnRegistered(element);
    return hr;
  }

  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override {
    const HRESULT listening = ActorBase::StopListening(control);
    DropControl();
    if (CountsAttachments()) {
      if (attachments_ == 0) return listening;
      if (--attachments_ != 0) return listening;
    }
    if (link_.IsRegistered()) OnUnregistering();
    return link_.Unregister(role_.c_str(), listening);
  }

 protected:
  // The manager's client face this actor kind calls.
  virtual REFIID ClientId() const = 0;
  // Holds the control faces the actor drives; a failure ends the attach
  // (for actors whose faces are required).
  virtual HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) = 0;
  virtual void DropControl() = 0;
  virtual bool CountsAttachments() const { return false; }
  // Right after registering with a manager, and right before unregistering.
  virtual void OnRegistered(IKSOXmlElement* element) {}
  virtual void OnUnregistering() {}

  template <class Client>
  Client* ManagerClient() const {
    return link_.ClientAs<Client>();
  }
  IKestrinWindowManager* Manager() const { return link_.Manager(); }
  const char* Role() const { return role_.c_str(); }

 private:
  ManagerLink link_;
  std::string role_;
  long attachments_ = 0;
};
