#pragma once
// The framework's text objects: labels, attribute values and edit texts travel
// between components in them. The broker's text classes hold wide characters;
// raw access reports the element width so that callers can handle any width.
// Indices and counts are in characters (elements).
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_TextObject, 0x9969A5A2, 0x8E56, 0x11D4, 0x95, 0x1A, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
// The second text class: the same operations, answered as ITextObject and
// IPlainTextObject but not as IMutableTextObject.
OSTREL_GUID(CLSID_PlainTextObject, 0x9969A5A3, 0x8E56, 0x11D4, 0x95, 0x1A, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);

OSTREL_GUID(IID_ITextObject, 0x6C7B3680, 0x2822, 0x11D4, 0x95, 0x0F, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_IMutableTextObject, 0x6C7B3681, 0x2822, 0x11D4, 0x95, 0x0F, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);
OSTREL_GUID(IID_IPlainTextObject, 0x6C7B3683, 0x2822, 0x11D4, 0x95, 0x0F, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);

struct ITextObject : IUnknown {
  virtual long STDMETHODCALLTYPE GetLength() = 0;                                   // 3
  virtual HRESULT STDMETHODCALLTYPE Reserved4() { return E_NOTIMPL; }                                // 4: no operation
  virtual HRESULT STDMETHODCALLTYPE Reserve(long size) = 0;                         // 5
  virtual HRESULT STDMETHODCALLTYPE Reserved6() { return E_NOTIMPL; }                                // 6: no operation
  // 7: the character at the index, 0 outside the text.
  virtual ULONG STDMETHODCALLTYPE GetAt(long index) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetAt(long index, ULONG character) = 0;         // 8
  // 9: replaces count characters at start by sourceCount characters of the
  // source from sourceStart (the source may be this text). A range that runs
  // past the end is cut there; a start outside the text is E_INVALIDARG.
  virtual HRESULT STDMETHODCALLTYPE ReplaceRangeWithText(long start, long count, ITextObject* source,
                                                         long sourceStart, long sourceCount) = 0;
  // 10: replaces count characters at start by the given characters.
  virtual HRESULT STDMETHODCALLTYPE ReplaceRangeWithChars(long start, long count, const wchar_t* chars,
                                                          long charCount) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clone(ITextObject** out) = 0;                   // 11
  virtual HRESULT STDMETHODCALLTYPE CreateEmpty(ITextObject** out) = 0;             // 12: same class
  // 13: the characters, NUL-terminated, valid until the text changes.
  virtual const void* STDMETHODCALLTYPE GetRawData() = 0;
  virtual long STDMETHODCALLTYPE GetElementWidth() = 0;                             // 14: bytes per character
  // 15: sets the text from a NUL-terminated narrow string (ANSI code page).
  // Reached through IMutableTextObject: the plain class does not answer it.
  virtual HRESULT STDMETHODCALLTYPE SetFromString(const char* text) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved16() { return E_NOTIMPL; }                               // 16: no operation
  // 17: copies count characters from start, element width each, to destination.
  virtual HRESULT STDMETHODCALLTYPE CopyRaw(long start, long count, void* destination) = 0;
};

// The same table under the ids of the two other faces.
struct IMutableTextObject : ITextObject {};
struct IPlainTextObject : ITextObject {};

OSTREL_INTERFACE_ID(ITextObject, IID_ITextObject);
OSTREL_INTERFACE_ID(IMutableTextObject, IID_IMutableTextObject);
OSTREL_INTERFACE_ID(IPlainTextObject, IID_IPlainTextObject);
