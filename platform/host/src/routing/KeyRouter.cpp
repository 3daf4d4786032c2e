#include "routing/KeyRouter.h"

#include <algorithm>

#include "core/com/FaceOf.h"
#include "core/windows/ComponentPlacement.h"
#include "core/windows/HostWindow.h"
#include "input/WindowScopes.h"
#include "input/KeyTranslation.h"
#include "interfaces/ButtonControls.h"
#include "interfaces/Component.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/RangeControl.h"
#include "routing/MenuMessages.h"
#include "routing/MnemonicKeys.h"
#include "routing/OpenPopups.h"
#include "routing/TabOrder.h"

namespace {

// The key record's way into a keyboard input: key-down (then key-press for
// keys that are no characters), key-press for characters, key-up.
bool DeliverKey(IKeyboardInput* input, UINT message, const KeyEvent& key) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const HRESULT down = input->OnKeyDown(&key);
      const HRESULT press = IsSpecialKey(key.code) ? input->OnKeyPress(&key) : E_FAIL;
      return SUCCEEDED(down) || SUCCEEDED(press);
    }
    case WM_CHAR:
      return SUCCEEDED(input->OnKeyPress(&key));
    default:
      return SUCCEEDED(input->OnKeyUp(&key));
  }
}

bool IsMultiLineEdit(HWND native) {
  char name[16] = {};
  GetClassNameA(native, name, sizeof name);
  return lstrcmpiA(name, "EDIT") == 0 && (GetWindowLongPtrA(native, GWL_STYLE) & ES_MULTILINE) != 0;
}

// What a window does not open on: a push button (the default button comes
// instead), or a scroll bar (Tab reaches it, but it is no field).
bool IsPassedOnOpening(IUnknown* component) {
  if (FaceOf<IRangeControl>(component).IsSet() && !FaceOf<IEditText>(component).IsSet()) return true;
  if (const HWND native = NativeWindowOf(component)) {
    char name[16] = {};
    GetClassNameA(native, name, sizeof name);
    const LONG_PTR type = GetWindowLongPtrA(native, GWL_STYLE) & BS_TYPEMASK;
    return (lstrcmpiA(name, "BUTTON") == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) ||
           lstrcmpiA(name, "SCROLLBAR") == 0;
  }
  return FaceOf<IPushButton>(component).IsSet();
}

}  // namespace

KeyRouter::KeyRouter(HWND window, IUnknown* component, FocusState& focus)
    : window_(window), component_(component), focus_(focus) {}

bool KeyRouter::Key(UINT message, WPARAM wParam, LPARAM lParam) {
  const KeyEvent key = TranslateKey(message, wParam, lParam);
  const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
  if (up && ReleasePressedButton(key)) return true;
  if (SwallowsAltRelease(message, wParam, lParam)) return true;
  if (down && ClosesPopup(key)) {
    DropPendingCharacter();
    return true;
  }

  if (!up) {
    for (const auto& handler : KeyHandlersOf(window_)) {
      if (handler->HandleKey(&key) == S_OK) {
        if (down) DropPendingCharacter();
        return true;
      }
    }
  }
  if (down) {
    for (const auto& client : ClientsOf(window_)) {
      if (client->Key(key.code) == S_OK) {
        DropPendingCharacter();
        return true;
      }
    }
  }
  if (down && (InvokeMenuBarShortcut(window_, key) || PressesMnemonic(message, key))) {
    DropPendingCharacter();
    return true;
  }
  IUnknown* focused = focus_.Focused();
  if (focused && !NativeWindowOf(focused)) {
    if (const auto input = FaceOf<IKeyboardInput>(focused); input.IsSet() && DeliverKey(input.Get(), message, key)) {
      return true;
    }
  }
  if (down && (key.code == kKeyEnter || key.code == kKeyEscape) && PressButtonFor(key, wParam, lParam)) {
    DropPendingCharacter();
    return true;
  }
  if (down && (ClosesOwnedWindow(key) || OpensContextMenu(message, wParam))) {
    DropPendingCharacter();
    return true;
  }
  if (down && key.code == kKeyTab) {
    MoveFocus((key.modifiers & kModifierShift) != 0);
    DropPendingCharacter();
    return true;
  }
  const auto own = FaceOf<IKeyboardInput>(component_);
  return own.IsSet() && DeliverKey(own.Get(), message, key);
}

void KeyRouter::DropPendingCharacter() {
  MSG pending{};
  PeekMessageA(&pending, window_, WM_CHAR, WM_CHAR, PM_REMOVE);
  PeekMessageA(&pending, window_, WM_SYSCHAR, WM_SYSCHAR, PM_REMOVE);
}

bool KeyRouter::ClosesPopup(const KeyEvent& key) {
  return key.code == kKeyEscape && OpenPopups::Instance().Escape(window_);
}

bool KeyRouter::PressesMnemonic(UINT message, const KeyEvent& key) {
  if (message != WM_SYSKEYDOWN || (key.modifiers & kModifierCtrl)) return false;
  return PressMnemonic(component_, focus_, key.code);
}

bool KeyRouter::SwallowsAltRelease(UINT message, WPARAM virtualKey, LPARAM lParam) {
  if (message == WM_SYSKEYDOWN) {
    // A fresh press of Alt starts over; any other key pressed with it
    // makes it a modifier, not the menu bar's key.
    if (virtualKey == VK_F10) {
      altUsed_ = false;  // the menu bar's own key
    } else if (virtualKey != VK_MENU) {
      altUsed_ = true;
    } else if ((lParam & (1L << 30)) == 0) {
      altUsed_ = false;
    }
    return false;
  }
  if (message != WM_SYSKEYUP || virtualKey != VK_MENU || !altUsed_) return false;
  altUsed_ = false;
  return true;
}

IUnknown* KeyRouter::ButtonFor(ULONG code, const std::vector<PlacedComponent>& placed) {
  const bool enter = code == kKeyEnter;
  IUnknown* chosen = enter ? focus_.DefaultButton() : focus_.CancelButton();
  if (chosen) return chosen;
  for (const PlacedComponent& entry : placed) {
    const auto focusable = FaceOf<IFocusable>(entry.component.Get());
    if (focusable.IsSet() && (enter ? focusable->IsDefaultButton() : focusable->IsCancelButton())) {
      return entry.component.Get();
    }
  }
  return nullptr;
}

void KeyRouter::MoveFocus(bool backwards) {
  const std::vector<InterfacePtr<IUnknown>> order = TabOrder(component_);
  if (order.empty()) return;
  IUnknown* focused = FocusedIn(order);
  const auto at = std::find_if(order.begin(), order.end(), [focused](const InterfacePtr<IUnknown>& candidate) {
    return SameComponent(candidate.Get(), focused);
  });
  const long count = static_cast<long>(order.size());
  long next = 0;
  if (at == order.end()) {
    next = backwards ? count - 1 : 0;
  } else {
    const long current = static_cast<long>(at - order.begin());
    next = (current + (backwards ? count - 1 : 1)) % count;
  }
  if (focus_.SetFocus(order[next].Get()) != S_OK) return;
  // As in a dialog, a field reached by Tab has its text selected, to be
  // typed over.
  const HWND native = NativeWindowOf(order[next].Get());
  if (native && (SendMessageA(native, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) SendMessageA(native, EM_SETSEL, 0, -1);
  if (const auto edit = FaceOf<IEditText>(order[next].Get()); !native && edit.IsSet()) {
    edit->SetSelection(0, edit->GetTextLength());
  }
}

IUnknown* KeyRouter::FocusedIn(const std::vector<InterfacePtr<IUnknown>>& order) const {
  const HWND system = GetFocus();
  if (system && system != window_ && IsChild(window_, system)) {
    // The control that has the focus itself, else the one it is part of
    // (the edit field of a combo box).
    for (const auto& candidate : order) {
      if (NativeWindowOf(candidate.Get()) == system) return candidate.Get();
    }
    for (const auto& candidate : order) {
      const HWND native = NativeWindowOf(candidate.Get());
      if (native && IsChild(native, system)) return candidate.Get();
    }
  }
  return StopHolding(focus_.Focused(), order);
}

void KeyRouter::FocusOnActivation() {
  if (!GetWindow(window_, GW_OWNER)) return;
  // The keyboard itself comes to the window: an owned window shown while
  // its owner was disabled may become active with no window focused.
  const HWND system = GetFocus();
  if (system != window_ && !IsChild(window_, system)) ::SetFocus(window_);
  if (IUnknown* focused = focus_.Focused(); focused && FocusState::CanTake(focused)) return;
  const std::vector<InterfacePtr<IUnknown>> order = TabOrder(component_);
  const auto field = std::find_if(order.begin(), order.end(),
                                  [](const InterfacePtr<IUnknown>& stop) { return !IsPassedOnOpening(stop.Get()); });
  IUnknown* chosen = field != order.end() ? field->Get() : ButtonFor(kKeyEnter, PlaceComponents(component_));
  if (!chosen && !order.empty()) chosen = order.front().Get();
  if (chosen) focus_.SetFocus(chosen);
}

bool KeyRouter::PressButtonFor(const KeyEvent& key, WPARAM virtualKey, LPARAM lParam) {
  IUnknown* button = ButtonFor(key.code, PlaceComponents(component_));
  if (!button) return false;
  if (const HWND native = NativeWindowOf(button)) {
    SendMessageA(native, WM_KEYDOWN, virtualKey, lParam);
    return true;
  }
  if (const auto input = FaceOf<IKeyboardInput>(button); input.IsSet()) input->OnKeyDown(&key);
  pressedButton_ = InterfacePtr<IUnknown>(button);
  return true;
}

bool KeyRouter::ReleasePressedButton(const KeyEvent& key) {
  if (!pressedButton_.IsSet()) return false;
  const InterfacePtr<IUnknown> button = std::move(pressedButton_);
  if (const auto input = FaceOf<IKeyboardInput>(button.Get()); input.IsSet()) input->OnKeyUp(&key);
  return true;
}

bool KeyRouter::RefusesKeyMenu(WPARAM command, LPARAM character) const {
  return (command & 0xFFF0) == SC_KEYMENU && character == 0 && altUsed_;
}

bool KeyRouter::NativeControlKey(const MSG& message) {
  const KeyEvent key = TranslateKey(message.message, message.wParam, message.lParam);
  const WPARAM vk = message.wParam;
  const bool enterOrEscape = vk == VK_RETURN || vk == VK_ESCAPE;
  if (message.message == WM_KEYUP) return enterOrEscape && ReleasePressedButton(key);
  // The control's own Alt+key (Alt+Down in a combo box) leaves the
  // system's idea that Alt was pressed alone: its release would enter the
  // menu bar.
  if (SwallowsAltRelease(message.message, vk, message.lParam)) return true;
  if (message.message == WM_SYSKEYUP) return false;
  // Plain characters belong to the control.
  if ((IsSpecialKey(key.code) || (key.modifiers & (kModifierCtrl | kModifierAlt))) &&
      (InvokeMenuBarShortcut(window_, key) || PressesMnemonic(message.message, key))) {
    return true;
  }
  if (OpensContextMenu(message.message, vk)) return true;
  if (message.message != WM_KEYDOWN || (vk != VK_TAB && !enterOrEscape)) return false;
  if (ClosesPopup(key)) return true;
  if (vk == VK_TAB && IsMultiLineEdit(message.hwnd)) {
    // A multi-line edit would keep Tab for itself: Tab leaves it as
    // anywhere else, Ctrl+Tab (which makes no character) puts one in.
    if (GetKeyState(VK_CONTROL) < 0) {
      SendMessageA(message.hwnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\t"));
    } else {
      MoveFocus(GetKeyState(VK_SHIFT) < 0);
    }
    return true;
  }
  MSG asked = message;
  const LRESULT wants = SendMessageA(message.hwnd, WM_GETDLGCODE, vk, reinterpret_cast<LPARAM>(&asked));
  if (wants & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) return false;
  if (vk == VK_TAB) {
    if ((wants & DLGC_WANTTAB) || GetKeyState(VK_CONTROL) < 0) return false;
    MoveFocus(GetKeyState(VK_SHIFT) < 0);
    return true;
  }
  // A focused push button takes its own Enter; a check box or radio button
  // has no use for it, and no button for Escape.
  if (vk == VK_RETURN && (wants & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) return false;
  return PressButtonFor(key, vk, message.lParam) || ClosesOwnedWindow(key);
}

bool KeyRouter::ClosesOwnedWindow(const KeyEvent& key) {
  if (key.code != kKeyEscape || !GetWindow(window_, GW_OWNER)) return false;
  PostMessageA(window_, WM_CLOSE, 0, 0);
  return true;
}

bool KeyRouter::OpensContextMenu(UINT message, WPARAM virtualKey) {
  const bool shiftF10 = virtualKey == VK_F10 && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0;
  if ((message != WM_KEYDOWN && message != WM_SYSKEYDOWN) || (virtualKey != VK_APPS && !shiftF10)) return false;
  const std::vector<PlacedComponent> placed = PlaceComponents(component_);
  IUnknown* focused = FocusedIn(TabOrder(component_));
  const auto at = std::find_if(placed.begin(), placed.end(), [focused](const PlacedComponent& entry) {
    return SameComponent(entry.component.Get(), focused);
  });
  if (at == placed.end()) return false;
  // The menu opens as a right click in the middle of the focused component
  // would open it, so that the context handlers hear the point it acts at.
  const RECT& area = at->visible;
  const LPARAM point = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  SendMessageA(window_, WM_RBUTTONDOWN, MK_RBUTTON, point);
  SendMessageA(window_, WM_RBUTTONUP, 0, point);
  return true;
}
