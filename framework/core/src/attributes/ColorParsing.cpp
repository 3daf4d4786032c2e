/*
 * Parses colour text into a COLORREF. ParseColor picks a form by the leading characters: "#" for
 * hex digits, "rgb(" for three components, otherwise an HTML colour name. Whatever fails there is
 * looked up among the system colour names before the failure is returned. The helpers gather their
 * result in an Rgb, which ParseColor packs at the end.
 */
#include "core/attributes/ColorParsing.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/attributes/AttributeValues.h"

namespace {

struct HtmlColor {
  const char* name;
  BYTE red, green, blue;
};

// Matched case-sensitively by FindHtmlColor, so "red" is found and "Red" is not.
const HtmlColor kHtmlColors[] = {
    {"black", 0, 0, 0},       {"silver", 192, 192, 192}, {"gray", 128, 128, 128},
    {"white", 255, 255, 255}, {"maroon", 128, 0, 0},     {"red", 255, 0, 0},
    {"purple", 128, 0, 128},  {"fuchsia", 255, 0, 255},  {"green", 0, 128, 0},
    {"lime", 0, 255, 0},      {"olive", 128, 128, 0},    {"yellow", 255, 255, 0},
    {"navy", 0, 0, 128},      {"blue", 0, 0, 255},       {"teal", 0, 128, 128},
    {"aqua", 0, 255, 255},
};

// Pairs a name with a GetSysColor index. The colour is fetched at parse time, so a COLORREF handed
// out earlier does not follow a later change of the system colours.
struct SystemColor {
  const char* name;
  int index;
};

const SystemColor kSystemColors[] = {
    {"ActiveBorder", COLOR_ACTIVEBORDER},
    {"ActiveCaption", COLOR_ACTIVECAPTION},
    {"AppWorkspace", COLOR_APPWORKSPACE},
    {"Background", COLOR_BACKGROUND},
    {"ButtonFace", COLOR_BTNFACE},
    {"ButtonHighlight", COLOR_BTNHIGHLIGHT},
    {"ButtonShadow", COLOR_BTNSHADOW},
    {"ButtonText", COLOR_BTNTEXT},
    {"CaptionText", COLOR_CAPTIONTEXT},
    {"GrayText", COLOR_GRAYTEXT},
    {"Highlight", COLOR_HIGHLIGHT},
    {"HighlightText", COLOR_HIGHLIGHTTEXT},
    {"InactiveBorder", COLOR_INACTIVEBORDER},
    {"InactiveCaption", COLOR_INACTIVECAPTION},
    {"InactiveCaptionText", COLOR_INACTIVECAPTIONTEXT},
    {"InfoBackground", COLOR_INFOBK},
    {"InfoText", COLOR_INFOTEXT},
    {"Menu", COLOR_MENU},
    {"MenuText", COLOR_MENUTEXT},
    {"Scrollbar", COLOR_SCROLLBAR},
    {"ThreeDDarkShadow", COLOR_3DDKSHADOW},
    {"ThreeDFace", COLOR_3DFACE},
    {"ThreeDHighlight", COLOR_3DHIGHLIGHT},
    {"ThreeDLightShadow", COLOR_3DLIGHT},
    {"ThreeDShadow", COLOR_3DSHADOW},
    {"Window", COLOR_WINDOW},
    {"WindowFrame", COLOR_WINDOWFRAME},
    {"WindowText", COLOR_WINDOWTEXT},
};

// Starts as black, which matters because ParseColor writes its output even when parsing fails.
struct Rgb {
  int red = 0, green = 0, blue = 0;
};

int ClampToByte(long value) {
  return value < 0 ? 0 : value > 255 ? 255 : static_cast<int>(value);
}

// "#rgb" (each digit doubled) or "#rrggbb". Any other length, or a character
// that is no hex digit, is no hex colour.
bool ParseHex(const char* text, Rgb& rgb) {
  // ParseColor calls this only for text that starts with '#', so the length is at least 1 and the
  // subtraction cannot wrap.
  const size_t digits = std::strlen(text) - 1;
  if (digits != 3 && digits != 6) return false;
  // All digits are checked before anything is stored, so a bad character leaves `rgb` untouched.
  // strtol alone would stop quietly at that character.
  for (size_t i = 1; i <= digits; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  int* parts[] = {&rgb.red, &rgb.green, &rgb.blue};
  for (int part = 0; part < 3; ++part) {
    char pair[3];
    if (digits == 3) {
      // "#f80" becomes the pairs "ff", "88" and "00", that is 255, 136, 0.
      pair[0] = pair[1] = text[1 + part];
    } else {
      pair[0] = text[1 + 2 * part];
      pair[1] = text[2 + 2 * part];
    }
    pair[2] = '\0';
    *parts[part] = static_cast<int>(std::strtol(pair, nullptr, 16));
  }
  return true;
}

// One component of the "rgb(" form: "n%" scaled to 0..255, or optional white
// space, an optional sign and digits; both clamped to 0..255.
bool ParseComponent(const std::string& token, int& value) {
  char* end = nullptr;
  const double percent = std::strtod(token.c_str(), &end);
  // Only a number followed by exactly one closing '%' is a percentage. A token such as "12" also
  // gets through strtod but falls to the digit check below, where "12.5" fails on its point.
  if (end != token.c_str() && end[0] == '%' && end[1] == '\0') {
    // 2.55 per percent, computed exactly: 50% gives 128.
    const double scaled = percent * 255.0 / 100.0 + 0.5;
    value = !(scaled > 0) ? 0 : scaled >= 255 ? 255 : static_cast<int>(scaled);  // NaN too
    return true;
  }
  size_t at = 0;
  while (at < token.size() && std::isspace(static_cast<unsigned char>(token[at]))) ++at;
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
  if (at == token.size()) return false;
  for (; at < token.size(); ++at) {
    if (!std::isdigit(static_cast<unsigned char>(token[at]))) return false;
  }
  // "300" gives 255 and "-5" gives 0.
  value = ClampToByte(std::atol(token.c_str()));
  return true;
}

// Splitting "rgb(1,2,3)" on brackets and commas gives "rgb", "1", "2", "3", so the components
// start at index 1. Too few of them return E_INVALIDARG, a malformed one E_FAIL; the components
// before it stay stored. Tokens after the third component are ignored.
HRESULT ParseRgbForm(const char* text, Rgb& rgb) {
  const std::vector<std::string> tokens = SplitTokens(text, "(,)");
  int* parts[] = {&rgb.red, &rgb.green, &rgb.blue};
  for (size_t part = 0; part < 3; ++part) {
    if (part + 1 >= tokens.size()) return E_INVALIDARG;
    if (!ParseComponent(tokens[part + 1], *parts[part])) return E_FAIL;
  }
  return S_OK;
}

bool FindHtmlColor(const char* text, Rgb& rgb) {
  for (const HtmlColor& color : kHtmlColors) {
    if (std::strcmp(text, color.name) == 0) {
      rgb = {color.red, color.green, color.blue};
      return true;
    }
  }
  return false;
}

bool FindSystemColor(const char* text, Rgb& rgb) {
  for (const SystemColor& color : kSystemColors) {
    if (lstrcmpiA(text, color.name) == 0) {
      const COLORREF value = GetSysColor(color.index);
      rgb = {GetRValue(value), GetGValue(value), GetBValue(value)};
      return true;
    }
  }
  return false;
}

}  // namespace

HRESULT ParseColor(const char* text, COLORREF* out) {
  if (!text || !out) return E_INVALIDARG;
  HRESULT result = E_INVALIDARG;
  Rgb rgb;
  if (text[0] == '#') {
    if (ParseHex(text, rgb)) result = S_OK;
  } else if (std::strncmp(text, "rgb(", 4) == 0) {
    result = ParseRgbForm(text, rgb);
  } else if (FindHtmlColor(text, rgb)) {
    result = S_OK;
  }
  // Runs after a failed hex or "rgb(" form as well. When no system colour matches, the earlier
  // error code stands and `out` still receives what was parsed: "rgb(10,x,5)" returns E_FAIL with
  // RGB(10, 0, 0).
  if (FAILED(result) && FindSystemColor(text, rgb)) result = S_OK;
  *out = RGB(rgb.red, rgb.green, rgb.blue);
  return result;
}
