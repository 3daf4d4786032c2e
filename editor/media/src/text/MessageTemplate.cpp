/*
 * Builds a text from a template in which %0 to %9 stand for the arguments and % before another
 * character yields that character, so %% gives one percent sign.
 */
#include "media/MessageTemplate.h"

namespace editor {

void CMessageTemplate::SetArgument(int index, const CRefString& text) {
  if (index >= 0 && index < kArgumentCount) arguments_[index] = text;
}

CRefString CMessageTemplate::Format() const {
  CRefString result;
  const char* text = template_.c_str();
  const int length = template_.GetLength();
  for (int i = 0; i < length; ++i) {
    if (text[i] != '%') {
      result += text[i];
      continue;
    }
    // A single % at the end is dropped.
    if (i + 1 == length) break;
    const char next = text[++i];
    if (next >= '0' && next <= '9') {
      result += arguments_[next - '0'];
    } else {
      result += next;
    }
  }
  return result;
}

}  // namespace editor
