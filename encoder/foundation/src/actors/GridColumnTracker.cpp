#include "kestrin/GridColumnTracker.h"

#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "interfaces/Component.h"
#include "interfaces/Layout.h"

namespace {
// The column's own component, which carries its width.
InterfacePtr<IOstrelComponent> ColumnComponent(IGrid* grid, long index) {
  InterfacePtr<IGridColumn> column;
  InterfacePtr<IOstrelComponent> component;
  if (SUCCEEDED(grid->GetColumn(index, column.Receive())) && column.IsSet()) component.QueryFrom(column.Get());
  return component;
}
}  // namespace

HRESULT GridColumnTracker::TakeControl(IUnknown* control, IKSOXmlElement* element) {
  section_.clear();
  gridName_.clear();
  ReadElementText(element, "manager", &section_);
  ReadElementText(element, "gridname", &gridName_);
  if (control) grid_.QueryFrom(control);
  return S_OK;
}

HRESULT GridColumnTracker::StopListening(IUnknown* control) {
  SaveColumnWidths();
  return ManagedActor::StopListening(control);
}

InterfacePtr<IKestrinPreferences> GridColumnTracker::Preferences() const {
  InterfacePtr<IKestrinPreferences> preferences;
  if (Context()) CreateSiteObject(Context(), CLSID_PreferencesHandler, preferences.Receive());
  return preferences;
}

HRESULT GridColumnTracker::SaveColumnWidths() {
  // Without a grid name the keys are the column numbers alone.
  InterfacePtr<IKestrinPreferences> preferences;
  if (!grid_.IsSet() || !(preferences = Preferences()).IsSet()) return E_FAIL;
  const long count = grid_->GetColumnCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IOstrelComponent> column = ColumnComponent(grid_.Get(), i);
    SIZE size{};
    if (!column.IsSet() || FAILED(column->GetSize(&size))) continue;
    preferences->SetInt(section_.c_str(), KeyOf(i).c_str(), size.cx);
  }
  return S_OK;
}

HRESULT GridColumnTracker::RestoreColumnWidths() {
  InterfacePtr<IKestrinPreferences> preferences;
  if (!grid_.IsSet() || !(preferences = Preferences()).IsSet()) return E_FAIL;
  const auto layout = FaceOf<ILayout>(grid_.Get());
  if (!layout.IsSet()) return E_FAIL;
  HRESULT result = E_FAIL;
  const long count = grid_->GetColumnCount();
  for (long i = 0; i < count; ++i) {
    long width = 0;
    if (FAILED(preferences->GetInt(section_.c_str(), KeyOf(i).c_str(), &width))) continue;
    InterfacePtr<IOstrelComponent> column = ColumnComponent(grid_.Get(), i);
    SIZE size{};
    if (!column.IsSet() || FAILED(column->GetSize(&size))) continue;
    size.cx = width;
    // Through the grid, which moves the columns after it along and keeps
    // the width within the column's limits: a column sized alone kept its
    // place, its header cell over its neighbour's rows.
    result = layout->RequestChildSize(column.Get(), size);
  }
  return result;
}
