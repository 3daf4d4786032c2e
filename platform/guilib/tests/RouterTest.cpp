/*
 * Checks the order, filtering and mid-delivery changes of a router's observers by letting each
 * append one letter to a shared string, so that a whole delivery can be compared at once. The
 * observers hold the string by reference, so it is declared before them and outlives them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "qvgui/QVRouter.h"

namespace {

struct NamedObserver : CQVRouter {
  NamedObserver(std::string& log, char name) : log(log), name(name) {}
  int HandleEvent(CQVEvent&) override {
    log += name;
    if (onHear) onHear();
    return 0;
  }
  std::string& log;
  char name;
  std::function<void()> onHear;
};

CQVEvent EventOfType(UINT type) {
  CQVEvent event;
  event.type = type;
  return event;
}

TEST(RouterTest, FlaggedObserversHearFirstThenEachGroupInOrderOfAdding) {
  std::string log;
  NamedObserver a(log, 'a'), b(log, 'b'), c(log, 'c'), d(log, 'd');
  CQVRouter router;
  router.AddObserver(&a, kQVWindowEvent, 0);
  router.AddObserver(&b, kQVWindowEvent, 1);
  router.AddObserver(&c, kQVWindowEvent, 0);
  router.AddObserver(&d, kQVWindowEvent, 1);
  CQVEvent event = EventOfType(kQVWindowEvent);
  router.NotifyObservers(event);
  EXPECT_EQ(log, "bdac");
}

TEST(RouterTest, ObserversHearOnlyTheirTypesAndOnce) {
  std::string log;
  NamedObserver a(log, 'a'), b(log, 'b');
  CQVRouter router;
  router.AddObserver(&a, kQVWindowEvent | kQVMouseEvent, 0);
  // This repeats a type that a already has; a still hears a window event once.
  router.AddObserver(&a, kQVWindowEvent, 0);
  router.AddObserver(&b, kQVControlEvent, 0);
  EXPECT_EQ(router.AddObserver(nullptr, kQVWindowEvent, 0), E_POINTER);
  for (UINT type : {kQVMouseEvent, kQVWindowEvent, kQVMenuEvent, kQVControlEvent}) {
    CQVEvent event = EventOfType(type);
    router.NotifyObservers(event);
  }
  // The mouse event gives a, the window event a, the menu event nothing and the control event b.
  EXPECT_EQ(log, "aab");
}

TEST(RouterTest, ObserversRemovedDuringDeliveryHearNothingMore) {
  std::string log;
  NamedObserver a(log, 'a'), b(log, 'b'), c(log, 'c'), late(log, 'l');
  CQVRouter router;
  router.AddObserver(&a, kQVWindowEvent, 0);
  router.AddObserver(&b, kQVWindowEvent, 0);
  router.AddObserver(&c, kQVWindowEvent, 0);
  // While the router is still delivering, a removes itself and b, whose turn has not come. The
  // newcomer is flagged, yet has to wait for the next event.
  a.onHear = [&] {
    router.RemoveObserver(&a);
    router.RemoveObserver(&b);
    router.AddObserver(&late, kQVWindowEvent, 1);
  };
  CQVEvent event = EventOfType(kQVWindowEvent);
  router.NotifyObservers(event);
  EXPECT_EQ(log, "ac");
  router.NotifyObservers(event);
  // The log still holds "ac" from the first delivery; the second adds l, then c.
  EXPECT_EQ(log, "acl" "c");
  EXPECT_EQ(router.ObserverCount(), 2);
}

}  // namespace
