#pragma once
// A menu's separators kept where they divide something: a separator that
// would show first, last or directly after another separator is hidden by
// its menu, and shown again once entries stand on both sides of it (a group
// that filled). The menu tidies as it is built and each time it opens.
#include <windows.h>

#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"

class SeparatorTidy {
 public:
  // Walks the menu's children in entry order, into its menu groups, and
  // hides or shows again the separators that need it; `menu` is the Win32
  // menu their entries go into. A separator the menu hid counts as one that
  // wants to show; one hidden by anyone else stays hidden.
  void Tidy(IComponentContainer* children, HMENU menu);
  // Lets go of the separators hidden, as the menu's children go.
  void Clear() { hidden_.clear(); }

 private:
  bool HidBefore(IUnknown* component) const;

  std::vector<InterfacePtr<IOstrelComponent>> hidden_;
};
