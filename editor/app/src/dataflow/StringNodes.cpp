/*
 * Holds text as dataflow nodes, reads a number out of text, and composes a window title from a
 * path and two flags. Format picks a title template by those flags and fills in the name.
 * GetWideValue runs the same ANSI formatting with a mark in the name's place and then swaps in the
 * wide file name.
 */
#include "app/StringNodes.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/util/AnsiPath.h"
#include "media/FileSpec.h"
#include "media/MessageTemplate.h"

void CStringNode::SetValue(const editor::CRefString& text) {
  // An equal text stops here, without a dirty mark or a notification.
  if (SameValue(text, text_)) return;
  text_ = text;
  SetDirty(1);
  Notify();
}

void CStringNode::SetFormatted(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list measure;
  va_copy(measure, args);
  // This call only measures, and it uses up its argument list, hence the copy. A negative length
  // means a format error and leaves the value alone.
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length >= 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    SetValue(editor::CRefString(buffer.data(), length));
  }
  va_end(args);
}

void CStringNode::OnUpdate() {
  if (input.IsChanged()) SetValue(input.GetValue());
}

// "12 px" gives 12, and text that does not start with a number gives 0.
int CNumberNode::GetValue() const { return static_cast<int>(std::strtol(input.GetValue().c_str(), nullptr, 10)); }

CTitleTextNode::CTitleTextNode()
    : templates_{"%PRODUCT% - Untitled", "%PRODUCT% - Untitled [modified]", "%PRODUCT%", "%PRODUCT% [modified]",
                 "%PRODUCT% - %1",       "%PRODUCT% - %1 [modified]"} {}

void CTitleTextNode::SetTemplate(Template which, const editor::CRefString& text) {
  if (which < 0 || which >= kTemplateCount) return;
  templates_[which] = text;
  SetDirty(1);
  Notify();
}

editor::CRefString CTitleTextNode::GetValue() const {
  return Format(editor::CFileSpec(path.GetValue()).GetFileName());
}

std::wstring CTitleTextNode::GetWideValue() const {
  const editor::CRefString name = editor::CFileSpec(path.GetValue()).GetFileName();
  // A character no file name holds marks the name's place in the ANSI text.
  const editor::CRefString mark = "\x01";
  // An empty name goes in as it is, because Format chooses the no-name template by it.
  std::wstring title = WidenAnsi(Format(name.IsEmpty() ? name : mark).c_str());
  const std::size_t at = title.find(L'\x01');
  if (at != std::wstring::npos) title.replace(at, 1, LongFileName(path.GetValue().c_str()));
  return title;
}

editor::CRefString CTitleTextNode::Format(const editor::CRefString& name) const {
  // The untitled flag wins over a name. Templates stand in pairs, so a modified file with a name
  // uses kNamed + 1.
  const int base = untitled.GetValue() ? kUntitled : name.IsEmpty() ? kNoName : kNamed;
  editor::CMessageTemplate message;
  editor::CRefString text = templates_[base + (modified.GetValue() ? 1 : 0)];
  // A template not yet given the product's name keeps its placeholder whole
  // rather than losing the percent signs to the formatter.
  text.Replace("%PRODUCT%", "%%PRODUCT%%", 1);
  message.SetTemplate(text);
  message.SetArgument(1, name);
  return message.Format();
}
