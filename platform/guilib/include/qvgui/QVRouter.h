#pragma once
// An event source with observers. Every window is one; an observer is any
// router, which hears events through HandleEvent.
//
// Delivery order: observers added with a nonzero flag first, then those added
// with flag 0, each group in the order it was added. An observer removed
// while an event is delivered hears nothing more, not even the rest of that
// event's round; one added while delivering hears from the next event on.
#include <vector>

#include "qvgui/QVEvent.h"
#include "qvgui/QVGui.h"

class QVGUI_API CQVRouter {
 public:
  CQVRouter() = default;
  CQVRouter(const CQVRouter&) = delete;
  CQVRouter& operator=(const CQVRouter&) = delete;
  virtual ~CQVRouter() = default;

  // The observer's side: an event of a type it was added for. Nonzero when
  // it handled the event (delivery goes on regardless).
  virtual int HandleEvent(CQVEvent& event);

  // `types` is a mask of event types. Adding an observer again for types it
  // already hears changes nothing. E_POINTER for a null observer.
  HRESULT AddObserver(CQVRouter* observer, UINT types, UINT flag);
  // Removes every registration of the observer; an absent one is ignored.
  void RemoveObserver(CQVRouter* observer);
  void NotifyObservers(CQVEvent& event);
  int ObserverCount() const;

 private:
  struct Registration {
    CQVRouter* observer;
    UINT types;
    UINT flag;
  };
  bool IsRegistered(const Registration& registration) const;

  std::vector<Registration> registrations_;
};
