/*
 * Copies out or replaces the selected part of an edit control's text by way of its whole text
 * object and the selection. Neither function keeps state, and the caller owns the reference it
 * receives.
 */
#include "controls/text/EditTextOperations.h"

#include "core/com/InterfacePtr.h"
#include "core/text/TextRef.h"

HRESULT GetSelectedTextOf(IEditText* edit, ITextObject** text) {
  if (!edit || !text) return E_INVALIDARG;
  *text = nullptr;
  InterfacePtr<ITextObject> whole;
  const HRESULT hr = edit->GetText(whole.Receive());
  if (FAILED(hr)) return hr;
  long start = 0;
  long end = 0;
  edit->GetSelection(&start, &end);
  const TextRef selected = TextRef(whole.Get()).Mid(start, end - start);
  if (!selected.Get()) return E_FAIL;
  *text = selected.Get();
  (*text)->AddRef();
  return S_OK;
}

HRESULT ReplaceSelectionOf(IEditText* edit, ITextObject* text) {
  if (!edit || !text) return E_INVALIDARG;
  InterfacePtr<ITextObject> whole;
  HRESULT hr = edit->GetText(whole.Receive());
  if (FAILED(hr)) return hr;
  long start = 0;
  long end = 0;
  edit->GetSelection(&start, &end);
  TextRef replaced(whole.Get());
  hr = replaced.ReplaceRange(start, end - start, text);
  if (SUCCEEDED(hr)) hr = edit->SetText(replaced.Get());
  if (FAILED(hr)) return hr;
  // The caret lands just behind the inserted text: replacing positions 2 to 5 with four characters
  // puts it at 2 + 4 = 6.
  const long caret = start + text->GetLength();
  edit->SetSelection(caret, caret);
  return S_OK;
}
