#include "LayoutParser.h"

#include <expat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "core/com/Result.h"

namespace {

std::string Utf8ToAnsi(const char* text, int length) {
  if (length == 0) return std::string();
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

class TreeBuilder {
 public:
  TreeBuilder(LayoutDocument* document, XML_Parser parser) : document_(document), parser_(parser) {}

  static void XMLCALL Start(void* data, const XML_Char* tag, const XML_Char** attributes) {
    static_cast<TreeBuilder*>(data)->OnStart(tag, attributes);
  }
  static void XMLCALL End(void* data, const XML_Char*) { static_cast<TreeBuilder*>(data)->open_.pop_back(); }
  static void XMLCALL Characters(void* data, const XML_Char* text, int length) {
    auto* builder = static_cast<TreeBuilder*>(data);
    if (builder->open_.empty()) return;
    const std::string narrow = Utf8ToAnsi(text, length);
    builder->open_.back()->AppendText(narrow.data(), static_cast<int>(narrow.size()));
  }

  HRESULT status() const { return status_; }

 private:
  void OnStart(const XML_Char* tag, const XML_Char** attributes) {
    InterfacePtr<LayoutElement> element;
    const HRESULT hr = MakeObject(element);
    if (FAILED(hr)) {
      status_ = hr;
      open_.push_back(nullptr);
      return;
    }
    element->SetTagName(Utf8ToAnsi(tag).c_str());
    element->SetLine(static_cast<long>(XML_GetCurrentLineNumber(parser_)));
    for (const XML_Char** attribute = attributes; attribute[0] != nullptr; attribute += 2) {
      element->PutAttribute(Utf8ToAnsi(attribute[0]), Utf8ToAnsi(attribute[1]));
    }
    if (open_.empty()) {
      document_->SetRoot(element.Get());
    } else if (LayoutElement* parent = open_.back()) {
      parent->Append(static_cast<IKSOXmlElement*>(element.Get()));
      element->SetOwner(static_cast<IKSOXmlElement*>(parent));
    }
    open_.push_back(element.Get());
  }

  LayoutDocument* document_;
  XML_Parser parser_;
  std::vector<LayoutElement*> open_;  // held by their parents or the document
  HRESULT status_ = S_OK;
};

}  // namespace

HRESULT ParseLayoutText(const std::string& text, InterfacePtr<LayoutDocument>& document, std::string& error) {
  InterfacePtr<LayoutDocument> parsed;
  HRESULT hr = MakeObject(parsed);
  if (FAILED(hr)) return hr;

  XML_Parser parser = XML_ParserCreateNS(nullptr, ':');
  if (parser == nullptr) return E_OUTOFMEMORY;
  TreeBuilder builder(parsed.Get(), parser);
  XML_SetUserData(parser, &builder);
  XML_SetElementHandler(parser, &TreeBuilder::Start, &TreeBuilder::End);
  XML_SetCharacterDataHandler(parser, &TreeBuilder::Characters);
  if (XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_ERROR) {
    error = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " +
            XML_ErrorString(XML_GetErrorCode(parser));
    hr = E_FAIL;
  } else {
    hr = builder.status();
  }
  XML_ParserFree(parser);
  if (SUCCEEDED(hr)) document = std::move(parsed);
  return hr;
}

HRESULT ParseLayoutFile(const std::string& fileName, InterfacePtr<LayoutDocument>& document, std::string& error) {
  std::ifstream file(fileName, std::ios::binary);
  if (!file) {
    error = "cannot open the file";
    return KSO_E_CANTOPEN;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return ParseLayoutText(text.str(), document, error);
}
