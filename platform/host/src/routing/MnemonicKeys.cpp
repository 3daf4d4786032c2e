/*
 * Finds the component that carries an Alt+letter mnemonic and presses it or moves the focus on
 * from it. PressMnemonic walks the window's components in tree order and compares each one's
 * letter, taken from the window text of a native control or from the mnemonic index of a
 * windowless one. The first carrier settles the outcome, and later ones with the same letter are
 * not tried.
 */
#include "routing/MnemonicKeys.h"

#include <cctype>
#include <string>

#include "core/com/FaceOf.h"
#include "core/text/TextFunctions.h"
#include "core/windows/ComponentPlacement.h"
#include "core/windows/HostWindow.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/FullControlFaces.h"
#include "interfaces/Input.h"
#include "routing/TabOrder.h"

namespace {

// Characters outside ASCII become 0, the value that stands for no mnemonic.
char Upper(wchar_t c) { return c < 0x80 ? static_cast<char>(std::toupper(static_cast<int>(c))) : 0; }

char MnemonicOf(IUnknown* component) {
  if (const HWND native = NativeWindowOf(component)) {
    char text[256] = {};
    GetWindowTextA(native, text, sizeof text);
    return MnemonicOfMarkup(text);
  }
  const auto target = FaceOf<IMnemonicTargetFull>(component);
  const auto label = FaceOf<ITextProperty>(component);
  if (!target.IsSet() || !label.IsSet()) return 0;
  const long index = target->GetMnemonic();
  InterfacePtr<ITextObject> text;
  if (index < 0 || FAILED(label->GetText(text.Receive()))) return 0;
  const std::wstring chars = TextChars(text.Get());
  return index < static_cast<long>(chars.size()) ? Upper(chars[index]) : 0;
}

// A group box is of the BUTTON class too, so the style has to rule it out.
bool IsClickedButton(HWND native) {
  char name[16] = {};
  GetClassNameA(native, name, sizeof name);
  if (lstrcmpiA(name, "BUTTON") != 0) return false;
  return (GetWindowLongPtrA(native, GWL_STYLE) & BS_TYPEMASK) != BS_GROUPBOX;
}

// What a key press of a focused button does: Space down and up.
void PressWindowless(IUnknown* component) {
  const auto input = FaceOf<IKeyboardInput>(component);
  if (!input.IsSet()) return;
  const KeyEvent space{' ', 0, kKeyFlagDown, 1};
  input->OnKeyDown(&space);
  input->OnKeyUp(&space);
}

}  // namespace

char MnemonicOfMarkup(const char* text) {
  for (const char* at = text; at && *at; ++at) {
    if (*at != '&') continue;
    // In "Save && E&xit" the pair is skipped and the result is 'X'; a lone '&' at the end gives 0.
    if (at[1] != '&') return Upper(static_cast<unsigned char>(at[1]));
    ++at;
  }
  return 0;
}

bool PressMnemonic(IUnknown* window, FocusState& focus, ULONG letter) {
  // The range test comes first because isalnum is defined just for unsigned char values and EOF.
  // As the letter is alphanumeric, the wanted character is never 0 and cannot match a component
  // without a mnemonic.
  if (letter > 0x7F || !std::isalnum(static_cast<int>(letter))) return false;
  const char wanted = Upper(static_cast<wchar_t>(letter));
  const auto order = TreeOrder(window);
  for (auto at = order.begin(); at != order.end(); ++at) {
    IUnknown* carrier = at->Get();
    if (MnemonicOf(carrier) != wanted) continue;
    if (IsInTabOrder(carrier)) {
      // The focus moves before the press, so the button's handler already runs with the focus on
      // it.
      focus.SetFocus(carrier);
      const HWND native = NativeWindowOf(carrier);
      if (!native) {
        PressWindowless(carrier);
      } else if (IsClickedButton(native)) {
        SendMessageA(native, BM_CLICK, 0, 0);
      }
      return true;
    }
    // A label names the component after it.
    for (auto next = at + 1; next != order.end(); ++next) {
      if (IsInTabOrder(next->Get())) return focus.SetFocus(next->Get()) == S_OK;
    }
    return false;
  }
  return false;
}
