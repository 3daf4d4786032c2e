/*
 * Builds and runs one column of a grid: a header, an optional drag handle and the sub-columns
 * below them. Configure reads the column's own element and then the parent grid's header and row
 * settings, builds the header parts, creates the sub-columns and ends with LayOut, which places
 * them and records the divider strips that Draw fills. Row and selection changes fan out to the
 * sub-columns through ForEachSubColumn, while questions about rows and selection are answered by
 * the last sub-column. DragStarted has to come before DragMoved, because the second works from the
 * width saved by the first.
 */
#include "excomponents/grid/GridColumn.h"

#include <algorithm>
#include <cstring>

#include "core/attributes/AttributeValues.h"
#include "core/attributes/XmlElementBuilding.h"
#include "core/com/FaceOf.h"
#include "core/components/EventFunctors.h"
#include "controls/common/WeakListener.h"
#include "core/components/SiteLookups.h"
#include "excomponents/elements/ElementHelpers.h"
#include "excomponents/grid/GridEventFaces.h"
#include "excomponents/grid/GridLookup.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/Plugin.h"

namespace {

// The order matters: ReadGridItems fills images_ in this order and BuildHeader pairs images_[i]
// with the name at the same index.
const char* const kHeaderImages[] = {"enabledonimg",  "depressedonimg",  "disabledonimg",  "mouseoveronimg", "enabledoffimg",
                                     "depressedoffimg", "disabledoffimg", "mouseoveroffimg", "focusimg"};

std::string FrameworkTag(const char* local) { return std::string(kOstrelNamespace) + ":" + local; }

// A missing or unreadable attribute gives an empty string, which BuildHeader later treats as "not
// set".
std::string TextOf(IKSOXmlElement* element, const char* name) {
  ShortString text;
  return SUCCEEDED(GetAttributeString(element, name, text)) ? std::string(text.c_str()) : std::string();
}

}  // namespace

// The listener is removed from the header and the handle while both pointers are still held, then
// detached and released. Releasing the children first would leave nothing to call RemoveListener
// on.
void GridColumn::Shutdown() {
  if (listener_.IsSet()) {
    for (const InterfacePtr<IUnknown>* child : {&header_, &handle_}) {
      if (const auto source = FaceOf<IEventSource>(child->Get()); source.IsSet()) source->RemoveListener(listener_.Get());
    }
    WeakListener::Detach(listener_.Get());
    listener_.Release();
  }
  header_.Release();
  handle_.Release();
  AreaBase::Shutdown();
}

// Fails when the column is not inside a grid or its element has no children, so a configured
// column had at least one child element. The saved widths and dividers must be complete before
// LayOut runs at the end.
HRESULT GridColumn::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  HRESULT hr = AreaBase::Configure(element);
  if (FAILED(hr)) return hr;
  AttributeReader reader = GetAttributeReader(element);
  reader.ReadBool("allowsorting", &allowSorting_, false);
  headerLabel_ = TextOf(element, "headerlabel");
  SIZE minimum{};
  SIZE maximum{};
  GetMinSize(&minimum);
  GetMaxSize(&maximum);
  // Only a column whose width limits leave some room gets a drag handle; equal limits such as 80
  // and 80 mean a fixed column.
  const bool resizable = minimum.cx < maximum.cx;

  InterfacePtr<IGrid> grid;
  InterfacePtr<IKSOXmlElement> gridElement;
  if (FAILED(FindParentGrid(Identity(), grid.Receive())) || FAILED(GetComponentElement(grid.Get(), gridElement.Receive()))) {
    return E_FAIL;
  }
  ReadGridItems(gridElement.Get(), resizable);

  InterfacePtr<IComponentContainer> children;
  if (FAILED(children.QueryFrom(element)) || children->GetCount() == 0) return E_FAIL;
  const long count = children->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IKSOXmlElement> childElement;
    // -1 marks a column without a width of its own, which LayOut gives a share of the free space.
    // An entry is stored even if the child cannot be read, so that the indexes stay in step with
    // the child elements.
    long width = -1;
    long divider = 0;
    if (SUCCEEDED(children->GetAt(i, child.Receive())) && SUCCEEDED(childElement.QueryFrom(child.Get()))) {
      childElement->GetAttributeInt("width", &width);
      childElement->GetAttributeInt("divider", &divider);
    }
    widths_.push_back(width);
    dividers_.push_back(divider);
  }
  if (FAILED(hr = BuildHeader())) return hr;
  if (FAILED(hr = CreateChildren(element, 0))) return hr;
  LayOut();
  return S_OK;
}

// Settings shared by the grid's columns are kept on the grid's element, so each column copies them
// from there. Without a "gridheader" child the header members keep the values they had.
void GridColumn::ReadGridItems(IKSOXmlElement* gridElement, bool resizable) {
  AttributeReader gridReader = GetAttributeReader(gridElement);
  gridReader.ReadColor("dividercolor", &dividerColour_, false);
  InterfacePtr<IKSOXmlElement> header;
  if (SUCCEEDED(FindChildElement(gridElement, "gridheader", false, header.Receive()))) {
    AttributeReader reader = GetAttributeReader(header.Get());
    reader.ReadInt("height", &headerHeight_, false);
    reader.ReadBool("visible", &headerVisible_, false);
    reader.ReadBool("enabled", &headerEnabled_, false);
    reader.ReadInt("fontsize", &headerFontSize_, false);
    reader.ReadInt("divider", &headerDivider_, false);
    reader.ReadBool("raised", &raised_, false);
    // An absent image still adds an empty entry, which keeps the list aligned with kHeaderImages.
    for (const char* name : kHeaderImages) images_.push_back(TextOf(header.Get(), name));
    font_ = TextOf(header.Get(), "font");
    fontColour_ = TextOf(header.Get(), "fontcolor");
    fontStyle_ = TextOf(header.Get(), "fontstyle");
    sortImage_ = TextOf(header.Get(), "sortimg");
    if (resizable) {
      InterfacePtr<IKSOXmlElement> handle;
      // "griddraghandle" is preferred and "draghandle" is the fallback. Either one is used only if
      // its role is "column_resize", compared without regard to case.
      if (FAILED(FindChildElement(header.Get(), "griddraghandle", false, handle.Receive()))) {
        FindChildElement(header.Get(), "draghandle", false, handle.Receive());
      }
      if (handle.IsSet() && _stricmp(TextOf(handle.Get(), "role").c_str(), "column_resize") == 0) {
        BuildResizeHandle(handle.Get());
      }
    }
  }
  InterfacePtr<IKSOXmlElement> row;
  if (SUCCEEDED(FindChildElement(gridElement, "gridrow", false, row.Receive()))) row->GetAttributeInt("height", &rowHeight_);
}

// Makes an element in memory, fills it with the settings gathered by ReadGridItems and has the
// component builder turn it into a child. A header height of zero or less succeeds without a
// header, so header_ can stay unset and later code has to test it.
HRESULT GridColumn::BuildHeader() {
  if (headerHeight_ <= 0) return S_OK;
  // The raised setting wins over sorting: a raised header is a gridheaderbutton even when sorting
  // is off, and learns about sorting through "enablesort" below.
  const char* kind = raised_ ? "gridheaderbutton" : allowSorting_ ? "togglebutton" : "statictext";
  InterfacePtr<IKSOXmlElement> element;
  HRESULT hr = CreateXmlElement(site(), FrameworkTag(kind).c_str(), element.Receive());
  if (FAILED(hr)) return hr;
  SIZE size{};
  GetSize(&size);
  element->SetAttributeInt("left", 0);
  element->SetAttributeInt("top", 0);
  // This is the full column width; LayOut later narrows the header by the width of the drag
  // handle.
  element->SetAttributeInt("width", size.cx);
  element->SetAttributeInt("height", headerHeight_);
  element->SetAttributeBool("visible", headerVisible_);
  element->SetAttributeBool("enabled", headerEnabled_);
  element->SetAttributeInt("fontsize", headerFontSize_);
  const auto setText = [&](const char* name, const std::string& value) {
    // Empty values are left off the element instead of being written as empty attributes.
    if (!value.empty()) SetAttributeString(site(), element.Get(), name, value.c_str());
  };
  setText("text", headerLabel_);
  setText("font", font_);
  setText("fontstyle", fontStyle_);
  setText("fontcolor", fontColour_);
  if (raised_) {
    element->SetAttributeBool("focusable", FALSE);
    element->SetAttributeBool("enablesort", allowSorting_);
    setText("sortimg", sortImage_);
  } else if (allowSorting_) {
    for (size_t i = 0; i < images_.size(); ++i) setText(kHeaderImages[i], images_[i]);
  } else {
    setText("align", "center");
    setText("valign", "middle");
  }
  InterfacePtr<IComponentBuilder> builder;
  if (FAILED(hr = CreateSiteObject(site(), CLSID_ComponentBuilder, builder.Receive()))) return hr;
  if (FAILED(hr = builder->Build(Children(), element.Get(), header_.Receive()))) return hr;
  ListenTo(header_.Get());
  return S_OK;
}

HRESULT GridColumn::BuildResizeHandle(IKSOXmlElement* handleElement) {
  InterfacePtr<IComponentBuilder> builder;
  HRESULT hr = CreateSiteObject(site(), CLSID_ComponentBuilder, builder.Receive());
  if (FAILED(hr)) return hr;
  if (FAILED(hr = builder->Build(Children(), handleElement, handle_.Receive()))) return hr;
  ListenTo(handle_.Get());
  return S_OK;
}

// The header and the handle share one listener, created on first use, which lets Shutdown unhook
// both with the same pointer.
void GridColumn::ListenTo(IUnknown* child) {
  if (!listener_.IsSet()) listener_ = WeakListener::For(Identity());
  if (const auto source = FaceOf<IEventSource>(child); source.IsSet()) source->AddListener(listener_.Get());
}

// Both sides are converted to IUnknown before they are compared, since COM guarantees a stable
// pointer for an object's identity only through that interface.
bool GridColumn::IsHeaderPart(IUnknown* child) const {
  const auto identity = FaceOf<IUnknown>(child);
  return (header_.IsSet() && identity.Get() == FaceOf<IUnknown>(header_.Get()).Get()) ||
         (handle_.IsSet() && identity.Get() == FaceOf<IUnknown>(handle_.Get()).Get());
}

// The header and the handle live in the same container as the sub-columns, so they are filtered
// out here. The order of the children is kept, which LayOut relies on to match widths_ and
// dividers_ by index.
std::vector<InterfacePtr<ISubGridColumn>> GridColumn::SubColumns() {
  std::vector<InterfacePtr<ISubGridColumn>> found;
  for (const auto& sub : ChildrenAs<ISubGridColumn>()) {
    if (!IsHeaderPart(sub.Get())) found.push_back(sub);
  }
  return found;
}

long GridColumn::GetSubColumnCount() {
  return std::max(0L, Children()->GetCount() - (header_.IsSet() ? 1 : 0) - (handle_.IsSet() ? 1 : 0));
}

HRESULT GridColumn::GetSubColumn(long index, ISubGridColumn** subcolumn) {
  if (index < 0 || index >= GetSubColumnCount() || !subcolumn) return E_INVALIDARG;
  const auto subs = SubColumns();
  // The count is taken from the container and the list from an interface query, so an index can
  // pass the first check and still have no entry here.
  if (index >= static_cast<long>(subs.size())) return E_FAIL;
  return subs[index].CopyTo(subcolumn);
}

// Gives the position among the parent's children, or -1 if the parent is not a grid or does not
// hold this column.
long GridColumn::GetColumnIndex() {
  InterfacePtr<IComponentContainer> parent;
  if (FAILED(GetParent(parent.Receive())) || !parent.IsSet() || !FaceOf<IGrid>(parent.Get()).IsSet()) return -1;
  const auto self = FaceOf<IUnknown>(Identity());
  const long count = parent->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    if (SUCCEEDED(parent->GetAt(i, child.Receive())) && FaceOf<IUnknown>(child.Get()).Get() == self.Get()) return i;
  }
  return -1;
}

// Places the header at the top left, the handle at the header's lower right corner and the
// sub-columns side by side below. With a column 100 wide and a handle 4 wide, the header gets 96
// and the handle starts at x = 96.
HRESULT GridColumn::LayOut() {
  SIZE size{};
  GetSize(&size);
  const long wc = size.cx;
  const long hh = headerHeight_;
  SIZE handleSize{};
  const auto handle = FaceOf<IOstrelComponent>(handle_.Get());
  if (handle.IsSet()) handle->GetSize(&handleSize);
  if (const auto header = FaceOf<IOstrelComponent>(header_.Get()); header.IsSet()) {
    header->SetBounds({0, 0}, {std::max(0L, wc - handleSize.cx), std::max(0L, hh)});
  }
  if (handle.IsSet()) handle->SetPosition({wc - handleSize.cx, hh - handleSize.cy});

  std::vector<InterfacePtr<IOstrelComponent>> subs;
  for (const auto& sub : SubColumns()) {
    if (const auto placed = FaceOf<IOstrelComponent>(sub.Get()); placed.IsSet()) subs.push_back(placed);
  }
  const long n = static_cast<long>(subs.size());
  long fixed = 0;
  long k = 0;
  // Adds up the fixed widths and counts them in k, so that the remaining width can be split among
  // the n - k others.
  for (long i = 0; i < n && i < static_cast<long>(widths_.size()); ++i) {
    if (widths_[i] != -1) {
      fixed += widths_[i];
      ++k;
    }
  }
  strips_.clear();
  long total = 0;
  const long height = std::max(0L, size.cy - hh);
  for (long i = 0; i < n; ++i) {
    const long w = i < static_cast<long>(widths_.size()) ? widths_[i] : -1;
    const long d = i < static_cast<long>(dividers_.size()) ? dividers_[i] : 0;
    const long left = d + total;
    const long rest = wc - d - total;
    long width = w;
    // The last column takes whatever is left if it has no width of its own, which also absorbs the
    // remainder of the division below.
    if (i + 1 == n) {
      if (w == -1) width = rest;
    } else if (k < n && rest != 0 && w == -1) {
      // For a width of 200, widths 50, -1, -1 and dividers 0, 2, 2, the middle column gets (200 -
      // 4 - 50) / 2 = 73 and the last one 200 - 2 - 125 = 73. The divisor is at least 1, because a
      // column with -1 is not counted in k.
      width = (wc - d * (n - 1) - fixed) / (n - k);
    }
    width = std::max(0L, width);
    subs[i]->SetBounds({left, hh}, {width, height});
    // The strip covers the gap to the left of the sub-column; a divider of 0 gives an empty strip,
    // which Draw skips.
    strips_.push_back({left - d, hh, left, hh + height});
    total += width + d;
  }
  return S_OK;
}

HRESULT GridColumn::Draw(IDrawingSurface* surface, const RECT* rect) {
  const HRESULT hr = AreaBase::Draw(surface, rect);
  if (FAILED(hr)) return hr;
  for (const RECT& strip : strips_) {
    if (strip.right > strip.left) surface->FillRectangle(&strip, dividerColour_);
  }
  return S_OK;
}

// Saves the width at the start of the drag as the base for DragMoved.
HRESULT GridColumn::DragStarted(IUnknown*, const MouseEvent*) {
  SIZE size{};
  GetSize(&size);
  pressWidth_ = size.cx;
  return S_OK;
}

HRESULT GridColumn::DragMoved(IUnknown*, const MouseEvent*, const POINT* offset) {
  if (!offset) return E_INVALIDARG;
  // The offset is added to the saved width and not to the current one, so repeated moves do not
  // pile up: 120 at the press and an offset of 30 give 150 however many moves came before.
  const long width = std::max(kMinimumDragWidth, pressWidth_ + offset->x);
  InterfacePtr<IComponentContainer> parent;
  if (FAILED(GetParent(parent.Receive())) || !parent.IsSet()) return E_FAIL;
  // The parent applies the width, since changing one column also affects the layout of its
  // neighbours.
  const auto sizer = FaceOf<IGridColumnSizer>(parent.Get());
  return sizer.IsSet() ? sizer->SizeColumn(Identity(), width) : E_FAIL;
}

// Stops at the first sub-column that lacks the interface or fails, and returns that failure;
// sub-columns already called keep their change. With no sub-columns it succeeds.
template <class Interface, class Call>
HRESULT GridColumn::ForEachSubColumn(Call call) {
  for (const auto& sub : SubColumns()) {
    const auto face = FaceOf<Interface>(sub.Get());
    if (!face.IsSet()) return E_FAIL;
    const HRESULT hr = call(face.Get());
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT GridColumn::RemoveRow(long row) {
  if (row == -1) return E_INVALIDARG;
  return ForEachSubColumn<IGridElement>([&](IGridElement* sub) { return sub->RemoveRow(row); });
}

HRESULT GridColumn::RemoveAllRows() {
  return ForEachSubColumn<IGridElement>([](IGridElement* sub) { return sub->RemoveAllRows(); });
}

// The row is both input and output. It is reset before each call so that a value written back by
// one sub-column is not passed on to the next, and the caller sees the result of the last one
// called.
HRESULT GridColumn::ScrollToRow(long* row) {
  if (!row) return E_INVALIDARG;
  const long wanted = *row;
  return ForEachSubColumn<IGridElement>([&](IGridElement* sub) {
    *row = wanted;
    return sub->ScrollToRow(row);
  });
}

// Returns -1 when there is no sub-column or the last one is not an IGridElement.
long GridColumn::GetFirstVisibleRow() {
  const auto subs = SubColumns();
  const auto last = subs.empty() ? InterfacePtr<IGridElement>() : FaceOf<IGridElement>(subs.back().Get());
  return last.IsSet() ? last->GetFirstVisibleRow() : -1;
}

long GridColumn::GetRowCount() {
  const auto subs = SubColumns();
  const auto last = subs.empty() ? InterfacePtr<IGridElement>() : FaceOf<IGridElement>(subs.back().Get());
  return last.IsSet() ? last->GetRowCount() : -1;
}

// May be unset, either for an empty column or for a last sub-column without IListControl; the
// callers then answer FALSE, 0 or E_FAIL.
InterfacePtr<IListControl> GridColumn::LastSubColumnList() {
  const auto subs = SubColumns();
  return subs.empty() ? InterfacePtr<IListControl>() : FaceOf<IListControl>(subs.back().Get());
}

BOOL GridColumn::IsSelectable() {
  const auto list = LastSubColumnList();
  return list.IsSet() ? list->IsSelectable() : FALSE;
}

BOOL GridColumn::IsMultiSelect() {
  const auto list = LastSubColumnList();
  return list.IsSet() ? list->IsMultiSelect() : FALSE;
}

BOOL GridColumn::IsItemSelected(long row) {
  const auto list = LastSubColumnList();
  return list.IsSet() ? list->IsItemSelected(row) : FALSE;
}

long GridColumn::GetSelectedCount() {
  const auto list = LastSubColumnList();
  return list.IsSet() ? list->GetSelectedCount() : 0;
}

HRESULT GridColumn::GetSelectedItems(long* rows, long* count) {
  if (!rows || !count) return E_INVALIDARG;
  const auto list = LastSubColumnList();
  return list.IsSet() ? list->GetSelectedItems(rows, count) : E_FAIL;
}

HRESULT GridColumn::SetItemSelected(long row, BOOL on) {
  if (row == -1) return E_INVALIDARG;
  return ForEachSubColumn<IListControl>([&](IListControl* sub) { return sub->SetItemSelected(row, on); });
}

// Unlike SetItemSelected, this tells the column's listeners, once per call and only after all
// sub-columns accepted the change.
HRESULT GridColumn::SelectItem(long row, BOOL on) {
  if (row == -1) return E_INVALIDARG;
  const HRESULT hr = ForEachSubColumn<IListControl>([&](IListControl* sub) { return sub->SelectItem(row, on); });
  if (SUCCEEDED(hr)) {
    SelectionFunctor changed(Identity());
    NotifyListeners(changed);
  }
  return hr;
}

HRESULT GridColumn::ClearSelection() {
  return ForEachSubColumn<IListControl>([](IListControl* sub) { return sub->ClearSelection(); });
}

HRESULT GridColumn::ClearAllSelected() {
  return ForEachSubColumn<IListControl>([](IListControl* sub) { return sub->ClearAllSelected(); });
}
