#pragma once
// A holder of one framework text object with string operations on it. A
// holder without a text object behaves as the empty text.
#include "core/com/InterfacePtr.h"
#include "interfaces/TextObject.h"

class TextRef {
 public:
  TextRef() = default;
  // A new text object holding the string (none when the broker is missing).
  explicit TextRef(const char* string);
  // Holds the given text object with a reference of its own.
  explicit TextRef(ITextObject* text) : text_(text) {}

  // Sets the text, creating the text object when there is none.
  HRESULT AssignString(const char* string);
  // A new holder of a clone of the text.
  TextRef Duplicate() const;

  ULONG GetAt(long index) const;
  HRESULT SetAt(long index, ULONG character);
  long GetLength() const;
  long Size() const { return GetLength(); }
  bool IsEmpty() const { return GetLength() == 0; }

  HRESULT Clear();
  HRESULT Append(ITextObject* text);
  HRESULT AppendRef(const TextRef& text) { return Append(text.Get()); }
  HRESULT AppendChar(ULONG character);
  // Inserts the whole source; a holder without a text first gets an empty
  // text of the source's class.
  HRESULT Insert(long position, ITextObject* text);
  // Replaces count characters at the position by the whole source.
  HRESULT ReplaceRange(long position, long count, ITextObject* text);
  // Count characters from start (-1: to the end) in a new text of the same
  // class; empty when the range leaves the text.
  TextRef Mid(long start, long count) const;

  // Walks the indices from `from` toward `to` (downwards when to < from),
  // `to` itself excluded; the first index whose character satisfies the
  // predicate, or `to` when none does.
  template <class Predicate>
  long FindCharIf(long from, long to, Predicate predicate) const {
    const long step = to < from ? -1 : 1;
    for (long index = from; index != to; index += step) {
      if (predicate(GetAt(index))) return index;
    }
    return to;
  }
  long FindCharInRange(long from, long to, ULONG character) const;
  // The index of the character from start on, or -1.
  long FindChar(ULONG character, long start) const;
  // The index of the first occurrence of the other text, or -1.
  long FindText(ITextObject* other) const;

  ITextObject* Get() const { return text_.Get(); }

 private:
  InterfacePtr<ITextObject> text_;
};
