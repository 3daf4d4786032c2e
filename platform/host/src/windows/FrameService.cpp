#include "windows/FrameService.h"

#include <algorithm>

#include "core/attributes/ElementNames.h"

namespace {

bool IsFrameElement(IKSOXmlElement* element) {
  const std::string name = FrameworkLocalName(element);
  return name == "imageframe" || name == "roundedrectframe";
}

// The references an object has besides the caller's.
template <class Object>
ULONG ReferencesOf(Object* object) {
  object->AddRef();
  return object->Release();
}

// Whether anyone but the service holds the document or one of its elements:
// the document is held by the service alone, its root by the document and
// every other element by its parent.
bool IsHeldElsewhere(LayoutDocument* document) {
  if (ReferencesOf(document) > 1) return true;
  std::vector<LayoutElement*> pending = {document->Root()};
  while (!pending.empty()) {
    LayoutElement* element = pending.back();
    pending.pop_back();
    if (element == nullptr) continue;
    if (ReferencesOf(element) > 1) return true;
    for (LayoutElement* child : element->ChildElements()) pending.push_back(child);
  }
  return false;
}

}  // namespace

void FrameService::AddDocument(LayoutDocument* document) {
  if (document == nullptr) return;
  documents_.erase(std::remove_if(documents_.begin(), documents_.end(),
                                  [](const InterfacePtr<LayoutDocument>& kept) { return !IsHeldElsewhere(kept.Get()); }),
                   documents_.end());
  documents_.emplace_back(document);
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
