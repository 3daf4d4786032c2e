/*
 * Fills a grid with a row for each functional area the log system lists, and turns the checked
 * boxes into a text of source:code pairs. ListenTo looks up the manager, takes the grid's
 * interfaces, adds the rows and registers last. From then on areas_ links each source and code to
 * its check box, and reading or changing the selection goes through it without searching the grid.
 */
#include "monitoring/LogFuncAreaFilterGridActor.h"

#include "core/attributes/XmlElementBuilding.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "core/text/TextFunctions.h"
#include "encoder/LogSystemFaces.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"
#include "monitoring/ManagerRoles.h"

namespace {

using GetLogSystemProc = HRESULT(__cdecl*)(ILogSystem** system);

}  // namespace

void LogFuncAreaFilterGridActor::DropGrid() {
  areas_.clear();
  list_.Release();
  grid_.Release();
  rows_.Release();
}

void LogFuncAreaFilterGridActor::Shutdown() {
  DropGrid();
  manager_.Release();
  ActorBase::Shutdown();
}

HRESULT LogFuncAreaFilterGridActor::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr)) return hr;
  ReadComponentAttribute(control, "manager", &managerName_);
  if (!managerName_.empty()) {
    InterfacePtr<IManagerRegistry> registry;
    InterfacePtr<IUnknown> manager;
    // A manager that cannot be found is no failure: the grid still gets its rows, and only the
    // registration is left out.
    if (SUCCEEDED(CreateSiteObject(Context(), CLSID_ManagerRegistry, registry.Receive())) &&
        SUCCEEDED(registry->FindManager(managerName_.c_str(), manager.Receive()))) {
      manager_.QueryFrom(manager.Get());
    }
  }
  ReadComponentAttribute(control, "role", &role_);
  if (FAILED(hr = list_.QueryFrom(control)) || FAILED(hr = grid_.QueryFrom(control)) ||
      FAILED(hr = rows_.QueryFrom(control))) {
    return hr;
  }
  // The rows are added first, so the manager gets a filled grid when it learns of this actor.
  AddAreaRows();
  return manager_.IsSet() ? manager_->RegisterActor(static_cast<IKestrinFuncAreaFilter*>(this), role_.c_str()) : S_OK;
}

HRESULT LogFuncAreaFilterGridActor::StopListening(IUnknown* control) {
  const HRESULT hr = ActorBase::StopListening(control);
  DropGrid();
  // Still needs manager_, so its release comes after this call.
  if (manager_.IsSet()) manager_->UnregisterActor(nullptr, role_.c_str());
  manager_.Release();
  return hr;
}

void LogFuncAreaFilterGridActor::AddAreaRows() {
  // The DLL stays open through this loader only until the method returns, so nothing from the list
  // may be kept. AddRow copies the source into a std::string and passes the name on as a new text
  // object.
  DllLoader loader;
  if (loader.Open("eqlo3290.dll", DT_EncSDK) != DllLoader::kNoError) return;
  const auto entry = reinterpret_cast<GetLogSystemProc>(loader.GetSymbol("KSOGetLogSystemInterface"));
  // Declared after loader so that the early return below also destroys both interfaces before the
  // DLL is closed.
  InterfacePtr<ILogSystem> system;
  InterfacePtr<IKSOFunctionalAreas> list;
  if (!entry || FAILED(entry(system.Receive())) || !system.IsSet() ||
      FAILED(system->GetFunctionalAreas(list.Receive(), "english")) || !list.IsSet()) {
    return;
  }
  const char* source = nullptr;
  const char* name = nullptr;
  unsigned long code = 0;
  // The first call that fails, First included, ends the walk, so an empty list adds no rows.
  for (HRESULT hr = list->First(&source, &code, &name); SUCCEEDED(hr); hr = list->Next(&source, &code, &name)) {
    AddRow(source ? source : "", code, name ? name : "");
  }
  // The texts and the interfaces go before the DLL that made them.
  list.Release();
  system.Release();
}

// Builds a row element with two cells, adds it to the grid, then goes back to the grid's own row
// to set the name and fetch the check box. Up to the add, each step runs only if the one before
// succeeded, so hr keeps the first failure.
HRESULT LogFuncAreaFilterGridActor::AddRow(const char* source, ULONG code, const char* name) {
  InterfacePtr<IKSOXmlElement> entry;
  InterfacePtr<IKSOXmlElement> box;
  InterfacePtr<IKSOXmlElement> label;
  InterfacePtr<IComponentContainer> children;
  HRESULT hr = CreateXmlElement(Context(), "New Row", entry.Receive());
  if (SUCCEEDED(hr)) hr = CreateXmlElement(Context(), "New Subcolumn", box.Receive());
  if (SUCCEEDED(hr)) hr = CreateXmlElement(Context(), "New Subcolumn", label.Receive());
  // The check box gets an actor of its own that reports to this manager.
  if (SUCCEEDED(hr)) hr = SetAttributeString(Context(), box.Get(), "actor", "CheckBoxActor");
  if (SUCCEEDED(hr)) hr = SetAttributeString(Context(), box.Get(), "role", "FACheck");
  if (SUCCEEDED(hr)) hr = SetAttributeString(Context(), box.Get(), "manager", managerName_.c_str());
  if (SUCCEEDED(hr)) hr = children.QueryFrom(entry.Get());
  // The order of the two appends fixes the columns that are read back below: 0 is the check box, 1
  // the name.
  if (SUCCEEDED(hr)) hr = children->Append(box.Get());
  if (SUCCEEDED(hr)) hr = children->Append(label.Get());
  long index = -1;
  if (SUCCEEDED(hr)) hr = grid_->AddCellDataEntry(entry.Get(), &index);
  if (FAILED(hr)) return hr;
  Area area{source, code, {}};
  InterfacePtr<IComponentContainer> cells;
  // The row is already in the grid, so failures from here on are not returned. An area left
  // without a box is still recorded; SelectionText passes over it and SetChecked returns E_FAIL
  // for it.
  if (SUCCEEDED(grid_->GetRow(index, cells.Receive()))) {
    InterfacePtr<IUnknown> cell;
    if (SUCCEEDED(cells->GetAt(1, cell.Receive()))) {
      if (auto text = FaceOf<ITextProperty>(cell.Get()); text.IsSet()) text->SetText(NewText(name).Get());
    }
    cell.Release();
    if (SUCCEEDED(cells->GetAt(0, cell.Receive()))) area.box.QueryFrom(cell.Get());
  }
  areas_.push_back(std::move(area));
  return S_OK;
}

// Follows the order of the rows: with A 3 and B 7 checked the text is "A:3,B:7", the form that
// CheckListedAreas and LogFilter::SetAreas read.
std::string LogFuncAreaFilterGridActor::SelectionText() const {
  std::string text;
  for (const Area& area : areas_) {
    if (!area.box.IsSet() || area.box->GetState() == 0) continue;
    if (!text.empty()) text += ',';
    text += area.source + ":" + std::to_string(area.code);
  }
  return text;
}

HRESULT LogFuncAreaFilterGridActor::GetSelectionText(ITextObject** text) {
  if (!text) return E_POINTER;
  *text = nullptr;
  return CreateTextFromString(SelectionText().c_str(), text);
}

// The first area that matches both code and source decides the result; a null source matches none.
HRESULT LogFuncAreaFilterGridActor::SetChecked(BOOL checked, const char* source, ULONG code) {
  for (Area& area : areas_) {
    if (area.code != code || !source || area.source != source) continue;
    return area.box.IsSet() ? area.box->SetState(checked ? 1 : 0) : E_FAIL;
  }
  return E_FAIL;
}

HRESULT LogFuncAreaFilterGridActor::Enable(BOOL enable) {
  const auto component = FaceOf<IOstrelComponent>(grid_.Get());
  if (!component.IsSet()) return E_FAIL;
  component->SetEnabled(enable);
  return S_OK;
}

HRESULT LogFuncAreaFilterGridActor::UncheckAll() {
  for (Area& area : areas_) {
    if (area.box.IsSet()) area.box->SetState(0);
  }
  return S_OK;
}
