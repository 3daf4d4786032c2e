#pragma once
// Watches a window's router: its clicks (0x80000000, 1) go to a handler, its
// window notifications mark the element for an update.
#include <functional>
#include <utility>

#include "app/ValueElements.h"
#include "qvgui/QVRouter.h"

class IRouterEventHandler {
 public:
  virtual void OnRouterEvent(CQVEvent& event) = 0;

 protected:
  ~IRouterEventHandler() = default;
};

// A handler that runs a function on each click.
class CRouterClickAction : public IRouterEventHandler {
 public:
  explicit CRouterClickAction(std::function<void()> run) : run_(std::move(run)) {}
  void OnRouterEvent(CQVEvent&) override { run_(); }

 private:
  std::function<void()> run_;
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
