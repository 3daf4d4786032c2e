#pragma once
// The actors of an audience editing window, kept by role: each role of a
// manager's table names the kind of control and so the actor face kept for
// it. Writes go through the kept faces; a role that is not attached is
// skipped, so a layout may leave controls out.
#include <map>
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"

// kControl: any control driven only through IKestrinControlActor (an image).
enum class ControlKind {
  kWindow, kEdit, kDropList, kSpinner, kRadio, kCheck, kStatic, kButton, kGrid, kTracker, kControl, kMenu, kListbox
};

struct ControlRole {
  const char* role;
  ControlKind kind;
};

class AudienceControls {
 public:
  explicit AudienceControls(std::vector<ControlRole> roles) : roles_(std::move(roles)) {}

  // Keeps the actor's face for a role of the table (releasing an earlier
  // one); false for a role outside the table or an actor without the face.
  bool Keep(IUnknown* actor, const char* role);
  // Releases what the role holds; false for a role outside the table.
  bool Release(const char* role);
  void ReleaseAll() { held_.clear(); }
  bool IsKnown(const char* role) const { return Find(role) != nullptr; }
  bool Has(const char* role) const { return held_.count(role) != 0; }
  // The role whose actor is this object ("" for none).
  std::string RoleOf(IUnknown* actor) const;

  // The face kept for the role, when it is of that kind; null otherwise.
  template <class Face>
  Face* As(const char* role, ControlKind kind) const {
    const auto held = held_.find(role);
    return held != held_.end() && held->second.kind == kind ? static_cast<Face*>(held->second.face.Get()) : nullptr;
  }

  // Edit texts are written as the program's change, not the user's.
  void SetEditText(const char* role, const std::string& text) const;
  std::string EditText(const char* role) const;
  void SetStaticText(const char* role, const std::string& text) const;
  void Enable(const char* role, bool enabled) const;
  // Shows or hides a window, a static text or a control.
  void Show(const char* role, bool shown) const;
  void SetToggle(const char* role, bool on) const;
  // A radio's or check box's state; false when the role is not attached.
  bool ToggleOn(const char* role) const;
  // Replaces the drop list's items by the texts.
  void FillDropList(IUnknown* context, const char* role, const std::vector<std::string>& texts) const;
  // Selects without the list's event; -1 clears the selection.
  void SelectDropItem(const char* role, long index) const;
  // A list box's items: added at an index (the count appends), removed,
  // retexted, selected without the list's event.
  void InsertListItem(IUnknown* context, const char* role, long index, const std::string& text) const;
  void RemoveListItem(const char* role, long index) const;
  void SetListItemText(const char* role, long index, const std::string& text) const;
  void SelectListItem(const char* role, long index) const;
  // The drop list's selected item text ("" for none).
  std::string SelectedDropText(const char* role) const;
  void ShowWindow(const char* role, bool show) const;

 private:
  struct Held {
    ControlKind kind;
    InterfacePtr<IUnknown> face;
    IUnknown* identity;  // the actor's IUnknown; held through `face`
  };
  const ControlRole* Find(const char* role) const;

  std::vector<ControlRole> roles_;
  std::map<std::string, Held> held_;
};
