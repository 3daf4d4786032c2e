#pragma once
// Text nodes: a string that follows its input or is formatted, its decimal
// number, the window title and the document-present test.
#include <string>

#include "app/ValueReference.h"

// Holds a text; takes its input's text whenever the input changes.
class CStringNode : public CStringVariable {
 public:
  CStringReference input{*this};

  editor::CRefString GetValue() const override { return text_; }
  void SetValue(const editor::CRefString& text) override;
  // printf rules; a format that cannot be expanded leaves the text as it was.
  void SetFormatted(const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 2, 3)));
  void OnUpdate() override;

 private:
  editor::CRefString text_;
};

// The decimal value of its input's text (0 when it starts with no number).
class CNumberNode : public CIntegerValue {
 public:
  CStringReference input{*this};
  int GetValue() const override;
};

// A text that may hold what the ANSI code page cannot spell: its value is
// the ANSI form, the wide value the whole text, for a window that shows it.
class CWideStringValue : public CStringValue {
 public:
  virtual std::wstring GetWideValue() const = 0;
};

// The main window's title from the document's state. The templates' "%1" is
// the name of the file at `path`: in the ANSI value as the path spells it
// (a short name, for a name the code page cannot spell), in the wide value
// by its long form. The application puts its product name in place of
// "%PRODUCT%" when it loads them.
class CTitleTextNode : public CWideStringValue {
 public:
  enum Template { kUntitled, kUntitledModified, kNoName, kNoNameModified, kNamed, kNamedModified, kTemplateCount };

  CBooleanReference modified{*this};
  CBooleanReference untitled{*this};
  CStringReference path{*this};

  CTitleTextNode();
  void SetTemplate(Template which, const editor::CRefString& text);
  editor::CRefString GetValue() const override;
  std::wstring GetWideValue() const override;

 private:
  // The title with `name` for "%1".
  editor::CRefString Format(const editor::CRefString& name) const;

  editor::CRefString templates_[kTemplateCount];
};

// True when the file value names a file (its name is not empty).
class CDocumentPresentNode : public CBooleanValue {
 public:
  CStringReference fileName{*this};
  bool GetValue() const override { return !fileName.GetValue().IsEmpty(); }
};
