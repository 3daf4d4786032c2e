/*
 * Walks a component tree depth first, testing each child before its own children and returning the
 * first match; the root itself is not tested. FindByRole is the same walk with a test on the
 * "role" attribute. ComponentText accepts null, so the result of a search that found nothing can
 * be passed straight to it.
 */
#include "WindowSearch.h"

#include "core/text/TextFunctions.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/EditTextFace.h"
#include "startup/ActorBase.h"

InterfacePtr<IUnknown> FindComponent(IUnknown* root, const std::function<bool(IUnknown*)>& match) {
  InterfacePtr<IComponentContainer> children;
  if (!root || FAILED(children.QueryFrom(root))) return {};
  for (long i = 0; i < children->GetCount(); ++i) {
    InterfacePtr<IUnknown> child;
    // A child that cannot be fetched is passed over; its siblings are still searched.
    if (FAILED(children->GetAt(i, child.Receive()))) continue;
    if (match(child.Get())) return child;
    if (auto found = FindComponent(child.Get(), match); found.IsSet()) return found;
  }
  return {};
}

InterfacePtr<IUnknown> FindByRole(IUnknown* root, const char* role) {
  return FindComponent(root, [role](IUnknown* component) {
    std::string found;
    return ActorBase::ReadComponentAttribute(component, "role", &found) && found == role;
  });
}

std::string ComponentText(IUnknown* component) {
  InterfacePtr<ITextProperty> text;
  InterfacePtr<ITextObject> value;
  if (!component || FAILED(text.QueryFrom(component)) || FAILED(text->GetText(value.Receive()))) return "<none>";
  return NarrowText(value.Get());
}
