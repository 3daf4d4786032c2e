/*
 * Turns the callbacks of window controls into lines of a text log, so the order of the lines is
 * the order of the calls. Three button roles also edit the menus behind popup_ and bar_, which
 * RegisterActor fills and UnregisterActor or Shutdown empties; a menu that is not registered is
 * passed over. A click is written first, so the item lists follow the click that changed them.
 * Roles go straight into std::string and must not be null.
 */
#include "FileRecordingManager.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The demo types plain ASCII; anything else is written as '?' so the log
// stays one line per call.
std::string Narrow(ITextObject* text) {
  std::string out;
  if (!text) return out;
  const long length = text->GetLength();
  for (long i = 0; i < length; ++i) {
    const ULONG c = text->GetAt(i);
    out += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  return out;
}

}  // namespace

// The file is opened and closed for each line, so no handle stays open between calls and a
// finished line is already handed to the system. If the file cannot be opened, the line is dropped
// silently.
void FileRecordingManager::Write(const std::string& line) {
  const char* path = std::getenv("KESTRIN_DEMO_LOG");
  if (!path || !*path) return;
  if (FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", line.c_str());
    std::fclose(file);
  }
}

namespace {
constexpr char kPopupRole[] = "RecentMenu";
constexpr char kBarRole[] = "BarMenu";
constexpr char kMenuElement[] = "menu";
constexpr char kRecent[] = "Recent";
}  // namespace

HRESULT FileRecordingManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  Write(std::string("RegisterActor ") + role);
  // The result of the query is not passed on: registration succeeds whether or not the actor has
  // the menu interface.
  if (std::string(role) == kPopupRole) popup_.QueryFrom(actor);
  if (std::string(role) == kBarRole) bar_.QueryFrom(actor);
  return S_OK;
}

HRESULT FileRecordingManager::UnregisterActor(IUnknown*, const char* role) {
  Write(std::string("UnregisterActor ") + role);
  if (std::string(role) == kPopupRole) popup_.Release();
  if (std::string(role) == kBarRole) bar_.Release();
  return S_OK;
}

HRESULT FileRecordingManager::ButtonClicked(IUnknown*, const char* role) {
  Write(std::string("ButtonClicked ") + role);
  if (ChangeMenus(role)) {
    if (popup_.IsSet()) WriteMenuItems(popup_.Get(), "Items:");
    if (bar_.IsSet()) WriteMenuItems(bar_.Get(), "Bar items:");
  }
  return S_OK;
}

bool FileRecordingManager::ChangeMenus(const std::string& role) {
  if (role != "AddItem" && role != "RenameItem" && role != "RemoveItem") return false;
  // The counter only goes up, so names are not reused: add, add, remove, add leaves Clip 1 and
  // Clip 3. The name is made once here so that both menus get the same one.
  const std::string name = role == "AddItem" ? "Clip " + std::to_string(++itemsMade_) : "Renamed clip";
  if (popup_.IsSet()) ChangeMenu(popup_.Get(), role, name, false);
  if (bar_.IsSet()) ChangeMenu(bar_.Get(), role, name, true);
  return true;
}

void FileRecordingManager::ChangeMenu(IKestrinMenuActor* menu, const std::string& role, const std::string& name,
                                      bool live) {
  if (role == "AddItem") {
    menu->AddMenuItem(name.c_str(), kMenuElement, kRecent);
  } else if (role == "RenameItem") {
    InterfacePtr<ITextObject> old;
    // The old text is fetched before RenameMenuItem changes the entry, because SetMenuItemText
    // finds its item by the old text and not by position.
    if (live && SUCCEEDED(menu->GetMenuItemText(0, kMenuElement, kRecent, old.Receive()))) {
      menu->SetMenuItemText(Narrow(old.Get()).c_str(), name.c_str());
    }
    menu->RenameMenuItem(0, name.c_str(), kMenuElement, kRecent);
  } else {
    // Removal takes the last added item: with three added, position 2 goes, and with none nothing
    // happens.
    const long count = menu->GetAddedItemCount();
    if (count > 0) menu->RemoveMenuItem(static_cast<ULONG>(count - 1), kMenuElement, kRecent);
  }
}

void FileRecordingManager::WriteMenuItems(IKestrinMenuActor* menu, const char* heading) {
  std::string line = heading;
  InterfacePtr<ITextObject> text;
  // The first position without a text ends the list, so no count is needed. Two clips give "Items:
  // Clip 1, Clip 2", and an empty menu gives the bare heading.
  for (ULONG position = 0; SUCCEEDED(menu->GetMenuItemText(position, kMenuElement, kRecent, text.Receive()));
       ++position) {
    line += (position ? ", " : " ") + Narrow(text.Get());
  }
  Write(line);
}

HRESULT FileRecordingManager::MenuOpening() {
  Write("MenuOpening");
  return S_OK;
}

HRESULT FileRecordingManager::MenuItemChosen(const char* role) {
  Write(std::string("MenuItemChosen ") + role);
  return S_OK;
}

HRESULT FileRecordingManager::MenuItemToggled(const char* role, long state) {
  Write(std::string("MenuItemToggled ") + role + " " + std::to_string(state));
  return S_OK;
}

HRESULT FileRecordingManager::StateChanged(long state, const char* role) {
  Write("StateChanged " + std::to_string(state) + " " + role);
  return S_OK;
}

HRESULT FileRecordingManager::SelectionChanged(const char* role, long index) {
  Write("SelectionChanged " + std::to_string(index) + " " + role);
  return S_OK;
}

HRESULT FileRecordingManager::EditStarted(IUnknown*) {
  Write("EditStarted");
  return S_OK;
}

HRESULT FileRecordingManager::EditEnded(IUnknown*) {
  Write("EditEnded");
  return S_OK;
}

HRESULT FileRecordingManager::TextChanged(ITextObject* text, const char* role) {
  Write("TextChanged \"" + Narrow(text) + "\" " + role);
  return S_OK;
}

HRESULT FileRecordingManager::TextCommitted(ITextObject* text, const char* role) {
  Write("TextCommitted \"" + Narrow(text) + "\" " + role);
  return S_OK;
}

HRESULT FileRecordingManager::TrackingStarted(const char* role) {
  Write(std::string("TrackingStarted ") + role);
  return S_OK;
}

HRESULT FileRecordingManager::ValueChanged(double value, const char* role) {
  char number[32];
  // %g keeps six significant digits and drops trailing zeros: 0.50 is written as 0.5, and 1000000
  // as 1e+06.
  std::snprintf(number, sizeof number, "%g", value);
  Write(std::string("ValueChanged ") + number + " " + role);
  return S_OK;
}

HRESULT FileRecordingManager::TrackingEnded(const char* role) {
  Write(std::string("TrackingEnded ") + role);
  return S_OK;
}
