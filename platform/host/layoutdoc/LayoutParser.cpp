/*
 * Turns XML text into a LayoutDocument by letting expat drive a builder that keeps a stack of the
 * open elements. Each start tag makes an element, attaches it to the top of the stack or to the
 * document, and pushes it; the end tag pops it. Text in memory is fed in one call, a file in
 * pieces under a size limit. A refusal inside a callback is remembered in the builder and returned
 * by Feed once expat stops. Both entry points build into a private document and hand it over only
 * on success.
 */
#include "LayoutParser.h"

#include <expat.h>

#include <vector>

#include "core/com/Result.h"
#include "core/util/SystemErrorText.h"

namespace {

constexpr DWORD kReadPieceBytes = 64 * 1024;

std::string Utf8ToAnsi(const char* text, int length) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
  if (length == 0) return std::string();
  // There is no direct conversion, so the text goes through UTF-16, and each step calls once for
  // the size and once for the characters. Characters the ANSI code page lacks are replaced and
  // cannot be recovered from the tree.
  const int wideLength = MultiByteToWideChar(CP_UTF8, 0, text, length, nullptr, 0);
  std::wstring wide(static_cast<size_t>(wideLength), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, length, wide.data(), wideLength);
  const int narrowLength = WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<size_t>(narrowLength), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), wideLength, narrow.data(), narrowLength, nullptr, nullptr);
  return narrow;
}

std::string Utf8ToAnsi(const char* text) {
  return Utf8ToAnsi(text, static_cast<int>(strlen(text)));
}

// Builds the element tree from expat's callbacks and feeds expat the text,
// whole or in pieces.
class TreeBuilder {
 public:
  // The ':' makes expat report namespaced names as "URI:local", the form LocalName splits. A
  // parser that could not be created is reported by Feed, as a constructor has no result.
  explicit TreeBuilder(LayoutDocument* document) : document_(document), parser_(XML_ParserCreateNS(nullptr, ':')) {
    if (parser_ == nullptr) return;
    // Expat keeps this address for the callbacks, so the builder must stay where it is; copying is
    // disabled below.
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &TreeBuilder::Start, &TreeBuilder::End);
    XML_SetCharacterDataHandler(parser_, &TreeBuilder::Characters);
  }
  ~TreeBuilder() {
    if (parser_ != nullptr) XML_ParserFree(parser_);
  }
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  // One piece of the text; `last` for the final one (which may be empty).
  HRESULT Feed(const char* data, int length, bool last, std::string& error) {
    if (parser_ == nullptr) return E_OUTOFMEMORY;
    if (XML_Parse(parser_, data, length, last ? XML_TRUE : XML_FALSE) != XML_STATUS_ERROR) {
      // Success before the final piece only means no error so far; elements may still be open.
      return last ? status_ : S_OK;
    }
    // After a refusal expat itself only reports an aborted parse, so the builder's own status and
    // reason take precedence over expat's message.
    if (FAILED(status_)) {
      error = refusal_;
      return status_;
    }
    // Expat counts lines from 1 but columns from 0, hence the 1 added to the column only.
    error = "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ", column " +
            std::to_string(XML_GetCurrentColumnNumber(parser_) + 1) + ": " + XML_ErrorString(XML_GetErrorCode(parser_));
    return E_FAIL;
  }

 private:
  static void XMLCALL Start(void* data, const XML_Char* tag, const XML_Char** attributes) {
    static_cast<TreeBuilder*>(data)->OnStart(tag, attributes);
  }
  // Expat may still call back after a refusal (the end of the refused empty
  // element): those calls change nothing.
  static void XMLCALL End(void* data, const XML_Char*) {
    auto* builder = static_cast<TreeBuilder*>(data);
    // A refused element was never pushed, so popping for its end tag would remove its parent
    // instead.
    if (SUCCEEDED(builder->status_)) builder->open_.pop_back();
  }
  static void XMLCALL Characters(void* data, const XML_Char* text, int length) {
    auto* builder = static_cast<TreeBuilder*>(data);
    if (FAILED(builder->status_) || builder->open_.empty()) return;
    const std::string narrow = Utf8ToAnsi(text, length);
    // Expat may deliver one run of text in several calls, so each is appended. Text on both sides
    // of a child element also ends up joined in the parent's text.
    builder->open_.back()->AppendText(narrow.data(), static_cast<int>(narrow.size()));
  }

  // Ends the parse with `status`; expat then reports an aborted parse.
  void Refuse(HRESULT status, std::string reason) {
    status_ = status;
    refusal_ = std::move(reason);
    XML_StopParser(parser_, XML_FALSE);
  }

  void OnStart(const XML_Char* tag, const XML_Char** attributes) {
    if (FAILED(status_)) return;
    // `open_` holds the ancestors of the new element, so an element at level kMaxLayoutDepth is
    // still accepted and the one below it is refused.
    if (open_.size() >= static_cast<size_t>(kMaxLayoutDepth)) {
      Refuse(LAYOUT_E_LIMIT, "line " + std::to_string(XML_GetCurrentLineNumber(parser_)) + ": element \"" +
                                 LocalName(Utf8ToAnsi(tag)) + "\" is nested deeper than " +
                                 std::to_string(kMaxLayoutDepth) + " levels");
      return;
    }
    InterfacePtr<LayoutElement> element;
    const HRESULT hr = MakeObject(element);
    if (FAILED(hr)) {
      Refuse(hr, "out of memory");
      return;
    }
    element->SetTagName(Utf8ToAnsi(tag).c_str());
    element->SetLine(static_cast<long>(XML_GetCurrentLineNumber(parser_)));
    // Expat passes names and values alternately in one array that ends with a null name.
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
      element->PutAttribute(Utf8ToAnsi(attribute[0]), Utf8ToAnsi(attribute[1]));
    }
    // Only the root element starts with nothing open, as XML allows a single root.
    if (open_.empty()) {
      document_->SetRoot(element.Get());
    } else {
      LayoutElement* parent = open_.back();
      // The local reference ends with this function, so the element must be attached before its
      // bare pointer on the stack can be relied on. The parent holds the child, while the child's
      // owner link does not hold the parent.
      parent->Append(static_cast<IKSOXmlElement*>(element.Get()));
      element->SetOwner(static_cast<IKSOXmlElement*>(parent));
    }
    open_.push_back(element.Get());
  }

  LayoutDocument* document_;
  XML_Parser parser_;
  std::vector<LayoutElement*> open_;  // held by their parents or the document
  HRESULT status_ = S_OK;
  std::string refusal_;
};

// A handle closed when it goes.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (IsOpen()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  // CreateFile reports failure as INVALID_HANDLE_VALUE, not as null.
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

// On failure `document` keeps its former value. `error` is filled for XML errors and refusals, but
// not when the document object cannot be made.
HRESULT ParseLayoutText(const std::string& text, InterfacePtr<LayoutDocument>& document, std::string& error) {
  InterfacePtr<LayoutDocument> parsed;
  HRESULT hr = MakeObject(parsed);
  if (FAILED(hr)) return hr;
  {
    // The block ends the builder, and with it the parser, before the document is handed over.
    TreeBuilder builder(parsed.Get());
    hr = builder.Feed(text.data(), static_cast<int>(text.size()), true, error);
  }
  if (SUCCEEDED(hr)) document = std::move(parsed);
  return hr;
}

HRESULT ParseLayoutFile(const std::string& fileName, InterfacePtr<LayoutDocument>& document, std::string& error) {
  // Shared reading and no creation: the file is only looked at.
  FileHandle file(CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.IsOpen()) {
    error = SystemErrorText(GetLastError());
    return KSO_E_CANTOPEN;
  }
  // A device, pipe or console would be read without end (or would wait).
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) {
    error = "not a regular file";
    return KSO_E_CANTOPEN;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.Get(), &size)) {
    error = SystemErrorText(GetLastError());
    return KSO_E_FILEIO;
  }
  const std::string tooLarge = "larger than " + std::to_string(kMaxLayoutFileBytes) + " bytes";
  // An oversized file is turned away before any of it is read.
  if (static_cast<unsigned long long>(size.QuadPart) > kMaxLayoutFileBytes) {
    error = tooLarge;
    return LAYOUT_E_LIMIT;
  }

  InterfacePtr<LayoutDocument> parsed;
  HRESULT hr = MakeObject(parsed);
  if (FAILED(hr)) return hr;
  {
    TreeBuilder builder(parsed.Get());
    std::vector<char> piece(kReadPieceBytes);
    unsigned long long total = 0;
    // At the end of a disk file ReadFile succeeds with 0 bytes, and that pass feeds the empty
    // final piece, which is when expat reports unclosed elements. If the limit allows it, a file
    // of 100000 bytes arrives as 65536, 34464 and 0.
    for (;;) {
      DWORD read = 0;
      if (!ReadFile(file.Get(), piece.data(), kReadPieceBytes, &read, nullptr)) {
        error = SystemErrorText(GetLastError());
        hr = KSO_E_FILEIO;
        break;
      }
      // The file may grow while it is read; the limit holds for what is read.
      total += read;
      // Checked before feeding, so the piece that crosses the limit never reaches the parser.
      if (total > kMaxLayoutFileBytes) {
        error = tooLarge;
        hr = LAYOUT_E_LIMIT;
        break;
      }
      hr = builder.Feed(piece.data(), static_cast<int>(read), read == 0, error);
      if (FAILED(hr) || read == 0) break;
    }
  }
  // A failed read, limit or parse drops the partly built tree with `parsed`.
  if (SUCCEEDED(hr)) document = std::move(parsed);
  return hr;
}
