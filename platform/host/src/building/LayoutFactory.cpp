#include "building/LayoutFactory.h"

#include "BrokerObjects.h"
#include "LayoutParser.h"
#include "product/HostReports.h"
#include "core/com/Result.h"
#include "images/ImageCatalog.h"

namespace {

// The root element of a node's document: of a document itself, or of the one
// its element tree hangs from. A tree without its document stands for one by
// its topmost element. Null for objects of others.
LayoutElement* DocumentRootOf(IUnknown* node) {
  if (LayoutDocument* document = AsLayoutDocument(node)) return document->Root();
  LayoutElement* element = AsLayoutElement(node);
  while (element != nullptr) {
    InterfacePtr<IUnknown> owner;
    if (FAILED(element->GetOwner(owner.Receive()))) return element;
    if (LayoutDocument* document = AsLayoutDocument(owner.Get())) return document->Root();
    LayoutElement* parent = AsLayoutElement(owner.Get());
    if (parent == nullptr) return element;
    element = parent;
  }
  return nullptr;
}

// The heading of the report of a layout file that could not be read.
const char* LoadFailureHeading(HRESULT status) {
  switch (status) {
    case KSO_E_CANTOPEN:
      return "Cannot open layout file - ";
    case KSO_E_FILEIO:
      return "Cannot read layout file - ";
    case LAYOUT_E_LIMIT:
      return "Layout file is refused - ";
    case E_FAIL:
      return "Layout file is not well-formed - ";
    default:
      return "Failed to read layout file - ";
  }
}

}  // namespace

HRESULT LayoutFactory::Load(ULONG flags, IKSOBuffer* fileName, ILayoutLoadTarget* target) {
  if (flags != 0 || fileName == nullptr || target == nullptr) return E_INVALIDARG;
  const std::string name = BufferText(fileName);
  InterfacePtr<LayoutDocument> document;
  std::string error;
  const HRESULT status = ParseLayoutFile(name, document, error);
  if (document.IsSet() && observer_) observer_(document.Get());
  if (FAILED(status)) ReportHostError(LoadFailureHeading(status) + name, error);
  if (document.IsSet()) ImageCatalog::Instance().AddLayoutImages(document->Root(), name);
  target->OnLayoutFileLoaded(status, document.IsSet() ? static_cast<ILayoutNode*>(document.Get()) : nullptr);
  return S_OK;
}

HRESULT LayoutFactory::FindLayout(IUnknown* documentOrElement, const char* name, IKSOXmlElement** element) {
  if (documentOrElement == nullptr || name == nullptr || element == nullptr) return E_INVALIDARG;
  *element = nullptr;
  LayoutElement* root = DocumentRootOf(documentOrElement);
  if (root == nullptr) return E_INVALIDARG;
  LayoutElement* definition = FindLayoutDefinition(root, name);
  return definition != nullptr ? HandOut(static_cast<IKSOXmlElement*>(definition), element) : E_FAIL;
}
