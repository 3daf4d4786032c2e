/*
 * Holds what native Win32 controls share: window creation, tooltips that follow the enabled state,
 * and reading the window's text. ReadTooltips loads the texts, and UpdateTooltip runs then and
 * after each change of the effective enabled state. Messages sent through Send give 0 while there
 * is no window.
 */
#include "controls/native/NativeControl.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "core/text/TextFunctions.h"

HRESULT NativeControl::InnerQueryInterface(REFIID iid, void** out) {
  // Without mnemonic markup the query goes straight to the base class, past the faces added here,
  // so this class does not offer IMnemonicTarget.
  if (IsEqualIID(iid, IID_IMnemonicTarget) && !UsesMnemonicMarkup()) {
    return NativeControlBase::InnerQueryInterface(iid, out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

HRESULT NativeControl::SetMnemonic(long index) {
  if (index < -1) return E_INVALIDARG;
  SetMnemonicIndex(index);
  return S_OK;
}

void NativeControl::OnEffectiveEnabledChanged(BOOL enabled) {
  NativeControlBase::OnEffectiveEnabledChanged(enabled);
  UpdateTooltip();
}

HRESULT NativeControl::ReleaseResources() {
  if (tooltip_.HasTexts()) tooltip_.Remove(Identity());
  return NativeControlBase::ReleaseResources();
}

HRESULT NativeControl::CreateControlWindow(DWORD exStyle, const char* className, DWORD style) {
  // The common control classes must be registered before a window of such a class is created.
  InitCommonControls();
  return CreateNativeWindow(exStyle, className, style);
}

void NativeControl::ReadTooltips(IKSOXmlElement* element, std::initializer_list<const char*> names) {
  InterfacePtr<ITooltipService> service;
  if (FAILED(GetTooltipService(service.Receive()))) return;
  tooltip_.SetService(service.Get());
  for (const char* name : names) {
    if (tooltip_.ReadTooltip(element, name) == S_FALSE) ReportTextCut(name);
  }
  UpdateTooltip();
}

void NativeControl::UpdateTooltip() {
  tooltip_.UpdateEnabled(Identity(), IsEffectivelyEnabled() != FALSE);
}

HRESULT NativeControl::ReadWindowText(ITextObject** text) {
  if (!text) return E_INVALIDARG;
  *text = nullptr;
  if (!GetWindow()) return E_FAIL;
  // One more than the length, since the size given to WM_GETTEXT counts the terminating null.
  std::vector<char> chars(static_cast<size_t>(GetTextLength()) + 1, '\0');
  SendMessageA(GetWindow(), WM_GETTEXT, chars.size(), reinterpret_cast<LPARAM>(chars.data()));
  return CreateTextFromString(chars.data(), text);
}

LRESULT NativeControl::Send(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND window = GetWindow();
  return window ? SendMessageA(window, message, wParam, lParam) : 0;
}

std::string ElementLocalName(const std::string& type) {
  // The last colon counts: "a:b" gives "b", and a name without a colon is returned whole.
  const size_t colon = type.rfind(':');
  return colon == std::string::npos ? type : type.substr(colon + 1);
}

bool SameWord(const char* a, const char* b) {
  return a && b && lstrcmpiA(a, b) == 0;
}
