/*
 * Draws a titled frame around laid-out children and also serves as a radio group. Requests for the
 * group, container, layout and image interfaces are answered from member objects. Configure
 * creates the children before it settles the size limits, which take them into account. Draw
 * measures the label each time and leaves a gap for it in the top border.
 */
#include "controls/panels/GroupBox.h"

#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "core/containers/ContainerSizing.h"
#include "core/text/LabelText.h"

namespace {

// The label starts this far right of the frame's inner edge.
constexpr long kLabelIndent = 5;

}  // namespace

// Members are built in the order the class declares them, not the order written here, and
// container_ is handed group_, so group_ has to be declared first.
GroupBox::GroupBox()
    : group_(static_cast<AggregatableObject*>(this)),
      container_(static_cast<AggregatableObject*>(this), group_),
      background_(*this) {}

HRESULT GroupBox::InnerQueryInterface(REFIID iid, void** out) {
  if (!out) return E_POINTER;
  if (IsEqualIID(iid, IID_IRadioGroup)) return Answer(static_cast<IRadioGroup*>(&group_), out);
  if (IsEqualIID(iid, IID_IComponentContainer)) return Answer(container_.Children(), out);
  if (IsEqualIID(iid, IID_ILayout)) return Answer(static_cast<ILayout*>(&container_), out);
  if (IsEqualIID(iid, IID_ILayoutState)) return Answer(static_cast<ILayoutState*>(&container_.State()), out);
  if (IsEqualIID(iid, IID_IImageProperty)) return Answer(static_cast<IImageProperty*>(&background_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

void GroupBox::Shutdown() {
  group_.DestroyGroup(0);
  container_.RemoveAllChildren();
  ComponentBase::Shutdown();
}

HRESULT GroupBox::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  background_.Read(element, "background");
  const HRESULT hr = ComponentBase::Configure(element);
  if (FAILED(hr)) return hr;

  AttributeReader reader = GetAttributeReader(element);
  reader.ReadInt("border", &border_, false);
  reader.ReadColor("bordercolor", &borderColor_, false);
  InterfacePtr<ITextObject> raw;
  TextRef label;
  // The label is set only when its text parses. The mnemonic found on the way is kept for
  // DrawLabel.
  if (SUCCEEDED(element->GetAttributeText("label", raw.Receive())) && raw.IsSet() &&
      SUCCEEDED(ParseMnemonic(raw.Get(), &label, &mnemonic_))) {
    SetLabel(label.Get());
  }

  container_.ReadLayoutManager(element, ContainerBase::kDynamicLayout);
  CreateChildren(element, 0);

  ApplyWidthHeightAttributes(Identity(), element);
  if (background_.IsSet()) {
    // An axis without an attribute takes the image's size. With a width attribute only and an 80
    // by 60 image, the box keeps its width and becomes 60 high.
    SIZE size{};
    GetSize(&size);
    if (element->HasAttribute("width") != S_OK) size.cx = background_.Size().cx;
    if (element->HasAttribute("height") != S_OK) size.cy = background_.Size().cy;
    VisualComponent::SetSize(size);
  }
  SIZE size{};
  // The size is read again because the image may just have changed it.
  GetSize(&size);
  SIZE minimum{};
  SIZE maximum{};
  ReadScaledLimits(element, size, container_.Children(), &minimum, &maximum);
  ComponentBase::SetMinSize(minimum);
  ComponentBase::SetMaxSize(maximum);
  return hr;
}

SIZE GroupBox::LabelSize() {
  ITextObject* text = labelText().Text();
  // No text, no renderer and a failed measurement all give an empty size, which Draw takes as no
  // label: the top border is then unbroken and lies at 0.
  if (!text || text->GetLength() == 0) return {0, 0};
  InterfacePtr<ITextRenderer> renderer;
  SIZE extent{0, 0};
  if (FAILED(CreateSiteObject(site(), CLSID_DrawingService, renderer.Receive())) || !renderer.IsSet() ||
      FAILED(renderer->Measure(text, FontFace().c_str(), FontStyle(), FontSize(), &extent))) {
    return {0, 0};
  }
  return extent;
}

HRESULT GroupBox::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  SIZE size{};
  GetSize(&size);
  const SIZE label = LabelSize();
  const long h = label.cy;
  const long w = label.cx;
  const long x0 = border_ + kLabelIndent;
  // The top border starts at half the label's height, so the text sits across it. With a label 14
  // high it starts at 7, and the background colour begins there too.
  const long top = h / 2;

  const RECT below{0, top, size.cx, size.cy};
  FillBackground(surface, &below);
  background_.Draw(surface);
  if (border_ > 0) {
    const auto fill = [&](RECT line) { surface->FillRectangle(&line, borderColor_); };
    if (w == 0) {
      fill({0, top, size.cx, top + border_});
    } else {
      // One pixel stays free on each side of the label. With a border of 1 and a label 40 wide, x0
      // is 6, so the left piece ends at 5 and the right one starts at 47.
      fill({0, top, x0 - 1, top + border_});
      if (w < size.cx) fill({x0 + w + 1, top, size.cx, top + border_});
    }
    fill({0, top, border_, size.cy});
    // When the label is wider than the box, the right border starts below the text instead of
    // running through it.
    fill({size.cx - border_, size.cx < w ? h + 1 : top, size.cx, size.cy});
    fill({0, size.cy - border_, size.cx, size.cy});
  }
  if (w > 0) {
    const RECT labelRect{x0, 0, x0 + w, h};
    DrawLabel(surface, &labelRect, 0, mnemonic_);
  }
  return S_OK;
}

HRESULT GroupBox::ReleaseResources() {
  group_.DestroyGroup(0);
  return ComponentBase::ReleaseResources();
}

HRESULT GroupBox::SetMinSize(SIZE size) {
  ComponentBase::SetMinSize(size);
  return S_OK;
}

HRESULT GroupBox::SetMaxSize(SIZE size) {
  ComponentBase::SetMaxSize(size);
  return S_OK;
}
