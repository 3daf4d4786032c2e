/*
 * Passes a router's clicks to handler_ and reports its window events as a change of this element.
 * The destructor and Attach take the observer off the router held so far, so a router must live
 * until it is detached.
 */
#include "app/RouterEventElement.h"

RouterEventElement::~RouterEventElement() {
  if (router_) router_->RemoveObserver(&observer_);
}

void RouterEventElement::Attach(CQVRouter* router) {
  if (router_) router_->RemoveObserver(&observer_);
  router_ = router;
  if (router_) {
    router_->AddObserver(&observer_, kQVWindowEvent, 0);
    router_->AddObserver(&observer_, kQVControlEvent, 1);
  }
  Changed();
}

void RouterEventElement::Detach() {
  if (router_) router_->RemoveObserver(&observer_);
  router_ = nullptr;
  Changed();
}

void RouterEventElement::Changed() {
  SetDirty(1);
  Notify();
}

int RouterEventElement::Observer::HandleEvent(CQVEvent& event) {
  // A click returns 1 even when no handler is set.
  if (event.type == kQVControlEvent && event.code == kQVClicked) {
    if (owner.handler_) owner.handler_->OnRouterEvent(event);
    return 1;
  }
  // The rest is the router's other observers' business.
  if (event.type == kQVWindowEvent) owner.Changed();
  return 0;
}
