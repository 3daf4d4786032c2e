/*
 * Declares one text class template and the two classes made from it. Lengths, positions and counts
 * are in wchar_t elements, not bytes, and the characters live in a single string member that all
 * operations share.
 */
#pragma once
// The broker's text classes: wide characters in a std::wstring. Both classes
// share the operations; they differ in the face they answer besides
// ITextObject (only CLSID_TextObject answers IMutableTextObject).
#include <string>

#include "core/com/AggregatableObject.h"
#include "interfaces/TextObject.h"

// The argument is an interface id, so each id yields a distinct type. Clone and CreateEmpty build
// WideText<Face> again and thereby keep the class of the original.
template <const GUID& Face>
class WideText final : public MultiInterfaceObject<IMutableTextObject> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  long STDMETHODCALLTYPE GetLength() override;
  HRESULT STDMETHODCALLTYPE Reserve(long size) override;
  ULONG STDMETHODCALLTYPE GetAt(long index) override;
  HRESULT STDMETHODCALLTYPE SetAt(long index, ULONG character) override;
  HRESULT STDMETHODCALLTYPE ReplaceRangeWithText(long start, long count, ITextObject* source,
                                                 long sourceStart, long sourceCount) override;
  HRESULT STDMETHODCALLTYPE ReplaceRangeWithChars(long start, long count, const wchar_t* chars,
                                                  long charCount) override;
  HRESULT STDMETHODCALLTYPE Clone(ITextObject** out) override;
  HRESULT STDMETHODCALLTYPE CreateEmpty(ITextObject** out) override;
  // Points into text_; use it before the next change to the text and before the last release.
  const void* STDMETHODCALLTYPE GetRawData() override;
  long STDMETHODCALLTYPE GetElementWidth() override;
  HRESULT STDMETHODCALLTYPE SetFromString(const char* text) override;
  HRESULT STDMETHODCALLTYPE CopyRaw(long start, long count, void* destination) override;

 private:
  // Shared by Clone, which passes text_, and CreateEmpty, which passes an empty string.
  HRESULT CreateSameKind(const std::wstring& text, ITextObject** out);

  std::wstring text_;
};

using TextObject = WideText<IID_IMutableTextObject>;
using PlainTextObject = WideText<IID_IPlainTextObject>;
