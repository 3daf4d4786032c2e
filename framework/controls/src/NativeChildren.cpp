/*
 * Walks a container's children and has those that offer IImageOwner release their resources.
 */
#include "controls/NativeChildren.h"

#include "core/ContainerChildren.h"
#include "interfaces/VisualComponent.h"

void ReleaseChildResources(IComponentContainer* children) {
  ForEachChildAs<IImageOwner>(children, [](IImageOwner* child) { child->ReleaseResources(); });
}
