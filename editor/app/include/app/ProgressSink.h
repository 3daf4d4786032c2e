#pragma once
// The progress sink handed to the editing-tools DLL while it writes: the DLL
// reports percent values through OnProgress and stops when the answer is
// 0x80040088 (the user cancelled). The first six slots are the DLL's; the
// last two are the editor's own.
#include <cstdint>

#include "core/com/Guid.h"

class CProgressDialog;

OSTREL_GUID(IID_IEditorProgressSink, 0x6F8C5FB0, 0xC1D3, 0x11D2, 0x87, 0x1B, 0x00, 0xC0, 0xF0, 0x31, 0xC2, 0x66);

inline constexpr HRESULT E_PROGRESS_CANCELLED = static_cast<HRESULT>(0x80040088L);

struct IEditorProgressSink : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnProgress(std::uint32_t percent) = 0;  // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved1(std::uint32_t) = 0;           // 4
  virtual HRESULT STDMETHODCALLTYPE Reserved2(std::uint32_t) = 0;           // 5
  virtual HRESULT STDMETHODCALLTYPE SetDialog(CProgressDialog* dialog) = 0; // 6
  virtual HRESULT STDMETHODCALLTYPE SetRange(std::uint32_t low, std::uint32_t high) = 0;  // 7
};

// Increments an object's reference count, interlocked; the new count.
ULONG InterlockedAddRef(volatile LONG* count);

class CProgressSink final : public IEditorProgressSink {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // Moves the dialog's bar to the percent's place in the range and pumps
  // its messages: 0, or 0x80040088 once the user cancelled. Without a
  // dialog it answers 0.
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
