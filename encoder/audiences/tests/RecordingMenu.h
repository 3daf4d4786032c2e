/*
 * Stores what it is told in three maps that a test reads directly. Items are kept in order under
 * their parent and addressed by position, so removing one moves the later ones down. Enabled
 * states and texts are kept by role, apart from the item lists, and removing or renaming an item
 * does not change them.
 */
#pragma once
// A menu actor that keeps the items added under each parent role, and the
// enabled state and text the manager gives each item by role.
#include <cstdarg>
#include <map>
#include <string>
#include <vector>

#include "core/com/AggregatableObject.h"
#include "core/text/TextFunctions.h"
#include "kestrin/MenuActorFaces.h"

class RecordingMenu final : public MultiInterfaceObject<IKestrinMenuActor> {
 public:
  std::map<std::string, std::vector<std::string>> children;  // by parent role
  std::map<std::string, bool> enabled;
  std::map<std::string, std::string> texts;

  HRESULT STDMETHODVCALLTYPE EnableMenuItems(long state, long count, ...) override {
    va_list roles;
    va_start(roles, count);
    // The count must match the roles passed, each a const char*, since va_arg cannot detect the
    // end. A state of 1, a count of 2 and roles "a" and "b" set two entries to true.
    for (long i = 0; i < count; ++i) enabled[va_arg(roles, const char*)] = state != 0;
    va_end(roles);
    return S_OK;
  }
  HRESULT STDMETHODVCALLTYPE CheckMenuItems(long, long, ...) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE AddMenuItem(const char* name, const char*, const char* parentRole) override {
    // The first item under a parent creates its list. Only the name is kept, not the second
    // argument.
    children[parentRole].push_back(name);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RemoveMenuItem(ULONG position, const char*, const char* parentRole) override {
    auto& items = children[parentRole];
    // For an unknown parent the lookup above makes an empty list, so even position 0 fails. The
    // position is unsigned, so a -1 passed in is huge and fails as well.
    if (position >= items.size()) return E_FAIL;
    items.erase(items.begin() + position);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RenameMenuItem(ULONG position, const char* newName, const char*,
                                           const char* parentRole) override {
    auto& items = children[parentRole];
    if (position >= items.size()) return E_FAIL;
    // The new name takes the old one's place, so the positions of the other items hold.
    items[position] = newName;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetMenuItemText(const char* role, const char* text) override {
    texts[role] = text;
    return S_OK;
  }
  long STDMETHODCALLTYPE GetAddedItemCount() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetMenuItemText(ULONG, const char*, const char*, ITextObject**) override { return E_FAIL; }
};
