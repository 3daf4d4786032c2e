/*
 * Shows a scrolling list of text rows, each a child component built from an item element, with a
 * child scroll bar at the right. Configure reads the attributes, builds the bar and then loads the
 * items into rows_, which pairs each element with its component and selected flag. The bar's value
 * is the scroll position: keys and the wheel move the bar, and FollowScrollBar turns its value
 * into topIndex_ and places the rows again. LayOut has to run when the number of rows changes,
 * because it sets the bar's range and visibility, on which the row width depends.
 */
#include "controls/lists/ListBox.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "controls/common/FocusMarker.h"
#include "controls/native/NativeControl.h"
#include "controls/common/WeakListener.h"
#include "controls/lists/ListWindowItems.h"
#include "core/attributes/AttributeValues.h"
#include "core/containers/ContainerChildren.h"
#include "core/components/EventFunctors.h"
#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "core/text/TextRef.h"
#include "core/attributes/XmlElementBuilding.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Plugin.h"
#include "interfaces/RangeControl.h"
#include "interfaces/StaticControls.h"

namespace {

constexpr long kScrollBarWidth = 15;

std::string FrameworkTag(const char* local) { return std::string(kOstrelNamespace) + ":" + local; }

bool InitiallySelected(IKSOXmlElement* element) {
  BOOL selected = FALSE;
  return element && SUCCEEDED(element->GetAttributeBool("initialselectedstate", &selected)) && selected;
}

// The result is unset when the part is null or lacks the interface, so callers test IsSet()
// instead of a result code.
template <class Interface>
InterfacePtr<Interface> FaceOfPart(IUnknown* part) {
  InterfacePtr<Interface> face;
  if (part) face.QueryFrom(part);
  return face;
}

}  // namespace

ListBox::ListBox() : children_(Identity()) {}

HRESULT ListBox::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  // The container interface belongs to the children_ member, not to a base class, so it is
  // answered here before the general lookup.
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(static_cast<IComponentContainer*>(&children_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

// --- configuration ----------------------------------------------------------

HRESULT ListBox::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  AttributeReader reader = GetAttributeReader(element);
  BOOL focusable = TRUE;
  reader.ReadBool("focusable", &focusable, false);
  SetFocusable(focusable != FALSE);

  ShortString word;
  if (SUCCEEDED(GetAttributeString(element, "selecttype", word))) {
    if (SameWord(word.c_str(), "singleline")) {
      selectType_ |= kSelectable;
    } else if (SameWord(word.c_str(), "multiline")) {
      selectType_ |= kMultiple;
    } else {
      ReportError("selecttype option not recognized ", word.c_str());
    }
  }
  backgroundImage_ = UseImageAttribute(element, "background", -1, kRegisterImage);
  // -1 stands for no background image, and Draw tests for the same value.
  if (backgroundImage_ != -1) backgroundSize_ = GetImageSize(backgroundImage_);
  reader.ReadInt("border", &border_, false);
  reader.ReadColor("selectcolor", &selectColor_, false);
  reader.ReadColor("fontselectcolor", &fontSelectColor_, false);
  if (SUCCEEDED(GetAttributeString(element, "scrollbarvisible", word))) {
    if (SameWord(word.c_str(), "never")) {
      scrollBarVisible_ = kScrollBarNever;
    } else if (SameWord(word.c_str(), "always")) {
      scrollBarVisible_ = kScrollBarAlways;
    } else if (SameWord(word.c_str(), "auto")) {
      scrollBarVisible_ = kScrollBarAuto;
    } else {
      ReportError("scrollbarvisible option not recognized", word.c_str());
    }
  }
  ReadEnabledTooltips(element);
  HRESULT hr = TooltipComponent::Configure(element);
  if (FAILED(hr)) return hr;

  // The height of one line in the list's own font becomes the row height. If it can't be measured,
  // or comes out as zero, rowHeight_ keeps the value it had.
  InterfacePtr<ITextRenderer> renderer;
  SIZE extent{0, 0};
  if (SUCCEEDED(CreateSiteObject(site(), CLSID_DrawingService, renderer.Receive())) &&
      SUCCEEDED(renderer->Measure(TextRef(" 1").Get(), FontFace().c_str(), FontStyle(), FontSize(), &extent)) &&
      extent.cy > 0) {
    rowHeight_ = extent.cy;
  }
  // The bar has to exist before the items are loaded: LayOut returns at once without it, and the
  // rows would never be placed.
  if (FAILED(hr = BuildScrollBar(element))) return hr;
  LayOut();
  AttachElement(element);
  LoadItems();
  return S_OK;
}

// Describes the bar in a new element and lets the component builder make it as a child of the
// list. The position and size given here are only a start, since LayOut sets the real bounds. A
// failure to create or build the bar makes Configure fail.
HRESULT ListBox::BuildScrollBar(IKSOXmlElement* element) {
  InterfacePtr<IKSOXmlElement> bar;
  HRESULT hr = CreateXmlElement(site(), FrameworkTag("scrollbar").c_str(), bar.Receive());
  if (FAILED(hr)) return hr;
  SIZE size{};
  GetSize(&size);
  CopyAttribute(element, "hittest", bar.Get(), "hittest");
  SetAttributeString(site(), bar.Get(), "top", "0");
  SetAttributeString(site(), bar.Get(), "left", "0");
  SetAttributeString(site(), bar.Get(), "width", std::to_string(kScrollBarWidth).c_str());
  SetAttributeString(site(), bar.Get(), "height", std::to_string(size.cy).c_str());
  for (const char* name : {"sbincenabledimg", "sbincdepressedimg", "sbincdisabledimg", "sbdecenabledimg",
                           "sbdecdepressedimg", "sbdecdisabledimg", "thumbenabledimg", "thumbdisabledimg",
                           "trackenabledimg", "trackdisabledimg", "trackclickedimg"}) {
    CopyAttribute(element, name, bar.Get(), name);
  }
  SetAttributeString(site(), bar.Get(), "orientation", "vertical");
  SetAttributeString(site(), bar.Get(), "sbposition", "split");

  InterfacePtr<IComponentBuilder> builder;
  if (FAILED(hr = CreateSiteObject(site(), CLSID_ComponentBuilder, builder.Receive()))) return hr;
  InterfacePtr<IUnknown> built;
  if (FAILED(hr = builder->Build(&children_, bar.Get(), built.Receive()))) return hr;
  // scrollBar_ is stored only after its value interface was obtained. LayOut relies on this: it
  // tests the bar and then uses scrollValue_ without a test of its own.
  if (FAILED(hr = scrollValue_.QueryFrom(built.Get()))) return hr;
  scrollBar_ = std::move(built);
  scrollListener_ = WeakListener::For(Identity());
  if (auto source = FaceOfPart<IEventSource>(scrollBar_.Get()); source.IsSet()) {
    source->AddListener(scrollListener_.Get());
  }
  scrollValue_->SetRange(0, 0);
  scrollValue_->SetValue(0);
  return S_OK;
}

HRESULT ListBox::AttachElement(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  model_ = InterfacePtr<IKSOXmlElement>(element);
  return S_OK;
}

HRESULT ListBox::LoadItems() {
  if (!model_.IsSet()) return E_FAIL;
  InterfacePtr<IComponentContainer> children;
  HRESULT hr = children.QueryFrom(model_.Get());
  if (FAILED(hr)) return hr;
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(children.Get())) {
    InterfacePtr<IKSOXmlElement> item;
    // InsertRow is used instead of AddItem so that layout runs once after the loop and not for
    // each item. An item whose row can't be built is skipped, and the rest still load.
    if (SUCCEEDED(item.QueryFrom(child.Get())) && IsListItemElement(item.Get())) InsertRow(item.Get(), -1);
  }
  LayOut();
  return S_OK;
}

void ListBox::ReleaseScrollBar() {
  if (!scrollBar_.IsSet()) return;
  if (auto source = FaceOfPart<IEventSource>(scrollBar_.Get()); source.IsSet()) {
    source->RemoveListener(scrollListener_.Get());
  }
  WeakListener::Detach(scrollListener_.Get());
  scrollListener_.Release();
  scrollValue_.Release();
  scrollBar_.Release();
}

HRESULT ListBox::ReleaseResources() {
  ReleaseScrollBar();
  model_.Release();
  for (const InterfacePtr<IUnknown>& child : ChildrenOf(&children_)) {
    if (auto owner = FaceOfPart<IImageOwner>(child.Get()); owner.IsSet()) owner->ReleaseResources();
  }
  return TooltipComponent::ReleaseResources();
}

// --- layout -----------------------------------------------------------------

long ListBox::VisibleRows() {
  SIZE size{};
  GetSize(&size);
  // Counts whole rows only. A height of 100 with a border of 2 leaves 96, and rows of 15 then give
  // 6.
  const long inside = size.cy - 2 * border_;
  // A list smaller than its border has no room for a row.
  if (inside <= 0 || rowHeight_ <= 0) return 0;
  return inside / rowHeight_;
}

RECT ListBox::RowRect(long index) {
  SIZE size{};
  GetSize(&size);
  SIZE bar{0, 0};
  // The bar takes width from the rows only while it is shown, so LayOut must set scrollBarShown_
  // before it places them.
  if (auto component = FaceOfPart<IOstrelComponent>(scrollBar_.Get()); component.IsSet() && scrollBarShown_) {
    component->GetSize(&bar);
  }
  // Rows are placed relative to the top row, and an empty list's -1 counts as 0. With a border of
  // 2, rows of 15 and top row 3, row 5 starts at 2 + 2 * 15 = 32, while row 1 gets -28, above the
  // list.
  const long top = border_ + (index - std::max(topIndex_, 0L)) * rowHeight_;
  const long width = std::max(size.cx - 2 * border_ - bar.cx, 0L);
  return {border_, top, border_ + width, top + rowHeight_};
}

void ListBox::LayOut() {
  const auto bar = FaceOfPart<IOstrelComponent>(scrollBar_.Get());
  if (!bar.IsSet()) return;
  SIZE size{};
  GetSize(&size);
  SIZE barSize{};
  bar->GetSize(&barSize);
  bar->SetBounds({size.cx - border_ - barSize.cx, border_}, {barSize.cx, std::max(size.cy - 2 * border_, 0L)});
  const long count = GetItemCount();
  const long visible = VisibleRows();
  const bool overflowing = visible < count;
  double minimum = 0;
  double maximum = 0;
  scrollValue_->GetRange(&minimum, &maximum);
  // The range is the number of rows that don't fit. With 20 items and 6 visible it is 0 to 14, and
  // at 14 the list shows rows 14 to 19.
  const double wanted = overflowing ? count - visible : 0;
  if (maximum != wanted) scrollValue_->SetRange(0, wanted);
  bool shown = scrollBarVisible_ == kScrollBarAlways;
  // An automatic bar also stays shown while its value is not zero, even if all rows fit.
  if (scrollBarVisible_ == kScrollBarAuto) shown = overflowing || scrollValue_->GetValue() != 0;
  scrollBarShown_ = shown;
  bar->SetVisible(shown);
  // FollowScrollBar places the rows only when the top row changes. PlaceRows is called as well
  // because the size, the row count or the bar's visibility may have changed under the same top
  // row.
  FollowScrollBar(scrollValue_->GetValue());
  PlaceRows();
}

void ListBox::PlaceRows() {
  // A row the list has only part of the room for shows, cut; without any
  // room none shows.
  SIZE size{};
  GetSize(&size);
  const long inside = size.cy - 2 * border_;
  // Rounded up, unlike VisibleRows: 96 inside with rows of 15 gives (96 + 14) / 15 = 7, the
  // seventh being cut.
  const long shown = inside > 0 && rowHeight_ > 0 ? (inside + rowHeight_ - 1) / rowHeight_ : 0;
  for (long index = 0; index < GetItemCount(); ++index) {
    const auto component = FaceOfPart<IOstrelComponent>(rows_[index].component.Get());
    if (!component.IsSet()) continue;
    const RECT rect = RowRect(index);
    component->SetBounds({rect.left, rect.top}, {rect.right - rect.left, rect.bottom - rect.top});
    component->SetVisible(index >= topIndex_ && index < topIndex_ + shown);
  }
  Invalidate(0);
}

// --- items ------------------------------------------------------------------

HRESULT ListBox::CreateRow(IKSOXmlElement* item, long index, IUnknown** row) {
  if (!row) return E_POINTER;
  *row = nullptr;
  if (!item) return E_INVALIDARG;
  // The row is a statictext component described by a new element, which takes over only the
  // attributes listed below from the item. Its bounds are provisional until PlaceRows runs.
  InterfacePtr<IKSOXmlElement> text;
  HRESULT hr = CreateXmlElement(site(), FrameworkTag("statictext").c_str(), text.Receive());
  if (FAILED(hr)) return hr;
  const RECT rect = RowRect(index);
  SetAttributeString(site(), text.Get(), "top", std::to_string(rect.top).c_str());
  SetAttributeString(site(), text.Get(), "left", std::to_string(rect.left).c_str());
  SetAttributeString(site(), text.Get(), "width", std::to_string(rect.right - rect.left).c_str());
  SetAttributeString(site(), text.Get(), "height", std::to_string(rect.bottom - rect.top).c_str());
  for (const char* name : {"font", "fontsize", "fontstyle", "fontcolor", "bgcolor", "text"}) {
    CopyAttribute(item, name, text.Get(), name);
  }
  InterfacePtr<IComponentBuilder> builder;
  if (FAILED(hr = CreateSiteObject(site(), CLSID_ComponentBuilder, builder.Receive()))) return hr;
  return builder->Build(&children_, text.Get(), row);
}

// The pointer is borrowed from rows_, so it must not outlive the row unless the caller takes a
// reference. It is null for an index out of range.
IUnknown* ListBox::RowComponent(long index) const {
  return index >= 0 && index < GetCountConst() ? rows_[index].component.Get() : nullptr;
}

HRESULT ListBox::InsertItem(IKSOXmlElement* item, long index) {
  return AddItem(item, index);
}

HRESULT ListBox::AddItem(IKSOXmlElement* item, long index) {
  const HRESULT hr = InsertRow(item, index);
  if (SUCCEEDED(hr)) LayOut();
  return hr;
}

HRESULT ListBox::InsertRow(IKSOXmlElement* item, long index) {
  if (!item) return E_FAIL;
  // Any index outside the list means append, which is why LoadItems passes -1.
  if (index < 0 || index > GetItemCount()) index = GetItemCount();
  Row row;
  row.element = InterfacePtr<IKSOXmlElement>(item);
  // The component is built before rows_ is touched, so a failure leaves the list as it was.
  const HRESULT hr = CreateRow(item, index, row.component.Receive());
  if (FAILED(hr)) return hr;
  // -1 marks an empty list; the first row makes itself the top row.
  if (topIndex_ == -1) topIndex_ = 0;
  rows_.insert(rows_.begin() + index, std::move(row));
  // Has to follow the insertion, since SelectItem works on rows_[index]. It also notifies
  // listeners, and in a single-select list a later initially selected item replaces an earlier
  // one.
  if (InitiallySelected(item)) SelectItem(index, TRUE);
  return S_OK;
}

HRESULT ListBox::RemoveItem(long index) {
  if (!IsValidIndex(index)) return E_FAIL;
  // The component leaves the container first, because erasing the row drops the pointer needed to
  // find it.
  RemoveChild(&children_, rows_[index].component.Get());
  rows_.erase(rows_.begin() + index);
  if (rows_.empty()) topIndex_ = -1;
  LayOut();
  return S_OK;
}

HRESULT ListBox::RemoveAllItems() {
  for (Row& row : rows_) RemoveChild(&children_, row.component.Get());
  rows_.clear();
  topIndex_ = -1;
  // The value goes back to zero before LayOut, which would otherwise keep an automatic bar shown.
  // There is no bar before it is built or after it is released.
  if (scrollValue_.IsSet()) {
    scrollValue_->SetRange(0, 0);
    scrollValue_->SetValue(0);
  }
  LayOut();
  return S_OK;
}

long ListBox::FindItem(ITextObject* text, long start, BOOL exact, BOOL backward) {
  const long count = GetItemCount();
  if (count == 0) return -1;
  // A start outside the list becomes the end from which the search sets out: with 5 items, -1
  // turns into 4 going backward and 0 going forward. The start row itself is compared, and the
  // search does not wrap round.
  if (start < 0 || start >= count) start = backward ? count - 1 : 0;
  const long step = backward ? -1 : 1;
  for (long index = start; index >= 0 && index < count; index += step) {
    InterfacePtr<ITextObject> itemText;
    if (FAILED(GetItemText(index, itemText.Receive()))) continue;
    const int order = exact ? CompareText(itemText.Get(), text) : CompareTextNoCase(itemText.Get(), text);
    if (order == 0) return index;
  }
  return -1;
}

HRESULT ListBox::GetItemText(long index, ITextObject** text) {
  if (!text) return E_INVALIDARG;
  *text = nullptr;
  if (!IsValidIndex(index)) return E_FAIL;
  // The text lives in the row's component. SetItemText writes it there too and leaves the item's
  // element unchanged.
  const auto property = FaceOfPart<ITextProperty>(rows_[index].component.Get());
  return property.IsSet() ? property->GetText(text) : E_FAIL;
}

long ListBox::GetItemTextLength(long index) {
  // Zero can mean an invalid index or a row without a text property, as well as an empty text.
  if (!IsValidIndex(index)) return 0;
  const auto property = FaceOfPart<ITextProperty>(rows_[index].component.Get());
  return property.IsSet() ? property->GetTextLength() : 0;
}

HRESULT ListBox::SetItemText(ITextObject* text, long index) {
  if (!text || !IsValidIndex(index)) return E_INVALIDARG;
  const auto property = FaceOfPart<ITextProperty>(rows_[index].component.Get());
  return property.IsSet() ? property->SetText(text) : E_FAIL;
}

// --- selection --------------------------------------------------------------

void ListBox::ShowSelection(Row& row) {
  const auto colors = FaceOfPart<ITextColors>(row.component.Get());
  const auto background = FaceOfPart<IImageProperty>(row.component.Get());
  // A selected row is filled with selectColor_, an unselected one with the list's own background
  // colour if it has one. Otherwise the background is cleared, which takes away the fill of an
  // earlier selection.
  const bool filled = row.selected || HasBackgroundColor();
  const COLORREF fill = row.selected ? selectColor_ : BackgroundColor();
  if (colors.IsSet()) {
    colors->SetFontColor(row.selected ? fontSelectColor_ : FontColor());
    // Text on a filled row is drawn on the row's colour.
    if (filled) colors->SetTextBackgroundColor(fill);
  }
  if (background.IsSet()) {
    if (filled) {
      background->SetBackgroundColor(fill);
    } else {
      background->ClearBackgroundColor();
    }
  }
  Invalidate(0);
}

HRESULT ListBox::SetItemSelected(long index, BOOL selected) {
  if (!IsValidIndex(index)) return E_FAIL;
  // Clearing all rows first keeps at most one selected in a single-select list. Listeners are not
  // told here; SelectItem does that.
  if (!IsMultiSelect()) ClearAllSelected();
  Row& row = rows_[index];
  row.selected = selected != FALSE;
  ShowSelection(row);
  return S_OK;
}

HRESULT ListBox::SelectItem(long index, BOOL selected) {
  const HRESULT hr = SetItemSelected(index, selected);
  if (SUCCEEDED(hr)) {
    // Sent after the flags have changed, so a listener that asks for the selection gets the new
    // state.
    SelectionFunctor changed(Identity());
    NotifyListeners(changed);
  }
  return hr;
}

HRESULT ListBox::ClearAllSelected() {
  for (Row& row : rows_) {
    // Rows that are not selected already look right and need no new colours.
    if (!row.selected) continue;
    row.selected = false;
    ShowSelection(row);
  }
  return S_OK;
}

HRESULT ListBox::ClearSelection() {
  const HRESULT hr = ClearAllSelected();
  if (SUCCEEDED(hr)) {
    SelectionFunctor changed(Identity());
    NotifyListeners(changed);
  }
  return hr;
}

BOOL ListBox::IsItemSelected(long index) {
  return IsValidIndex(index) && rows_[index].selected;
}

long ListBox::GetSelectedCount() {
  return static_cast<long>(std::count_if(rows_.begin(), rows_.end(), [](const Row& row) { return row.selected; }));
}

HRESULT ListBox::GetSelectedItems(long* indices, long* count) {
  if (!indices || !count) return E_FAIL;
  // On entry count is the room in indices, on return the number written. With rows 1, 4 and 6
  // selected and room for 2, the result is 1 and 4 with a count of 2.
  if (*count == 0) return S_OK;
  long written = 0;
  for (long index = 0; index < GetItemCount() && written < *count; ++index) {
    if (rows_[index].selected) indices[written++] = index;
  }
  *count = written;
  return S_OK;
}

// --- scrolling --------------------------------------------------------------

double ListBox::ScrollStep(bool page) {
  const auto steps = FaceOfPart<IRangeControl>(scrollBar_.Get());
  // Without a range interface a page is the number of whole visible rows, but at least one, so
  // that paging still moves a very low list.
  if (!steps.IsSet()) return page ? std::max(VisibleRows(), 1L) : 1.0;
  return page ? steps->GetPageIncrement() : steps->GetIncrement();
}

void ListBox::ScrollTo(double value) {
  if (!scrollValue_.IsSet()) return;
  double minimum = 0;
  double maximum = 0;
  scrollValue_->GetRange(&minimum, &maximum);
  scrollValue_->SetValue(std::clamp(value, minimum, maximum));
  // The value is read back so the rows follow what the bar accepted. If the bar has already
  // reported the change through ValueChanged, this call finds the same top row and does nothing.
  FollowScrollBar(scrollValue_->GetValue());
}

void ListBox::ScrollBy(double lines) {
  if (scrollValue_.IsSet()) ScrollTo(scrollValue_->GetValue() + lines);
}

void ListBox::FollowScrollBar(double value) {
  if (rows_.empty()) return;
  // Rounds to the nearest row: 2.4 gives 2 and 2.6 gives 3. The empty list is turned away first
  // because the upper limit would be -1, below the lower one, which std::clamp does not allow.
  const long top = std::clamp(static_cast<long>(value + 0.5), 0L, GetItemCount() - 1);
  if (top == topIndex_) return;
  topIndex_ = top;
  PlaceRows();
}

HRESULT ListBox::SetTopIndex(long index) {
  if (index == topIndex_) return S_OK;
  // The bar's range limits the index. With a maximum of 14, asking for row 19 ends with row 14 on
  // top and row 19 still in view.
  ScrollTo(index);
  return S_OK;
}

HRESULT ListBox::ValueChanged(IValueControl*, double value) {
  FollowScrollBar(value);
  return S_OK;
}

HRESULT ListBox::ThumbDragEnded(IValueControl*) {
  // During a drag ValueChanged only moves the rows. The full layout at the end also decides again
  // whether an automatic bar is shown.
  LayOut();
  return S_OK;
}

// --- input and painting -----------------------------------------------------

HRESULT ListBox::HitTest(POINT point) {
  return ContainsPoint(point) ? S_OK : S_FALSE;
}

HRESULT ListBox::OnButtonDown(const MouseEvent* event) {
  if (!event) return E_INVALIDARG;
  const long visible = VisibleRows();
  // Only rows that fit whole are tested.
  for (long index = std::max(topIndex_, 0L); index < GetItemCount() && index < topIndex_ + visible; ++index) {
    const RECT rect = RowRect(index);
    const POINT point{event->x, event->y};
    if (!PtInRect(&rect, point)) continue;
    // A click toggles a row in a multi-select list. In a single-select list, a click on the
    // selected row changes nothing and sends no notice.
    if (IsMultiSelect()) return SelectItem(index, !rows_[index].selected);
    return rows_[index].selected ? S_OK : SelectItem(index, TRUE);
  }
  return E_FAIL;
}

HRESULT ListBox::OnMouseWheel(const MouseWheelEvent* event) {
  if (!event) return E_INVALIDARG;
  // One wheel notch is 120. A delta of -240 scrolls two steps down, and a delta of 60 divides to
  // zero and scrolls nothing.
  const long lines = std::labs(event->delta / 120);
  ScrollBy((event->delta > 0 ? -1.0 : 1.0) * ScrollStep(false) * lines);
  return S_OK;
}

void ListBox::MoveSelectionTo(long index) {
  // Arrow keys rely on this check: moving down from the last row gives an index past the end and
  // is ignored.
  if (!IsValidIndex(index)) return;
  SelectItem(index, TRUE);
  const long visible = VisibleRows();
  if (index < topIndex_) {
    SetTopIndex(index);
  } else if (index >= topIndex_ + visible) {
    // Scrolls just far enough to make the row the last whole one. With 6 visible rows and top row
    // 0, row 6 gives 6 - 6 + 1 = 1 as the new top.
    SetTopIndex(index - visible + 1);
  }
}

HRESULT ListBox::OnKeyPress(const KeyEvent* key) {
  if (!key) return E_INVALIDARG;
  const bool single = !IsMultiSelect();
  long selected = -1;
  // Finds the first selected row, from which the arrow keys move in a single-select list. If none
  // is selected they do nothing there; in a multi-select list they scroll without touching the
  // selection.
  for (long index = 0; index < GetItemCount() && selected == -1; ++index) {
    if (rows_[index].selected) selected = index;
  }
  switch (key->code) {
    case kKeyLeft:
    case kKeyUp:
      if (!single) {
        ScrollBy(-ScrollStep(false));
      } else if (selected > 0) {
        MoveSelectionTo(selected - 1);
      }
      break;
    case kKeyRight:
    case kKeyDown:
      if (!single) {
        ScrollBy(ScrollStep(false));
      } else if (selected != -1) {
        MoveSelectionTo(selected + 1);
      }
      break;
    case kKeyPageUp:
      ScrollBy(-ScrollStep(true));
      break;
    case kKeyPageDown:
      ScrollBy(ScrollStep(true));
      break;
    case kKeyHome:
      SetTopIndex(0);
      if (single) MoveSelectionTo(0);
      break;
    case kKeyEnd:
      SetTopIndex(GetItemCount() - 1);
      if (single) MoveSelectionTo(GetItemCount() - 1);
      break;
    default:
      break;
  }
  return E_FAIL;
}

HRESULT ListBox::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const RECT local = GetLocalRect();
  // A background image covers the whole list and ends the drawing, so neither border nor focus
  // marker is painted with it.
  if (backgroundImage_ != -1) {
    const RECT source{0, 0, backgroundSize_.cx, backgroundSize_.cy};
    surface->DrawImage(backgroundImage_, &source, &local, kDrawImageAlphaStretch);
    return S_OK;
  }
  FillBackground(surface, &local);
  if (border_ > 0) {
    const RECT top{local.left, local.top, local.right, local.top + border_};
    const RECT left{local.left, local.top, local.left + border_, local.bottom};
    const RECT bottom{local.left, local.bottom - border_, local.right, local.bottom};
    const RECT right{local.right - border_, local.top, local.right, local.bottom};
    // Dark top and left edges with light bottom and right ones make the list look sunken. The
    // light edges come last and so win the two corners they share with dark ones.
    surface->FillRectangle(&top, 0x000000);
    surface->FillRectangle(&left, 0x000000);
    surface->FillRectangle(&bottom, 0xFFFFFF);
    surface->FillRectangle(&right, 0xFFFFFF);
  }
  // On the border, which the rows leave free.
  if (VisualComponent::HasFocus()) DrawFocusMarker(surface, local);
  return S_OK;
}
