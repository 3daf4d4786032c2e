#pragma once
// Marks the first window or dialog element it is applied to with its modal
// value ("_vyn_modal"), then reports itself done.
#include <windows.h>

#include "interfaces/XmlElement.h"

class ModalMarkSink {
 public:
  explicit ModalMarkSink(long modal) : modal_(modal) {}

  void Apply(IKSOXmlElement* element);
  bool IsDone() const { return done_; }

 private:
  bool done_ = false;
  long modal_;
};
