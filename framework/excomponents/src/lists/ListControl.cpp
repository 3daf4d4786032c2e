/*
 * Frames a list area with an optional scroll bar and joins the two. Configure builds both from
 * child elements, FindParts picks them out, and in mode "on" the bar gets a listener for the area
 * while the area gets the bar, so scrolling then runs between them directly. LayOut puts the bar
 * at the right edge and gives the area the rest. Row and key calls are passed on to the area, and
 * Shutdown undoes the joining before it releases the parts.
 */
#include "excomponents/lists/ListControl.h"

#include <algorithm>
#include <cstring>

#include "controls/common/WeakListener.h"
#include "core/attributes/AttributeValues.h"
#include "core/attributes/ElementNames.h"
#include "core/com/FaceOf.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/ExtendedFaces.h"

void ListControl::Shutdown() {
  if (barListener_.IsSet()) {
    // Needs scrollBar_, so it has to run before the releases below.
    if (const auto source = FaceOf<IEventSource>(scrollBar_.Get()); source.IsSet()) source->RemoveListener(barListener_.Get());
    WeakListener::Detach(barListener_.Get());
    barListener_.Release();
  }
  // Makes the area drop its own reference to the bar, which would otherwise keep the bar alive
  // until the area shuts down.
  if (const auto client = FaceOf<IScrollBarClient>(area_.Get()); client.IsSet()) client->SetScrollBar(nullptr);
  scrollBar_.Release();
  area_.Release();
  areaRows_.Release();
  AreaBase::Shutdown();
}

HRESULT ListControl::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  ShortString mode;
  if (SUCCEEDED(GetAttributeString(element, "scrollbarmode", mode))) {
    // The position in this array becomes mode_ (auto 0, on 1, off 2), so the order has to agree
    // with kOn and kOff.
    constexpr const char* kModes[] = {"auto", "on", "off"};
    const auto* found = std::find_if(std::begin(kModes), std::end(kModes),
                                     [&mode](const char* word) { return std::strcmp(mode.c_str(), word) == 0; });
    if (found != std::end(kModes)) {
      mode_ = static_cast<long>(found - std::begin(kModes));
    } else {
      ReportError("scrollbarmode option not recognized ", mode.c_str());
    }
  }
  HRESULT hr = AreaBase::Configure(element);
  if (FAILED(hr)) return hr;

  InterfacePtr<IUnknown> document;
  GetElementDocument(element, document.Receive());
  for (const NamedChildElement& child : ChildElementsOf(element)) {
    if (_stricmp(child.name.c_str(), "listscrollbar") == 0 && mode_ != kOff) {
      ShortString definition;
      if (SUCCEEDED(GetAttributeString(child.element.Get(), "layoutdefinition", definition)) && document.IsSet()) {
        // A part that cannot be built does not fail Configure; the IsSet checks further down skip
        // the steps that need it.
        BuildLayoutDefinition(site(), document.Get(), definition.c_str(), Children(), nullptr, nullptr);
      }
    } else if (_stricmp(child.name.c_str(), "listarea") == 0) {
      BuildElement(site(), child.element.Get(), Children(), nullptr);
    }
  }
  FindParts();
  if (mode_ == kOn && scrollBar_.IsSet() && area_.IsSet()) {
    // The bar holds its listeners; the area holds the bar.
    barListener_ = WeakListener::For(area_.Get());
    if (const auto source = FaceOf<IEventSource>(scrollBar_.Get()); source.IsSet()) source->AddListener(barListener_.Get());
    if (const auto client = FaceOf<IScrollBarClient>(area_.Get()); client.IsSet()) client->SetScrollBar(scrollBar_.Get());
  }
  LayOut();
  return S_OK;
}

// The markup's "listscrollbar" only names a layout definition; the component built from it is
// looked up here as "scrollbar". If a name occurs twice, the last child wins.
void ListControl::FindParts() {
  for (const auto& child : ChildrenAs<IOstrelComponent>()) {
    std::string name;
    if (!ComponentElementName(child.Get(), &name)) continue;
    if (_stricmp(name.c_str(), "scrollbar") == 0) scrollBar_ = child;
    if (_stricmp(name.c_str(), "listarea") == 0) {
      area_ = child;
      // The row interface of the same object as area_. If the area lacks it, the row methods below
      // return E_NOTIMPL.
      areaRows_ = FaceOf<IGridElement>(child.Get());
    }
  }
}

HRESULT ListControl::LayOut() {
  SIZE size{};
  GetSize(&size);
  const long b = Border();
  long barWidth = 0;
  if (mode_ == kOn && scrollBar_.IsSet()) {
    SIZE bar{};
    scrollBar_->GetSize(&bar);
    barWidth = bar.cx;
    // The bar keeps its own width. At 200 by 100 with a border of 2 and a bar 16 wide, the bar
    // sits at x = 182 with height 96 and the area gets a width of 180. The limits at 0 keep a very
    // small control from passing on negative sizes.
    scrollBar_->SetBounds({size.cx - b - barWidth, b}, {barWidth, std::max(0L, size.cy - 2 * b)});
  }
  if (area_.IsSet()) area_->SetBounds({b, b}, {std::max(0L, size.cx - 2 * b - barWidth), std::max(0L, size.cy - 2 * b)});
  return S_OK;
}

HRESULT ListControl::AddItem(IKSOXmlElement* element, long* index) {
  return areaRows_.IsSet() ? areaRows_->AddItem(element, index) : E_NOTIMPL;
}
HRESULT ListControl::Relayout() { return areaRows_.IsSet() ? areaRows_->Relayout() : E_NOTIMPL; }
HRESULT ListControl::RemoveRow(long row) { return areaRows_.IsSet() ? areaRows_->RemoveRow(row) : E_NOTIMPL; }
HRESULT ListControl::RemoveAllRows() { return areaRows_.IsSet() ? areaRows_->RemoveAllRows() : E_NOTIMPL; }
long ListControl::GetFirstVisibleRow() { return areaRows_.IsSet() ? areaRows_->GetFirstVisibleRow() : E_NOTIMPL; }
HRESULT ListControl::ScrollToRow(long* row) { return areaRows_.IsSet() ? areaRows_->ScrollToRow(row) : E_NOTIMPL; }
long ListControl::GetRowCount() { return areaRows_.IsSet() ? areaRows_->GetRowCount() : E_NOTIMPL; }
HRESULT ListControl::Reserved8(long first, long second) {
  return areaRows_.IsSet() ? areaRows_->Reserved8(first, second) : E_NOTIMPL;
}

// One helper serves the three key methods: the handler is a pointer to an interface method, so the
// call still reaches the area's own override.
HRESULT ListControl::PassKey(HRESULT (STDMETHODCALLTYPE IKeyboardInput::*handler)(const KeyEvent*), const KeyEvent* key) {
  const auto keys = FaceOf<IKeyboardInput>(area_.Get());
  return keys.IsSet() ? (keys.Get()->*handler)(key) : E_NOTIMPL;
}

HRESULT ListControl::OnKeyDown(const KeyEvent* key) { return PassKey(&IKeyboardInput::OnKeyDown, key); }
HRESULT ListControl::OnKeyPress(const KeyEvent* key) { return PassKey(&IKeyboardInput::OnKeyPress, key); }
HRESULT ListControl::OnKeyUp(const KeyEvent* key) { return PassKey(&IKeyboardInput::OnKeyUp, key); }
