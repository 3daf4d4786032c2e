/*
 * Implements a table cell that answers container and layout queries from its member container_ and
 * other queries from the base class. Configure accepts the cell only under a tablerow, reads the
 * layout manager, background and size limits, configures the base class and then the children, and
 * settles the size last. Draw leaves the painting to background_.
 */
#include "core/layouts/TableCell.h"

#include <string>

#include "core/attributes/AttributeValues.h"
#include "core/attributes/ElementNames.h"

TableCell::TableCell() : container_(static_cast<AggregatableObject*>(this)) {}

HRESULT TableCell::InnerQueryInterface(REFIID iid, void** out) {
  if (out) {
    if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(container_.Children(), out);
    if (IsEqualIID(iid, IID_ILayout)) return Answer(static_cast<ILayout*>(&container_), out);
    if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&container_.State()), out);
  }
  return ComponentBase::InnerQueryInterface(iid, out);
}

void TableCell::Shutdown() {
  container_.RemoveAllChildren();
  ComponentBase::Shutdown();
}

HRESULT TableCell::Configure(IKSOXmlElement* element) {
  InterfacePtr<IComponentContainer> parent;
  std::string parentName;
  if (FAILED(GetParent(parent.Receive())) || !ComponentElementName(parent.Get(), &parentName) ||
      parentName != "tablerow") {
    ReportError("tablecell can only be a child of a tablerow", "");
    return E_FAIL;
  }
  if (!element) return E_INVALIDARG;
  container_.ReadLayoutManager(element, ContainerBase::kDynamicLayout);
  background_.Read(*this, element);
  Pair min{}, max{};
  // Only S_OK counts as a given limit; another success code such as S_FALSE leaves the cell
  // without one.
  const bool hasMin = ReadSizeAttribute(element, "minsize", &min) == S_OK;
  const bool hasMax = ReadSizeAttribute(element, "maxsize", &max) == S_OK;

  HRESULT hr = ComponentBase::Configure(element);
  if (SUCCEEDED(hr)) hr = CreateChildren(element, 0);

  // This part runs even when hr holds a failure, which is still returned at the end. The limits go
  // in first so that GetMinSize can feed a configured minimum into the size.
  if (hasMin) ComponentBase::SetMinSize(SIZE{min.x, min.y});
  if (hasMax) ComponentBase::SetMaxSize(SIZE{max.x, max.y});
  SIZE minimum{};
  GetMinSize(&minimum);
  const SIZE size = background_.ConfiguredSize(element, minimum);
  SetSize(size);
  // A limit that was not configured is pinned to the computed size, so a cell with neither
  // attribute gets equal minimum and maximum.
  if (!hasMin) ComponentBase::SetMinSize(size);
  if (!hasMax) ComponentBase::SetMaxSize(size);
  return hr;
}

HRESULT TableCell::Draw(IDrawingSurface* surface, const RECT*) {
  background_.Draw(*this, surface);
  return S_OK;
}
