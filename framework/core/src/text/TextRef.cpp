/*
 * Works on the text object held in text_, which may be unset: reads then give 0, while assigning a
 * string or inserting characters creates the object on demand. Append and Insert both end in
 * ReplaceRange. Edits change the held object in place, so other holders of that object see them
 * too.
 */
#include "core/text/TextRef.h"

#include "core/text/TextFunctions.h"

TextRef::TextRef(const char* string) {
  if (string) CreateTextFromString(string, text_.Receive());
}

HRESULT TextRef::AssignString(const char* string) {
  if (!string) return E_INVALIDARG;
  // Only an unset reference gets a new object; a set one keeps its object and changes the content.
  if (!text_.IsSet()) return CreateTextFromString(string, text_.Receive());
  return SetTextFromString(string, text_.Get());
}

TextRef TextRef::Duplicate() const {
  TextRef copy;
  if (text_.IsSet()) text_->Clone(copy.text_.Receive());
  return copy;
}

ULONG TextRef::GetAt(long index) const {
  return text_.IsSet() ? text_->GetAt(index) : 0;
}

HRESULT TextRef::SetAt(long index, ULONG character) {
  return text_.IsSet() ? text_->SetAt(index, character) : E_FAIL;
}

long TextRef::GetLength() const {
  return text_.IsSet() ? text_->GetLength() : 0;
}

HRESULT TextRef::Clear() {
  return text_.IsSet() ? text_->ReplaceRangeWithChars(0, text_->GetLength(), nullptr, 0) : S_OK;
}

HRESULT TextRef::Append(ITextObject* text) {
  return Insert(GetLength(), text);
}

HRESULT TextRef::AppendChar(ULONG character) {
  // A larger value would lose its high bits in the cast to a 16-bit wchar_t below.
  if (character > 0xFFFF) return E_INVALIDARG;
  if (!text_.IsSet()) {
    InterfacePtr<IMutableTextObject> created;
    const HRESULT hr = CreateTextObject(created.Receive());
    if (FAILED(hr)) return hr;
    text_ = InterfacePtr<ITextObject>(created.Get());
  }
  const wchar_t wide = static_cast<wchar_t>(character);
  return text_->ReplaceRangeWithChars(text_->GetLength(), 0, &wide, 1);
}

HRESULT TextRef::Insert(long position, ITextObject* text) {
  return ReplaceRange(position, 0, text);
}

// A null or empty `text` turns this into a deletion, which succeeds without doing anything when
// there is no object or `count` is not positive. Otherwise the inserted text itself supplies the
// empty object an unset reference needs.
HRESULT TextRef::ReplaceRange(long position, long count, ITextObject* text) {
  if (!text || text->GetLength() == 0) {
    return text_.IsSet() && count > 0 ? text_->ReplaceRangeWithChars(position, count, nullptr, 0) : S_OK;
  }
  if (!text_.IsSet()) {
    const HRESULT hr = text->CreateEmpty(text_.Receive());
    if (FAILED(hr)) return hr;
  }
  return text_->ReplaceRangeWithText(position, count, text, 0, text->GetLength());
}

TextRef TextRef::Mid(long start, long count) const {
  TextRef part;
  if (!text_.IsSet() || FAILED(text_->CreateEmpty(part.text_.Receive()))) return part;
  const long length = text_->GetLength();
  if (count == -1) count = length - start;
  // A range that does not fit yields an empty part, not a clipped one: of 5 characters, Mid(3, -1)
  // takes 2 and Mid(3, 4) none. Comparing with length - start avoids the overflow start + count
  // could have.
  if (start >= 0 && count >= 0 && start <= length && count <= length - start) {
    part.text_->ReplaceRangeWithText(0, 0, text_.Get(), start, count);
  }
  return part;
}

long TextRef::FindCharInRange(long from, long to, ULONG character) const {
  return FindCharIf(from, to, [character](ULONG value) { return value == character; });
}

long TextRef::FindChar(ULONG character, long start) const {
  const long length = GetLength();
  if (start < 0) start = 0;
  if (start >= length) return -1;
  const long found = FindCharInRange(start, length, character);
  // A position at or past the end means no match and is turned into -1.
  return found < length ? found : -1;
}

long TextRef::FindText(ITextObject* other) const {
  return FindElementRun(TextRun(text_.Get()), 0, TextRun(other));
}
