/*
 * Passes progress from the media work to a progress dialog, mapped into the current range, and
 * passes a cancel back as a failure code.
 */
#include "app/ProgressSink.h"

#include "app/ProgressDialog.h"

ULONG InterlockedAddRef(volatile LONG* count) { return static_cast<ULONG>(InterlockedIncrement(count)); }

HRESULT CProgressSink::QueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualGUID(iid, IID_IUnknown) || IsEqualGUID(iid, IID_IKVProgressSink)) {
    *out = static_cast<IEditorProgressSink*>(this);
    AddRef();
    return S_OK;
  }
  *out = nullptr;
  return E_NOINTERFACE;
}

ULONG CProgressSink::AddRef() { return InterlockedAddRef(&count_); }

ULONG CProgressSink::Release() {
  // Kept in a local because the members are gone after delete.
  const LONG count = InterlockedDecrement(&count_);
  if (count == 0) delete this;
  return static_cast<ULONG>(count);
}

HRESULT CProgressSink::OnProgress(std::uint32_t percent) {
  // The dialog detaches itself when destroyed; later reports then succeed without effect.
  if (!dialog_) return S_OK;
  // With range 50 to 100, 40 percent gives 50 * 40 / 100 + 50 = 70.
  return dialog_->SetProgress((high_ - low_) * percent / 100 + low_) ? S_OK : E_PROGRESS_CANCELLED;
}

HRESULT CProgressSink::SetDialog(CProgressDialog* dialog) {
  dialog_ = dialog;
  return S_OK;
}

HRESULT CProgressSink::SetRange(std::uint32_t low, std::uint32_t high) {
  low_ = low;
  high_ = high;
  return S_OK;
}
