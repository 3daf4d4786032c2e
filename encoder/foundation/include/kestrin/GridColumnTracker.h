#pragma once
// Keeps a grid's column widths in the encoder preferences: the section is
// the actor's "manager", the keys the "gridname" followed by the column's
// index ("jobs0", "jobs1", ...). Detach saves them.
#include <string>

#include "kestrin/ComponentActorFaces.h"
#include "interfaces/GridFamily.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/ManagedActor.h"

class GridColumnTracker final : public ManagedActor<IKestrinGridColumnTracker> {
 public:
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  // Both fail with E_FAIL without a grid, a "gridname" or the preferences.
  HRESULT STDMETHODCALLTYPE RestoreColumnWidths() override;
  HRESULT STDMETHODCALLTYPE SaveColumnWidths() override;

 protected:
  REFIID ClientId() const override { return GUID_NULL; }
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) override;
  void DropControl() override { grid_.Release(); }

 private:
  InterfacePtr<IKestrinPreferences> Preferences() const;
  std::string KeyOf(long column) const { return gridName_ + std::to_string(column); }

  InterfacePtr<IGrid> grid_;
  std::string section_;
  std::string gridName_;
};
