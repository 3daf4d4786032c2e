/*
 * Creates, converts, compares and edits text objects, whose characters are stored in elements of
 * varying width. New objects come from the object broker. Reading starts at TextRun, a view into
 * the text's own storage, or at TextChars, which copies that view into wide characters; NarrowText
 * builds on the copy and feeds the buffer, char array and short string outputs. Edits go through
 * the object's range replacement, or through the mutable interface where the object has one.
 */
#include "core/text/TextFunctions.h"

#include <cstring>

#include "core/com/InterfacePtr.h"
#include "core/dll/ObjectBrokerClient.h"
#include "core/text/NarrowText.h"

namespace {

template <class Interface>
HRESULT CreateFromBroker(REFCLSID clsid, Interface** out) {
  return ObjectBrokerClient::Instance().CreateInstance(clsid, IidOf<Interface>(),
                                                       reinterpret_cast<void**>(out));
}

}  // namespace

// No characters are copied: the run points at the text's storage, so take a new one after an edit.
// A null text gives an empty run.
ElementRun TextRun(ITextObject* text) {
  if (!text) return {};
  return {text->GetRawData(), text->GetLength(), text->GetElementWidth()};
}

std::wstring TextChars(ITextObject* text) {
  const ElementRun run = TextRun(text);
  std::wstring chars;
  if (run.count <= 0 || !run.data) return chars;
  chars.resize(static_cast<size_t>(run.count));
  CopyElements(run.data, run.width, chars.data(), sizeof(wchar_t), run.count);
  return chars;
}

std::string NarrowText(ITextObject* text) {
  const std::wstring wide = TextChars(text);
  return NarrowFromWide(wide.data(), static_cast<long>(wide.size()));
}

HRESULT CreateTextObject(IMutableTextObject** out) {
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return CreateFromBroker(CLSID_TextObject, out);
}

HRESULT CreateTextFromString(const char* string, ITextObject** out) {
  if (!string || !out) return E_INVALIDARG;
  *out = nullptr;
  InterfacePtr<IMutableTextObject> text;
  HRESULT hr = CreateTextObject(text.Receive());
  if (FAILED(hr)) return hr;
  hr = text->SetFromString(string);
  if (FAILED(hr)) return hr;
  return text->QueryInterface(IID_ITextObject, reinterpret_cast<void**>(out));
}

// The HRESULT is dropped, so a failed creation shows only as an unset pointer. The text ends at
// the first NUL in `string`, since it is passed on as a C string.
InterfacePtr<ITextObject> NewText(const std::string& string) {
  InterfacePtr<ITextObject> text;
  CreateTextFromString(string.c_str(), text.Receive());
  return text;
}

HRESULT CloneText(ITextObject* text, ITextObject** out) {
  if (!text) return E_FAIL;
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  return text->Clone(out);
}

HRESULT TextToBuffer(ITextObject* text, IKSOBuffer** out) {
  if (!text) return E_FAIL;
  if (!out) return E_INVALIDARG;
  *out = nullptr;
  const std::string narrow = NarrowText(text);
  InterfacePtr<IKSOBuffer> buffer;
  HRESULT hr = CreateFromBroker(IID_IKSOBuffer, buffer.Receive());
  if (FAILED(hr)) return hr;
  // The stored size takes in the closing NUL: "abc" becomes 4 bytes, an empty text 1.
  hr = buffer->Set(reinterpret_cast<const BYTE*>(narrow.c_str()), static_cast<ULONG>(narrow.size() + 1));
  if (FAILED(hr)) return hr;
  return buffer.CopyTo(out);
}

HRESULT SetTextFromString(const char* string, ITextObject* text) {
  if (!string || !text) return E_INVALIDARG;
  InterfacePtr<IMutableTextObject> mutableText;
  // The mutable interface takes the narrow string as it is; a text without it has its whole range
  // replaced by the widened string.
  if (SUCCEEDED(mutableText.QueryFrom(text))) return mutableText->SetFromString(string);
  const std::wstring wide = WideFromNarrow(string);
  return text->ReplaceRangeWithChars(0, text->GetLength(), wide.data(), static_cast<long>(wide.size()));
}

HRESULT CopyTextToChars(ITextObject* text, char* buffer, long size) {
  if (!text || !buffer) return E_INVALIDARG;
  // Equal is already too long, because the NUL needs a place: a size of 4 holds three single-byte
  // characters. On failure the buffer is left untouched.
  if (text->GetLength() >= size) return E_FAIL;
  // A character of a double-byte code page takes two bytes: check again.
  const std::string narrow = NarrowText(text);
  if (static_cast<long>(narrow.size()) >= size) return E_FAIL;
  std::memcpy(buffer, narrow.c_str(), narrow.size() + 1);
  return S_OK;
}

HRESULT AssignText(ITextObject* destination, ITextObject* source) {
  if (!destination || !source) return E_INVALIDARG;
  return destination->ReplaceRangeWithText(0, destination->GetLength(), source, 0, source->GetLength());
}

HRESULT TextToShortString(ITextObject* text, ShortString& out) {
  if (!text) return E_INVALIDARG;
  const std::string narrow = NarrowText(text);
  out = ShortString(narrow.c_str(), static_cast<int>(narrow.size()));
  return S_OK;
}

int CompareText(ITextObject* a, ITextObject* b) {
  return CompareElementRuns(TextRun(a), TextRun(b));
}

int CompareTextNoCase(ITextObject* a, ITextObject* b) {
  return CompareElementRunsNoCase(TextRun(a), TextRun(b));
}

// Returns how many matches were replaced. A null replacement reads as empty and so deletes the
// matches; a failed edit ends the loop but keeps the replacements made before it.
long ReplaceAllText(ITextObject* text, ITextObject* search, ITextObject* replacement) {
  if (!text || !search) return 0;
  // Copies: the search or replacement may be the text itself.
  const std::wstring searched = TextChars(search);
  const std::wstring replacing = TextChars(replacement);
  if (searched.empty()) return 0;
  const ElementRun needle{searched.data(), static_cast<long>(searched.size()), sizeof(wchar_t)};
  long count = 0;
  long position = 0;
  // The run is taken again on each pass, as the last edit may have moved or resized the storage.
  while ((position = FindElementRun(TextRun(text), position, needle)) >= 0) {
    if (FAILED(text->ReplaceRangeWithChars(position, needle.count, replacing.data(),
                                           static_cast<long>(replacing.size())))) {
      break;
    }
    ++count;
    // Steps over the inserted text so that it is not searched itself: "a" to "aa" in "aba" gives
    // "aabaa" with a count of 2.
    position += static_cast<long>(replacing.size());
  }
  return count;
}
