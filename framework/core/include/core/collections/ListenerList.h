#pragma once
// The listeners of a component's events: IUnknown pointers, one reference
// each, told in the order they were added.
#include <unknwn.h>

#include <vector>

class EventFunctor;

class ListenerList {
 public:
  ListenerList() = default;
  ~ListenerList();
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  // Appends the listener's IUnknown. No duplicate test: a listener added twice
  // is told twice and must be removed twice.
  HRESULT AddListener(IUnknown* listener);
  // Removes and releases the first entry of the listener's IUnknown; S_FALSE
  // when it is not in the list.
  HRESULT RemoveListener(IUnknown* listener);
  // Applies the functor to every listener from the first, until its
  // ShouldStop answers true. Listeners may add and remove listeners (and
  // themselves) meanwhile: one added is told in the same notification, one
  // removed is never touched again.
  void NotifyListeners(EventFunctor& functor);

  bool IsEmpty() const;
  size_t Count() const;

 private:
  // Entries removed during a walk are cleared and dropped when the outermost
  // walk ends, so that the walk's positions stay valid.
  void Compact();

  std::vector<IUnknown*> entries_;
  int walkDepth_ = 0;
  size_t cleared_ = 0;
};
