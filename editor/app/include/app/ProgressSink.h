#pragma once
// The progress sink handed to the editing-tools DLL while it writes: the DLL
// reports percent values through OnProgress and stops when the answer is
// 0x80040088 (the user cancelled). The first six slots are the DLL's; the
// last two are the editor's own.
#include <cstdint>
// The tools' faces header leans on these without including them.
#include <cstring>
#include <initializer_list>

#include "kvtools/KVToolsFaces.h"

class CProgressDialog;

inline constexpr HRESULT E_PROGRESS_CANCELLED = kvtools::KV_E_CANCELLED;

// The tools DLL's sink face and the editor's own two operations after it.
struct IEditorProgressSink : IKVProgressSink {
  virtual HRESULT STDMETHODCALLTYPE SetDialog(CProgressDialog* dialog) = 0;  // 6
  virtual HRESULT STDMETHODCALLTYPE SetRange(std::uint32_t low, std::uint32_t high) = 0;  // 7
};

// Increments an object's reference count, interlocked; the new count.
ULONG InterlockedAddRef(volatile LONG* count);

class CProgressSink final : public IEditorProgressSink {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // Reports the percent's place in the range to the dialog, from the thread
  // that writes: 0, or 0x80040088 once the user cancelled. Without a dialog
  // it answers 0.
  HRESULT STDMETHODCALLTYPE OnProgress(std::uint32_t percent) override;
  HRESULT STDMETHODCALLTYPE Reserved1(std::uint32_t) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved2(std::uint32_t) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetDialog(CProgressDialog* dialog) override;
  HRESULT STDMETHODCALLTYPE SetRange(std::uint32_t low, std::uint32_t high) override;

 private:
  ~CProgressSink() = default;

  volatile LONG count_ = 0;
  CProgressDialog* dialog_ = nullptr;
  std::uint32_t low_ = 0;
  std::uint32_t high_ = 100;
};
