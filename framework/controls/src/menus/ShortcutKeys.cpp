/*
 * Turns shortcut markup such as "command+shift+s" into a key code with modifier bits, and such a
 * pair back into the text drawn in the menu. Parsing and display share the table of named keys; a
 * key outside it is treated as a character. The displayed words come from string resources, so
 * they can differ from the markup words, and an empty display text means that there is no key or
 * that it cannot be shown.
 */
#include "controls/menus/ShortcutKeys.h"

#include <cstring>
#include <vector>

#include "controls/menus/ShortcutKeyTextIds.h"
#include "core/attributes/AttributeValues.h"
#include "interfaces/Input.h"

namespace {

struct NamedKey {
  const char* word;
  ULONG code;
  UINT textId;
};

// In the order the words are tried.
constexpr NamedKey kNamedKeys[] = {
    {"del", kKeyDelete, IDS_SHORTCUT_DEL},       {"ins", kKeyInsert, IDS_SHORTCUT_INS},
    {"up", kKeyUp, IDS_SHORTCUT_UP},             {"down", kKeyDown, IDS_SHORTCUT_DOWN},
    {"pgup", kKeyPageUp, IDS_SHORTCUT_PGUP},     {"pgdn", kKeyPageDown, IDS_SHORTCUT_PGDN},
    {"home", kKeyHome, IDS_SHORTCUT_HOME},       {"end", kKeyEnd, IDS_SHORTCUT_END},
    {"esc", kKeyEscape, IDS_SHORTCUT_ESC},       {"enter", kKeyEnter, IDS_SHORTCUT_ENTER},
    {"back", kKeyBackspace, IDS_SHORTCUT_BACK},  {"f1", kKeyF1, IDS_SHORTCUT_F1},
    {"f2", kKeyF1 + 1, IDS_SHORTCUT_F1 + 1},     {"f3", kKeyF1 + 2, IDS_SHORTCUT_F1 + 2},
    {"f4", kKeyF1 + 3, IDS_SHORTCUT_F1 + 3},     {"f5", kKeyF1 + 4, IDS_SHORTCUT_F1 + 4},
    {"f6", kKeyF1 + 5, IDS_SHORTCUT_F1 + 5},     {"f7", kKeyF1 + 6, IDS_SHORTCUT_F1 + 6},
    {"f8", kKeyF1 + 7, IDS_SHORTCUT_F1 + 7},     {"f9", kKeyF1 + 8, IDS_SHORTCUT_F1 + 8},
    {"f10", kKeyF10, IDS_SHORTCUT_F10},          {"f11", kKeyF10 + 1, IDS_SHORTCUT_F10 + 1},
    {"f12", kKeyF10 + 2, IDS_SHORTCUT_F10 + 2},
};

struct ModifierWord {
  const char* word;
  ULONG bit;
};
constexpr ModifierWord kModifierWords[] = {
    {"command", kModifierCtrl}, {"shift", kModifierShift}, {"alt", kModifierAlt}, {"option", kModifierAlt}};

// Drawn in this order whatever the order of the words.
struct ModifierText {
  ULONG bit;
  UINT textId;
};
constexpr ModifierText kModifierTexts[] = {
    {kModifierCtrl, IDS_SHORTCUT_CTRL}, {kModifierAlt, IDS_SHORTCUT_ALT}, {kModifierShift, IDS_SHORTCUT_SHIFT}};

// A character's key code, as the first character of a key word gives it.
ULONG CharacterKey(char character) { return static_cast<ULONG>(static_cast<LONG>(static_cast<signed char>(character))); }

// Characters from 0x80 up arrive sign-extended from CharacterKey: the byte 0xE9 becomes
// 0xFFFFFFE9. Both that form and the bare 0xE9 count as characters.
bool IsCharacterKey(ULONG key) { return key < 0x100 || key == CharacterKey(static_cast<char>(key & 0xFF)); }

ULONG KeyOfWord(const std::string& word) {
  for (const NamedKey& named : kNamedKeys) {
    if (word == named.word) return named.code;
  }
  return CharacterKey(word[0]);
}

// The module whose resources hold the texts: the DLL (or program) this code
// is linked into.
HMODULE OwnModule() {
  HMODULE module = nullptr;
  // The address of this function identifies the module, and the unchanged reference count means
  // that the handle needs no FreeLibrary.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&OwnModule), &module);
  return module;
}

// The resource text; empty when it is missing.
std::string LoadText(UINT id) {
  char buffer[64] = {};
  const int length = LoadStringA(OwnModule(), id, buffer, sizeof buffer);
  return std::string(buffer, length > 0 ? length : 0);
}

}  // namespace

HRESULT ParseShortcutText(const char* text, ShortcutKey* out) {
  if (!out) return E_INVALIDARG;
  *out = {};
  const std::vector<std::string> words = SplitTokens(text ? text : "", "+");
  if (words.empty()) return E_FAIL;
  // Each word but the last is looked up as a modifier, and an unknown one is ignored.
  // "command+shift+s" sets the Ctrl and Shift bits and gives key 0x73, the code of "s".
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    for (const ModifierWord& modifier : kModifierWords) {
      if (words[i] == modifier.word) out->modifiers |= modifier.bit;
    }
  }
  out->key = KeyOfWord(words.back());
  return out->key != 0 ? S_OK : E_FAIL;
}

std::string ShortcutDisplayText(ULONG key, ULONG modifiers) {
  if (key == 0) return {};
  std::string keyText;
  for (const NamedKey& named : kNamedKeys) {
    if (named.code == key) keyText = LoadText(named.textId);
  }
  // A named key whose resource text is missing falls through to the character test too.
  if (keyText.empty()) {
    if (!IsCharacterKey(key)) return {};
    char character = static_cast<char>(key & 0xFF);
    CharUpperBuffA(&character, 1);
    keyText.assign(1, character);
  }
  std::string display;
  for (const ModifierText& modifier : kModifierTexts) {
    if (!(modifiers & modifier.bit)) continue;
    const std::string prefix = LoadText(modifier.textId);
    // A missing modifier text voids the whole result, as a shortcut drawn without one of its
    // modifiers would name a different combination. Each prefix must bring its own joining sign,
    // because nothing is put between the parts.
    if (prefix.empty()) return {};
    display += prefix;
  }
  return display + keyText;
}
