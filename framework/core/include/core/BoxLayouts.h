#pragma once
// "verticallayout" and "horizontallayout": box layouts of a fixed direction.
#include "core/LayoutBase.h"

class VerticalLayout final : public LayoutBase {
 public:
  VerticalLayout() : LayoutBase(true) {}
};

class HorizontalLayout final : public LayoutBase {
 public:
  HorizontalLayout() : LayoutBase(false) {}
};
