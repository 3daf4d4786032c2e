/*
 * Implements an editable text over a std::wstring. A range taken from another text is first read
 * into a local string and then goes through ReplaceRangeWithChars, which does the splice. Clone
 * and CreateEmpty create a new object of the same class and fill it by that same splice. Edits
 * that may allocate run under Guarded.
 */
#include "WideText.h"

#include <cstring>

#include "Guarded.h"
#include "core/text/ElementRuns.h"
#include "core/text/NarrowText.h"

namespace {

// A range [start, start + count) of a text of the given length: false for a
// start outside the text or a negative count; a count past the end is cut.
bool FitRange(long length, long start, long& count) {
  // A start equal to the length is valid and means the end: with length 6, start 6 and count 0
  // make an append.
  if (start < 0 || start > length || count < 0) return false;
  // Subtracting avoids start + count, which could overflow a long. With length 6, start 2 and
  // count 100, the count becomes 4.
  if (count > length - start) count = length - start;
  return true;
}

// The characters of any text object, whatever its element width.
HRESULT ReadRange(ITextObject* source, long start, long count, std::wstring& out) {
  if (!source) return E_POINTER;
  if (!FitRange(source->GetLength(), start, count)) return E_INVALIDARG;
  const long width = source->GetElementWidth();
  const BYTE* raw = static_cast<const BYTE*>(source->GetRawData());
  // An empty range reads nothing, so missing data or a bad width matters just for a positive
  // count.
  if (count > 0 && (!raw || width <= 0)) return E_FAIL;
  out.resize(static_cast<size_t>(count));
  // The start counts elements while raw counts bytes: start 3 at width 2 begins at byte 6.
  CopyElements(raw + start * width, width, out.data(), sizeof(wchar_t), count);
  return S_OK;
}

}  // namespace

// IUnknown gets the AggregatableObject base, apart from the text face, because an outer object
// needs the inner object's own IUnknown. An id that matches nothing reaches Answer as a null face,
// as IID_IMutableTextObject does in the plain class, although that class derives from the
// interface.
template <const GUID& Face>
HRESULT WideText<Face>::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  void* face = nullptr;
  if (IsEqualIID(iid, IID_IUnknown)) {
    face = static_cast<AggregatableObject*>(this);
  } else if (IsEqualIID(iid, IID_ITextObject) || IsEqualIID(iid, Face)) {
    face = static_cast<ITextObject*>(this);
  }
  return Answer(face, out);
}

template <const GUID& Face>
long WideText<Face>::GetLength() {
  return static_cast<long>(text_.size());
}

template <const GUID& Face>
HRESULT WideText<Face>::Reserve(long size) {
  if (size < 0) return E_INVALIDARG;
  return Guarded([&] {
    text_.reserve(static_cast<size_t>(size));
    return S_OK;
  });
}

template <const GUID& Face>
ULONG WideText<Face>::GetAt(long index) {
  // An index outside the text reads as 0, which looks the same as a stored null character.
  return index >= 0 && index < GetLength() ? text_[static_cast<size_t>(index)] : 0;
}

template <const GUID& Face>
HRESULT WideText<Face>::SetAt(long index, ULONG character) {
  // A wchar_t holds 16 bits on Windows, so 0x10000 would be cut to 0. An index equal to the length
  // is refused too: this call cannot append.
  if (index < 0 || index >= GetLength() || character > 0xFFFF) return E_INVALIDARG;
  text_[static_cast<size_t>(index)] = static_cast<wchar_t>(character);
  return S_OK;
}

template <const GUID& Face>
HRESULT WideText<Face>::ReplaceRangeWithText(long start, long count, ITextObject* source,
                                             long sourceStart, long sourceCount) {
  return Guarded([&] {
    // Read first: the source may be this text.
    std::wstring chars;
    // A bad source range fails here, before this text has changed. A source count past the
    // source's end is cut.
    const HRESULT hr = ReadRange(source, sourceStart, sourceCount, chars);
    if (FAILED(hr)) return hr;
    return ReplaceRangeWithChars(start, count, chars.data(), static_cast<long>(chars.size()));
  });
}

template <const GUID& Face>
HRESULT WideText<Face>::ReplaceRangeWithChars(long start, long count, const wchar_t* chars,
                                              long charCount) {
  // FitRange takes count by reference, so the splice below uses the cut value.
  if (charCount < 0 || !FitRange(GetLength(), start, count)) return E_INVALIDARG;
  if (charCount > 0 && !chars) return E_POINTER;
  return Guarded([&] {
    // Through a copy, so that characters taken from this text stay valid.
    const std::wstring replacement(chars ? chars : L"", static_cast<size_t>(charCount));
    text_.replace(static_cast<size_t>(start), static_cast<size_t>(count), replacement);
    return S_OK;
  });
}

// On success the caller receives one reference to release. *out stays null until the new text is
// filled, so a failure does not hand out a half-made object.
template <const GUID& Face>
HRESULT WideText<Face>::CreateSameKind(const std::wstring& text, ITextObject** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  IUnknown* object = nullptr;
  HRESULT hr = CreateAggregatable<WideText<Face>>(nullptr, &object);
  if (FAILED(hr)) return hr;
  ITextObject* copy = nullptr;
  hr = object->QueryInterface(IID_ITextObject, reinterpret_cast<void**>(&copy));
  // The ITextObject face has its own reference by now, so the creation reference can go. If the
  // query failed, this release frees the object.
  object->Release();
  if (FAILED(hr)) return hr;
  hr = copy->ReplaceRangeWithChars(0, 0, text.data(), static_cast<long>(text.size()));
  if (FAILED(hr)) {
    copy->Release();
    return hr;
  }
  *out = copy;
  return S_OK;
}

template <const GUID& Face>
HRESULT WideText<Face>::Clone(ITextObject** out) {
  return CreateSameKind(text_, out);
}

template <const GUID& Face>
HRESULT WideText<Face>::CreateEmpty(ITextObject** out) {
  return CreateSameKind(std::wstring(), out);
}

// The pointer leads into text_ and can become invalid with the next edit.
template <const GUID& Face>
const void* WideText<Face>::GetRawData() {
  return text_.c_str();
}

template <const GUID& Face>
long WideText<Face>::GetElementWidth() {
  return sizeof(wchar_t);
}

template <const GUID& Face>
HRESULT WideText<Face>::SetFromString(const char* text) {
  if (!text) return E_POINTER;
  return Guarded([&] {
    // The conversion finishes before the assignment, so if it throws, the old text remains.
    text_ = WideFromNarrow(text);
    return S_OK;
  });
}

template <const GUID& Face>
HRESULT WideText<Face>::CopyRaw(long start, long count, void* destination) {
  // Unlike the replacing calls, a count past the end is refused rather than cut: on 4 characters,
  // start 3 with count 2 fails, while start 4 with count 0 succeeds.
  if (start < 0 || count < 0 || start > GetLength() || count > GetLength() - start) {
    return E_INVALIDARG;
  }
  if (count > 0 && !destination) return E_POINTER;
  // The count is in characters and memcpy wants bytes. No terminator is written.
  if (count > 0) std::memcpy(destination, text_.data() + start, count * sizeof(wchar_t));
  return S_OK;
}

// The member definitions are in a .cpp file, so each face that other sources use must be
// instantiated here, or linking fails.
template class WideText<IID_IMutableTextObject>;
template class WideText<IID_IPlainTextObject>;
