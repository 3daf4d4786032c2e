/*
 * Turns calls on the actor into text lines and keeps the menu items and edit text that can be read
 * back. Logged calls end in Record, which appends to calls and reports success; Last and Saw
 * search that log. Added menu items live in two parallel lists, names and groups, and ItemOf
 * translates a position inside one group into an index valid for both.
 */
#include "RecordingActor.h"

#include <cstdarg>

#include "core/text/TextFunctions.h"
#include "mainwindow/DisplayTexts.h"

namespace {

// Reads exactly count arguments, each a non-null C string. Every role gets a leading space, so A
// and B give " A B", ready to append to the state.
std::string Roles(long count, va_list roles) {
  std::string text;
  for (long i = 0; i < count; ++i) text += std::string(" ") + va_arg(roles, const char*);
  return text;
}

}  // namespace

// Goes from the newest call backwards. The prefix "Enable" also finds "EnableMenuItems 1
// RecentJobs"; "Enable " with the space does not.
std::string RecordingActor::Last(const std::string& prefix) const {
  for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
    if (call->rfind(prefix, 0) == 0) return *call;
  }
  return {};
}

bool RecordingActor::Saw(const std::string& call) const {
  for (const std::string& seen : calls) {
    if (seen == call) return true;
  }
  return false;
}

HRESULT RecordingActor::Record(const std::string& call) {
  calls.push_back(call);
  return S_OK;
}

HRESULT RecordingActor::Record(const char* call, ITextObject* text) {
  return Record(std::string(call) + " " + NarrowText(text));
}

HRESULT RecordingActor::EnableMenuItems(long state, long count, ...) {
  va_list roles;
  va_start(roles, count);
  const std::string listed = Roles(count, roles);
  va_end(roles);
  return Record("EnableMenuItems " + std::to_string(state) + listed);
}

HRESULT RecordingActor::CheckMenuItems(long state, long count, ...) {
  va_list roles;
  va_start(roles, count);
  const std::string listed = Roles(count, roles);
  va_end(roles);
  return Record("CheckMenuItems " + std::to_string(state) + listed);
}

HRESULT RecordingActor::AddMenuItem(const char* name, const char*, const char* parentRole) {
  menuItems.push_back(name);
  itemParents_.push_back(parentRole ? parentRole : "");
  return Record(std::string("AddMenuItem ") + parentRole + " " + name);
}

size_t RecordingActor::ItemOf(ULONG position, const char* parentRole) const {
  const std::string parent = parentRole ? parentRole : "";
  // The position counts down only at items of the wanted group. With groups A, B, A and position 1
  // in A, index 0 lowers it to 0, B is skipped and 2 is returned. Past the group's end the list
  // size comes back, which callers take as absent.
  for (size_t at = 0; at < itemParents_.size(); ++at) {
    if (itemParents_[at] == parent && position-- == 0) return at;
  }
  return itemParents_.size();
}

HRESULT RecordingActor::RemoveMenuItem(ULONG position, const char*, const char* parentRole) {
  // A position without an item changes neither list, yet the call is still logged and succeeds.
  if (const size_t at = ItemOf(position, parentRole); at < menuItems.size()) {
    menuItems.erase(menuItems.begin() + at);
    itemParents_.erase(itemParents_.begin() + at);
  }
  return Record(std::string("RemoveMenuItem ") + parentRole + " " + std::to_string(position));
}

HRESULT RecordingActor::SetMenuItemText(const char* role, const char* text) {
  return Record(std::string("SetMenuItemText ") + role + " " + text);
}

HRESULT RecordingActor::GetMenuItemText(ULONG position, const char*, const char* parentRole, ITextObject** text) {
  const size_t at = ItemOf(position, parentRole);
  if (at >= menuItems.size()) return E_FAIL;
  return CreateTextFromString(menuItems[at].c_str(), text);
}

HRESULT RecordingActor::SetSelection(const LONG* first, const LONG* end) {
  std::string list;
  // Indices 2 and 5 give "SetSelection 2,5"; an empty range leaves just "SetSelection " with its
  // space.
  for (const LONG* at = first; at != end; ++at) list += (list.empty() ? "" : ",") + std::to_string(*at);
  return Record("SetSelection " + list);
}

HRESULT RecordingActor::SetText(ITextObject* value) {
  ShortString narrow;
  // A null or unconvertible value empties the stored text.
  text = value && SUCCEEDED(TextToShortString(value, narrow)) ? narrow.c_str() : "";
  return Record("SetText", value);
}

HRESULT RecordingActor::GetText(ITextObject** value) { return CreateTextFromString(text.c_str(), value); }

HRESULT RecordingActor::GetSelectedOutput(LONG* index) {
  if (selectedOutput < 0) return E_FAIL;
  *index = selectedOutput;
  return S_OK;
}

HRESULT RecordingActor::Refresh(LONG* encode, LONG* stop) {
  *encode = encodeEnabled;
  *stop = stopEnabled;
  return Record("Refresh");
}

HRESULT RecordingActor::GetScaleFactor(double* factor) {
  *factor = scale;
  return S_OK;
}

HRESULT RecordingActor::GetVideoSize(long* width, long* height) {
  *width = videoWidth;
  *height = videoHeight;
  return S_OK;
}
