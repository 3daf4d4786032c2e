/*
 * Hides the separators of a menu that divide nothing, at its edges or right after another
 * separator, and shows them again once they do. Tidy flattens the children into one list of
 * entries, picks the separators worth keeping and then sets the visibility of each separator.
 * hidden_ carries the separators left hidden from one run to the next, since the Win32 menu is the
 * only other place where they are recognised.
 */
#include "controls/menus/SeparatorTidy.h"

#include <algorithm>

#include "core/com/FaceOf.h"
#include "core/containers/ContainerChildren.h"
#include "core/menus/MenuEntries.h"
#include "core/windows/ComponentPlacement.h"
#include "interfaces/Menus.h"

namespace {

struct Entry {
  InterfacePtr<IOstrelComponent> component;
  bool separator = false;
};

// The components whose entries are separators of the Win32 menu.
std::vector<IUnknown*> SeparatorEntries(HMENU menu) {
  std::vector<IUnknown*> separators;
  const int count = menu ? GetMenuItemCount(menu) : 0;
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info) || !(info.fType & MFT_SEPARATOR)) continue;
    if (IUnknown* component = MenuEntryComponent(menu, static_cast<UINT>(i), true)) separators.push_back(component);
  }
  return separators;
}

}  // namespace

bool SeparatorTidy::HidBefore(IUnknown* component) const {
  return std::any_of(hidden_.begin(), hidden_.end(),
                     [&](const InterfacePtr<IOstrelComponent>& hid) { return SameComponent(hid.Get(), component); });
}

void SeparatorTidy::Tidy(IComponentContainer* children, HMENU menu) {
  const std::vector<IUnknown*> shownSeparators = SeparatorEntries(menu);
  const auto isShownSeparator = [&](IUnknown* component) {
    return std::any_of(shownSeparators.begin(), shownSeparators.end(),
                       [&](IUnknown* separator) { return SameComponent(separator, component); });
  };
  // The children in entry order, a group's members in its place.
  std::vector<Entry> entries;
  const auto collect = [&](IComponentContainer* container, const auto& self) -> void {
    for (const InterfacePtr<IUnknown>& child : ChildrenOf(container)) {
      const auto members = FaceOf<IComponentContainer>(child.Get());
      if (FaceOf<IMenuGroup>(child.Get()).IsSet() && members.IsSet()) {
        self(members.Get(), self);
        continue;
      }
      const auto component = FaceOf<IOstrelComponent>(child.Get());
      if (!component.IsSet()) continue;
      // A separator hidden by the last run may have no entry in the menu any more, so hidden_
      // identifies it. One found in neither place counts as an ordinary entry, and while invisible
      // it is skipped and stays hidden.
      entries.push_back({component, HidBefore(child.Get()) || isShownSeparator(child.Get())});
    }
  };
  collect(children, collect);

  // A separator shows when an entry stands before it since the last one
  // shown, and another after it.
  std::vector<IOstrelComponent*> kept;
  // With separator, Open, separator, separator, Save, separator, only the second separator is
  // kept: the first has no entry before it, the third finds a candidate already waiting, and the
  // last is not followed by an entry.
  IOstrelComponent* candidate = nullptr;
  bool entryBefore = false;
  for (const Entry& entry : entries) {
    if (entry.separator) {
      if (entryBefore && !candidate) candidate = entry.component.Get();
      continue;
    }
    if (!entry.component->IsVisible()) continue;
    if (candidate) kept.push_back(candidate);
    candidate = nullptr;
    entryBefore = true;
  }

  // Front to back, so that a separator shown again finds the entries
  // before it in their final places.
  std::vector<InterfacePtr<IOstrelComponent>> hidden;
  for (const Entry& entry : entries) {
    if (!entry.separator) continue;
    const bool keep = std::find(kept.begin(), kept.end(), entry.component.Get()) != kept.end();
    if (keep) {
      if (!entry.component->IsVisible()) entry.component->SetVisible(TRUE);
      continue;
    }
    if (entry.component->IsVisible()) entry.component->SetVisible(FALSE);
    hidden.push_back(entry.component);
  }
  // Replaced only now, because HidBefore read the old list while the entries were collected.
  hidden_ = std::move(hidden);
}
