#pragma once
// Status codes of the system beside the standard ones of windows.h.
#include <windows.h>

// An object is not in a state for the operation, a needed object is missing,
// or a word is not recognised.
inline constexpr HRESULT KSO_E_WRONGSTATE = static_cast<HRESULT>(0x80040009L);
// A file cannot be created or opened.
inline constexpr HRESULT KSO_E_CANTOPEN = static_cast<HRESULT>(0x80040008L);
// A file read, write, seek or close failed.
inline constexpr HRESULT KSO_E_FILEIO = static_cast<HRESULT>(0x80040081L);
// A wait timed out.
inline constexpr HRESULT KSO_E_TIMEOUT = static_cast<HRESULT>(0x80040787L);
// An enumerator handed out fewer items than asked.
inline constexpr HRESULT KSO_E_FEWERITEMS = static_cast<HRESULT>(0x8004000CL);
// End of an enumeration: loops run while the status is neither negative nor this.
inline constexpr HRESULT KSO_S_ENDOFENUM = static_cast<HRESULT>(0x00040012L);

// A Win32 error code as a status: 0x80070000 with its low 16 bits.
inline HRESULT ResultFromWin32(DWORD error) {
  return static_cast<HRESULT>(0x80070000UL | (error & 0xFFFFUL));
}

// The thread's last Win32 error as a failure status, for a call that just
// failed: E_FAIL when it set none (Wine's CreateWindowEx can fail so), where
// HRESULT_FROM_WIN32 would make the failure S_OK.
inline HRESULT LastErrorResult() {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? ResultFromWin32(error) : E_FAIL;
}

// The framework's own status codes (facility 0x15): three success and seven
// failure codes, the same in every module.
// Tells a native window's message dispatch to hand the message on to the
// window's own procedure (the edit text's Enter key).
inline constexpr HRESULT OSTREL_S_PASSON = static_cast<HRESULT>(0x00150001L);
// A popup menu closed with one of its items chosen.
inline constexpr HRESULT OSTREL_S_COMMANDCHOSEN = static_cast<HRESULT>(0x00150002L);
inline constexpr HRESULT OSTREL_S_STATUS3 = static_cast<HRESULT>(0x00150003L);
inline constexpr HRESULT OSTREL_E_STATUS1 = static_cast<HRESULT>(0x80150001L);
inline constexpr HRESULT OSTREL_E_STATUS2 = static_cast<HRESULT>(0x80150002L);
inline constexpr HRESULT OSTREL_E_STATUS3 = static_cast<HRESULT>(0x80150003L);
inline constexpr HRESULT OSTREL_E_STATUS4 = static_cast<HRESULT>(0x80150004L);
inline constexpr HRESULT OSTREL_E_STATUS5 = static_cast<HRESULT>(0x80150005L);
inline constexpr HRESULT OSTREL_E_STATUS6 = static_cast<HRESULT>(0x80150006L);
inline constexpr HRESULT OSTREL_E_STATUS7 = static_cast<HRESULT>(0x80150007L);
