/*
 * Turns an XML tree into indented text in memory and saves it to a file. The declaration goes
 * first, then the root and its descendants recursively. The first failure clears a flag that stops
 * all further output, and the caller's string or file is touched only after the whole tree has
 * succeeded.
 */
#include <cstdio>
#include <string>

#include "XmlText.h"
#include "foundation/ReplacingFile.h"
#include "foundation/XmlDocument.h"

namespace {

// Writes one tree as text; the first unwritable name or level past the
// loader's bound fails the rest.
class XmlWriter {
 public:
  XmlWriter(std::string& out, bool utf8) : out_(out), asciiOnly_(!utf8) {}

  bool Put(const std::string& bytes) {
    if (ok_) out_ += bytes;
    return ok_;
  }

  void Element(const XmlNode& node) {
    // The root has depth 0, so at most kMaxXmlDepth levels are written. Clearing the flag also
    // ends the recursion, because the child loop tests it.
    if (depth_ >= kMaxXmlDepth) ok_ = false;
    const std::string indent(2 * depth_, ' ');
    const std::string name = Name(node.GetName());
    Put(indent + "<" + name);
    for (size_t i = 0; i < node.GetAttributeCount() && ok_; ++i) {
      const XmlNode attribute = node.GetAttribute(i);
      Put((i == 0 ? std::string(" ") : "\r\n" + std::string(2 * (depth_ + 1), ' ')) + Name(attribute.GetName()) + "=\"" +
          EscapeXml(attribute.GetText(), XmlEscapeContext::kAttributeValue, asciiOnly_) + "\"");
    }
    const std::string text = EscapeXml(node.GetText(), XmlEscapeContext::kText, asciiOnly_);
    if (node.GetChildCount() == 0) {
      // Both forms lack their closing bracket, which the last Put adds.
      Put(text.empty() ? "/" : ">" + text + "</" + name);
    } else {
      Put(">\r\n");
      ++depth_;
      for (size_t i = 0; i < node.GetChildCount() && ok_; ++i) Element(node.GetChild(i));
      --depth_;
      Put(indent + "</" + name);
    }
    Put(">\r\n");
  }

  bool Ok() const { return ok_; }

 private:
  // A name as the file holds it (the UTF-8 form of its bytes); a name it
  // cannot hold fails the write.
  std::string Name(const std::string& name) {
    if (!IsWritableName(name, asciiOnly_)) ok_ = false;
    // Passing false gives UTF-8 bytes instead of numeric references; for US-ASCII, a name with
    // such bytes has already failed above.
    return EscapeXml(name, XmlEscapeContext::kText, false);
  }

  std::string& out_;
  bool asciiOnly_;
  std::size_t depth_ = 0;
  bool ok_ = true;
};

}  // namespace

HRESULT XmlDocument::WriteText(std::string& text, bool utf8) const {
  std::string written;
  XmlWriter writer(written, utf8);
  writer.Put(utf8 ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                  : "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>\r\n");
  writer.Element(root_);
  if (!writer.Ok()) return E_FAIL;
  text = std::move(written);
  return S_OK;
}

HRESULT XmlDocument::WriteFile(const char* path, bool utf8) const {
  std::string text;
  if (!path || FAILED(WriteText(text, utf8))) return E_FAIL;
  // Binary mode keeps the CR LF pairs as built; text mode on Windows would add another CR before
  // each LF.
  return WriteReplacingFile(path, "wb", [&](std::FILE* file) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
  });
}
