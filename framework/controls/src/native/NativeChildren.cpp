/*
 * Passes a release of resources on to the children that are image owners, ignoring their results.
 */
#include "controls/native/NativeChildren.h"

#include "core/containers/ContainerChildren.h"
#include "interfaces/VisualComponentFaces.h"

void ReleaseChildResources(IComponentContainer* children) {
  ForEachChildAs<IImageOwner>(children, [](IImageOwner* child) { child->ReleaseResources(); });
}
