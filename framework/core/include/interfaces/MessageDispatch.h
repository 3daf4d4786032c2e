#pragma once
// Message targets and the host's message dispatcher (a face of IHostServices).
// Targets registered with the application's dispatcher are locked once per
// open top-level window that no other window owns, and unlocked when it closes.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IMessageTarget, 0xCD178DA6, 0xF930, 0x11D3, 0x94, 0xF3, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);
OSTREL_GUID(IID_IMessageDispatcher, 0xCD178DA7, 0xF930, 0x11D3, 0x94, 0xF3, 0x00, 0x90, 0x27, 0x90, 0x29, 0x9C);

// Four characters packed into a message id, first character lowest: 'lxml'.
constexpr ULONG MakeMessageId(char a, char b, char c, char d) {
  return static_cast<ULONG>(static_cast<unsigned char>(a)) |
         static_cast<ULONG>(static_cast<unsigned char>(b)) << 8 |
         static_cast<ULONG>(static_cast<unsigned char>(c)) << 16 |
         static_cast<ULONG>(static_cast<unsigned char>(d)) << 24;
}
// Load the layout file named by the options object passed as the parameter.
inline constexpr ULONG kMessageLoadLayout = MakeMessageId('l', 'x', 'm', 'l');  // 0x6C786D6C
// Files dropped on a window; the parameter is an IKSOPropertyList.
inline constexpr ULONG kMessageDropFiles = MakeMessageId('p', 'r', 'd', 'l');   // 0x6C647270

struct IMessageTarget : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Lock() = 0;    // 3
  virtual HRESULT STDMETHODCALLTYPE Unlock() = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Deliver(ULONG messageId, ULONG_PTR parameter) = 0;  // 5
};

// Registration may come from any thread.
struct IMessageDispatcher : IUnknown {
  // 3: S_FALSE when the target is registered already.
  virtual HRESULT STDMETHODCALLTYPE Register(IMessageTarget* target) = 0;
  // 4: E_FAIL when the target is not registered.
  virtual HRESULT STDMETHODCALLTYPE Unregister(IMessageTarget* target) = 0;
};
OSTREL_INTERFACE_ID(IMessageTarget, IID_IMessageTarget);
OSTREL_INTERFACE_ID(IMessageDispatcher, IID_IMessageDispatcher);
