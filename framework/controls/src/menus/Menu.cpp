/*
 * Implements a popup menu that is also an entry of its parent. Configure creates the popup,
 * inserts the entry, applies the label and builds the children, in that order. When the menu opens
 * or closes, its own listeners are told first and then the children.
 */
#include "controls/menus/Menu.h"

#include "controls/menus/MenuDrawing.h"
#include "controls/menus/MenuLabel.h"
#include "core/com/FaceOf.h"
#include "core/components/EventFunctors.h"

namespace {

HFONT DefaultGuiFont() { return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

}  // namespace

HRESULT Menu::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IComponentContainer)) {
    return Answer(static_cast<IComponentContainer*>(&children_), out);
  }
  if (out && IsEqualIID(iid, IID_IRadioGroup)) return Answer(static_cast<IRadioGroup*>(&radio_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void Menu::ReleaseParts() {
  separators_.Clear();
  children_.RemoveAll();
  radio_.DestroyGroup(0);
  // The entry leaves the parent's menu before the popup menu it holds goes.
  MutableEntry().Remove();
  if (popup_) DestroyMenu(popup_);
  popup_ = nullptr;
}

HRESULT Menu::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  if (!popup_) popup_ = CreatePopupMenu();
  if (!popup_) return E_INVALIDARG;
  // Directly on a menu bar the system draws the entry; elsewhere Measure and Draw do.
  SetEntryType(FaceOf<IMenuBar>(Parent().Get()).IsSet() ? MFT_STRING : MFT_OWNERDRAW);
  HRESULT hr = InsertNewEntry();
  if (FAILED(hr)) return hr;
  hr = LabelledMenuElement::Configure(element);
  if (FAILED(hr)) return hr;
  hr = BuildChildren(element);
  // Runs even when building the children failed, and that failure is still returned.
  separators_.Tidy(&children_, popup_);
  return hr;
}

UINT Menu::AllocateCommandId() {
  // The request climbs from parent to parent. A menu whose parent offers no IMenu gets
  // kNoMenuCommandId.
  auto root = FaceOf<IMenu>(Parent().Get());
  return root.IsSet() ? root->AllocateCommandId() : kNoMenuCommandId;
}

HRESULT Menu::ReleaseResources() {
  radio_.DestroyGroup(0);
  return S_OK;
}

HRESULT Menu::Measure(HWND window, SIZE* size) {
  if (!window || !size) return E_INVALIDARG;
  const SIZE extent = MeasureMenuText(window, DefaultGuiFont(), LabelBeforeTab(Label()));
  // Leaves a check mark's width on either side of the text; Draw insets the text by the same
  // columns.
  size->cx = extent.cx + 2 * GetSystemMetrics(SM_CXMENUCHECK);
  size->cy = GetSystemMetrics(SM_CYMENU);
  return S_OK;
}

HRESULT Menu::Draw(HWND window, const DRAWITEMSTRUCT* item) {
  if (!item) return E_INVALIDARG;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool grayed = (item->itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
  FillMenuEntry(item->hDC, item->rcItem, selected);
  const int column = GetSystemMetrics(SM_CXMENUCHECK);
  RECT text = item->rcItem;
  text.left += column + 4;
  text.right -= column + 8;
  DrawMenuTexts(item->hDC, DefaultGuiFont(), text, LabelBeforeTab(Label()), std::string(), selected, grayed);
  return S_OK;
}

HRESULT Menu::MenuOpening(IUnknown*) {
  MenuEventFunctor1 event(Identity());
  NotifyListeners(event);
  PassMenuEvent(&children_, Identity(), true);
  // Comes last because listeners and children may change the entries while handling the event.
  separators_.Tidy(&children_, popup_);
  return S_OK;
}

HRESULT Menu::MenuClosed(IUnknown*) {
  MenuEventFunctor2 event(Identity());
  NotifyListeners(event);
  PassMenuEvent(&children_, Identity(), false);
  return S_OK;
}
