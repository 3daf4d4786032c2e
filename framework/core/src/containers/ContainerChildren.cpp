#include "core/containers/ContainerChildren.h"

std::vector<InterfacePtr<IUnknown>> ChildrenOf(IComponentContainer* container) {
  std::vector<InterfacePtr<IUnknown>> children;
  if (!container) return children;
  const long count = container->GetCount();
  children.reserve(count > 0 ? static_cast<size_t>(count) : 0);
  // One walk: a linked collection finds a child by index from its start.
  InterfacePtr<IChildEnumerator> walk;
  if (SUCCEEDED(container->EnumerateFromFirst(walk.Receive())) && walk.IsSet()) {
    for (; walk->HasCurrent(); walk->Next()) {
      InterfacePtr<IUnknown> child;
      if (SUCCEEDED(walk->GetCurrent(child.Receive())) && child.IsSet()) children.push_back(std::move(child));
    }
    return children;
  }
  // A container that offers no walk is read by index.
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    if (SUCCEEDED(container->GetAt(i, child.Receive())) && child.IsSet()) children.push_back(std::move(child));
  }
  return children;
}

bool RemoveChild(IComponentContainer* container, IUnknown* child) {
  InterfacePtr<IChildEnumerator> position;
  return container && SUCCEEDED(container->Find(child, position.Receive())) && position.IsSet() &&
         SUCCEEDED(container->RemoveAt(position.Get()));
}
