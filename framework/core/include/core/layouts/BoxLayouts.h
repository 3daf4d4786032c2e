#pragma once
// "verticallayout" and "horizontallayout": box layouts of a fixed direction.
#include "core/layouts/LayoutBase.h"

class VerticalLayout : public LayoutBase {
 public:
  VerticalLayout() : LayoutBase(true) {}
};

class HorizontalLayout : public LayoutBase {
 public:
  HorizontalLayout() : LayoutBase(false) {}
};
