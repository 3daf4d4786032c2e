#pragma once
// The base of the actors that speak for a control to a window manager:
// attach listens to the control, reads the role, takes the control faces the
// actor drives and registers with the manager; detach undoes it.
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
    hr = TakeControl(control);
    if (FAILED(hr)) return hr;
    return link_.Register(this->Context(), element, static_cast<AggregatableObject*>(this), role_.c_str(),
                          ClientId());
  }

  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override {
    const HRESULT listening = ActorBase::StopListening(control);
    DropControl();
    return link_.Unregister(role_.c_str(), listening);
  }

 protected:
  // The manager's client face this actor kind calls.
  virtual REFIID ClientId() const = 0;
  // Holds the control faces the actor drives; a failure ends the attach
  // (for actors whose faces are required).
  virtual HRESULT TakeControl(IUnknown* control) = 0;
  virtual void DropControl() = 0;

  template <class Client>
  Client* ManagerClient() const {
    return link_.ClientAs<Client>();
  }
  const char* Role() const { return role_.c_str(); }

 private:
  ManagerLink link_;
  std::string role_;
};
