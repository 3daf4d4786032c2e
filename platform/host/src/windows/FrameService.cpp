#include "windows/FrameService.h"

#include "core/attributes/ElementNames.h"

namespace {

bool IsFrameElement(IKSOXmlElement* element) {
  const std::string name = FrameworkLocalName(element);
  return name == "imageframe" || name == "roundedrectframe";
}

}  // namespace

void FrameService::AddDocument(LayoutDocument* document) {
  if (document != nullptr) documents_.emplace_back(document);
}

HRESULT FrameService::GetFrame(const char* name, IUnknown** frame) {
  if (name == nullptr || frame == nullptr) return E_INVALIDARG;
  *frame = nullptr;
  if (builder_ == nullptr) return E_FAIL;
  for (auto document = documents_.rbegin(); document != documents_.rend(); ++document) {
    if ((*document)->Root() == nullptr) continue;
    LayoutElement* definition = FindLayoutDefinition((*document)->Root(), name);
    if (definition == nullptr) continue;
    auto* element = static_cast<IKSOXmlElement*>(definition);
    if (!IsFrameElement(element)) return E_FAIL;
    return builder_->Build(nullptr, element, frame);
  }
  return E_FAIL;
}
