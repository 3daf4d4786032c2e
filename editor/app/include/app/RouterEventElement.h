#pragma once
// Watches a window's router: its clicks (0x80000000, 1) go to a handler, its
// window notifications mark the element for an update.
#include "app/ValueElements.h"
#include "qvgui/QVRouter.h"

class IRouterEventHandler {
 public:
  virtual void OnRouterEvent(CQVEvent& event) = 0;

 protected:
  ~IRouterEventHandler() = default;
};

class RouterEventElement : public CDataflowElement {
 public:
  explicit RouterEventElement(IRouterEventHandler* handler = nullptr) : observer_(*this), handler_(handler) {}
  ~RouterEventElement() override;
  void SetHandler(IRouterEventHandler* handler) { handler_ = handler; }
  void Attach(CQVRouter* router);
  void Detach();

 private:
  struct Observer : CQVRouter {
    explicit Observer(RouterEventElement& owner) : owner(owner) {}
    int HandleEvent(CQVEvent& event) override;
    RouterEventElement& owner;
  };
  void Changed();

  Observer observer_;
  IRouterEventHandler* handler_;
  CQVRouter* router_ = nullptr;
};
