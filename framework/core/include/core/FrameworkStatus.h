#pragma once
// The framework's own status codes, which controls return as results, and
// the text position that means none.
#include <windows.h>

// Success codes. The first tells a native window's message dispatch to hand
// the message on to the window's own procedure (the edit text's Enter key).
inline constexpr HRESULT OSTREL_S_PASSON = static_cast<HRESULT>(0x00150001L);
inline constexpr HRESULT OSTREL_S_STATUS2 = static_cast<HRESULT>(0x00150002L);
inline constexpr HRESULT OSTREL_S_STATUS3 = static_cast<HRESULT>(0x00150003L);

// Failure codes 0x80150001 to 0x80150007.
inline constexpr HRESULT OSTREL_E_STATUS1 = static_cast<HRESULT>(0x80150001L);
inline constexpr HRESULT OSTREL_E_STATUS2 = static_cast<HRESULT>(0x80150002L);
inline constexpr HRESULT OSTREL_E_STATUS3 = static_cast<HRESULT>(0x80150003L);
inline constexpr HRESULT OSTREL_E_STATUS4 = static_cast<HRESULT>(0x80150004L);
inline constexpr HRESULT OSTREL_E_STATUS5 = static_cast<HRESULT>(0x80150005L);
inline constexpr HRESULT OSTREL_E_STATUS6 = static_cast<HRESULT>(0x80150006L);
inline constexpr HRESULT OSTREL_E_STATUS7 = static_cast<HRESULT>(0x80150007L);

// A text position that means none.
inline constexpr long kNoTextPosition = -1;
