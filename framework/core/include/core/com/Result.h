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

// Tells a native window's message dispatch to hand the message on to the
// window's own procedure (the edit text's Enter key).
inline constexpr HRESULT OSTREL_S_PASSON = static_cast<HRESULT>(0x00150001L);
