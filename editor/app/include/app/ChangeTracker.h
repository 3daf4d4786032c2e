#pragma once
// Remembers that any of the watched values changed since the last Reset:
// the tracker is their notifier. Reads as that flag.
#include "app/ValueElements.h"

class CChangeTracker : public CBooleanValue, public IDataflowNotifier {
 public:
  // Replaces whatever notifier the node had.
  void Watch(CDataflowNode& node) { node.SetNotifier(this); }
  void OnNodeChanged() override { Mark(true); }
  void Reset() { Mark(false); }
  bool IsSet() const { return set_; }
  bool GetValue() const override { return set_; }

 private:
  void Mark(bool set) {
    set_ = set;
    SetDirty(1);
    Notify();
  }

  bool set_ = false;
};
