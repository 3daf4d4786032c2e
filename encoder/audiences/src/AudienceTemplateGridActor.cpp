/*
 * Shows audience templates in a two-column grid and passes selection, activation and the Delete
 * key to its client, together with its role. rows_ counts the rows and is the bound for every
 * index that comes in, so it must change together with the grid. Registration adds this object to
 * the focus manager and the dispatcher, and StopListening takes it out of both.
 */
#include "audiences/AudienceTemplateGridActor.h"

#include "core/components/SiteLookups.h"
#include "interfaces/HostServices.h"
#include "interfaces/Input.h"
#include "kestrin/TextActors.h"

void AudienceTemplateGridActor::OnRegistered(IKSOXmlElement*) {
  focusManager_ = AddFocusClient(Context(), this);
  if (SUCCEEDED(CreateSiteObject(Context(), IID_IHostServices, dispatcher_.Receive()))) dispatcher_->Register(this);
}

HRESULT AudienceTemplateGridActor::StopListening(IUnknown* control) {
  const HRESULT hr = ManagedActor::StopListening(control);
  // Both registrations are undone whatever the base class returned, and its result is the one
  // passed on.
  RemoveFocusClient(focusManager_, this);
  if (dispatcher_.IsSet()) dispatcher_->Unregister(this);
  dispatcher_.Release();
  return hr;
}

HRESULT AudienceTemplateGridActor::Deliver(ULONG messageId, ULONG_PTR) {
  return messageId == kMessageDropFiles ? S_OK : S_FALSE;
}

// A null text is written as an empty cell. The second cell is skipped if the first fails.
HRESULT AudienceTemplateGridActor::SetTexts(long row, const char* text1, const char* text2) {
  HRESULT hr = grid_.SetCell(row, 0, text1 ? text1 : "");
  if (SUCCEEDED(hr)) hr = grid_.SetCell(row, 1, text2 ? text2 : "");
  return hr;
}

HRESULT AudienceTemplateGridActor::AddRow(const char* text1, const char* text2) {
  long index = -1;
  const HRESULT hr = grid_.AppendRow(Context(), kColumns, &index);
  if (FAILED(hr)) return hr;
  // Counted before the texts are set, because the row exists in the grid even if a cell then
  // fails.
  ++rows_;
  return SetTexts(index, text1, text2);
}

HRESULT AudienceTemplateGridActor::SetRow(const char* text1, const char* text2, LONG, LONG index) {
  if (index < 0 || index >= rows_) return E_FAIL;
  return SetTexts(index, text1, text2);
}

HRESULT AudienceTemplateGridActor::RemoveRow(LONG index) {
  if (index < 0 || index >= rows_) return E_FAIL;
  const HRESULT hr = grid_.RemoveRow(index);
  if (SUCCEEDED(hr)) --rows_;
  return hr;
}

HRESULT AudienceTemplateGridActor::Clear() {
  rows_ = 0;
  return grid_.RemoveAll();
}

HRESULT AudienceTemplateGridActor::SelectRow(LONG index) {
  if (!grid_.IsSet() || index < 0 || index >= rows_) return E_FAIL;
  return grid_.Select(index);
}

// The caller's index is written only on success; a point on no row gives E_FAIL.
HRESULT AudienceTemplateGridActor::RowAtPoint(LONG x, LONG y, LONG* index) {
  if (!index) return E_POINTER;
  long row = -1;
  if (FAILED(grid_.RowAt(POINT{x, y}, &row)) || row < 0 || row >= rows_) return E_FAIL;
  *index = row;
  return S_OK;
}

HRESULT AudienceTemplateGridActor::SelectionChanged(IUnknown*) {
  auto* client = Client();
  return client ? client->SelectionChanged(grid_.FirstSelected(), Role()) : S_OK;
}

HRESULT AudienceTemplateGridActor::ItemActivated(IUnknown*, long index) {
  auto* client = Client();
  return client ? client->RowActivated(index, Role()) : S_OK;
}

HRESULT AudienceTemplateGridActor::Key(ULONG code) {
  auto* client = Client();
  // Delete counts only while the grid has the focus, so that pressing it in a text field does not
  // remove a template. S_FALSE reports the key as not handled.
  if (code != kKeyDelete || !client || !grid_.HasFocus()) return S_FALSE;
  const long row = grid_.FirstSelected();
  if (row < 0) return S_FALSE;
  client->DeleteKey(row, Role());
  return S_OK;
}
