#include "controls/text/StaticText.h"

#include "controls/text/TextWrap.h"
#include "core/attributes/AttributeValues.h"
#include "core/components/SiteLookups.h"
#include "core/containers/ContainerSizing.h"
#include "core/text/LabelText.h"
#include "core/text/TextFunctions.h"

namespace {

// A text without text still takes room in a layout.
constexpr SIZE kEmptySize{20, 20};
constexpr ULONG kFormatWordWrap = 0x400;

}  // namespace

HRESULT StaticText::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IImageProperty)) return Answer(static_cast<IImageProperty*>(&background_), out);
  return AddFaces::InnerQueryInterface(iid, out);
}

HRESULT StaticText::Configure(IKSOXmlElement* element) {
  struct MarkConfigured {
    bool& flag;
    ~MarkConfigured() { flag = true; }
  } markConfigured{configured_};
  if (!element) return E_INVALIDARG;

  ReadEnabledTooltips(element);
  // The text and the background are known before the common attributes, so
  // that the size those give follows them.
  InterfacePtr<ITextObject> raw;
  if ((FAILED(element->GetAttributeText("text", raw.Receive())) || !raw.IsSet()) &&
      (FAILED(element->GetAttributeText("label", raw.Receive())) || !raw.IsSet())) {
    raw.Release();
  }
  if (raw.IsSet()) {
    long index = -1;
    if (SUCCEEDED(ParseMnemonic(raw.Get(), &text_, &index))) SetMnemonic(index);
  }
  background_.Read(element, "background");

  const HRESULT hr = TooltipComponent::Configure(element);
  if (FAILED(hr)) return hr;
  textBackground_ = HasBackgroundColor() ? BackgroundColor() : kNoBackground;

  AttributeReader reader = GetAttributeReader(element);
  BOOL flag = FALSE;
  if (reader.ReadBool("autoheight", &flag, false)) autoHeight_ = flag != FALSE;
  flag = FALSE;
  if (reader.ReadBool("autowidth", &flag, false)) autoWidth_ = flag != FALSE;
  if (text_.Get()) SetLabel(text_.Get());

  // An unknown word leaves its axis without a flag; it does not fail.
  unsigned format = 0;
  ReadAlignAttributes(element, &format);
  format_ = format;
  return hr;
}

SIZE StaticText::Measure(ITextObject* text) {
  InterfacePtr<ITextRenderer> renderer;
  SIZE extent{0, 0};
  if (FAILED(CreateSiteObject(site(), CLSID_DrawingService, renderer.Receive())) || !renderer.IsSet() ||
      FAILED(renderer->Measure(text, FontFace().c_str(), FontStyle(), FontSize(), &extent))) {
    return {0, 0};
  }
  return extent;
}

long StaticText::WrappedHeight(long width) {
  return WrappedTextHeight(text_.Get(), width, [this](ITextObject* piece) { return Measure(piece); });
}

bool StaticText::HoldsOneLineOnly(const RECT& bounds, ITextObject* label) {
  if (!label || label->GetLength() == 0) return false;
  const SIZE line = Measure(label);
  if (line.cy <= 0 || bounds.bottom - bounds.top >= line.cy + kCarriedIntoNextLine) return false;
  // A text that fits the line keeps the drawing it always had.
  const TextRef text(label);
  for (long index = 0; index < text.GetLength(); ++index) {
    if (text.GetAt(index) == '\r' || text.GetAt(index) == '\n') return true;
  }
  return line.cx > bounds.right - bounds.left;
}

SIZE StaticText::OneLineSize() {
  return Measure(text_.Get());
}

HRESULT StaticText::GetPreferredSize(SIZE* size) {
  if (!size) return E_INVALIDARG;
  if (background_.IsSet()) {
    *size = background_.Size();
    return S_OK;
  }
  if (text_.IsEmpty()) {
    *size = kEmptySize;
    return S_OK;
  }
  int width = 0;
  if (element() && SUCCEEDED(ReadIntAttribute(element(), "width", &width))) {
    *size = {width, WrappedHeight(width)};
    return S_OK;
  }
  *size = OneLineSize();
  return S_OK;
}

HRESULT StaticText::Draw(IDrawingSurface* surface, const RECT*) {
  if (!surface) return E_INVALIDARG;
  const RECT bounds = GetLocalRect();
  FillBackground(surface, &bounds);
  background_.Draw(surface);
  // Texts longer than their width go on in further lines; a box with room
  // for one line only (a grid's cell) shows the text on that line, cut with
  // an ellipsis, rather than the top of a second line running into what
  // lies below.
  // The label, which a subclass may have set to a text of its own.
  ITextObject* label = labelText().Text();
  if (!HoldsOneLineOnly(bounds, label)) {
    DrawLabel(surface, &bounds, format_ | kFormatWordWrap, mnemonic_);
    return S_OK;
  }
  const long width = bounds.right - bounds.left;
  const InterfacePtr<ITextObject> line =
      OneLineText(label, width, [this](ITextObject* piece) { return Measure(piece); });
  const bool whole = line.IsSet() && CompareText(line.Get(), label) == 0;
  DrawLabel(surface, &bounds, format_, whole ? mnemonic_ : -1, line.Get());
  return S_OK;
}

HRESULT StaticText::SetText(ITextObject* text) {
  if (!text) return E_INVALIDARG;
  const HRESULT hr = SetLabel(text);
  if (FAILED(hr)) return hr;
  text_ = TextRef(labelText().Text());
  if (configured_) ApplyAutoSize();
  return hr;
}

void StaticText::ApplyAutoSize() {
  if (autoHeight_ == autoWidth_) return;
  SIZE size{};
  GetSize(&size);
  SIZE wanted = size;
  if (autoHeight_) {
    wanted.cy = WrappedHeight(size.cx);
  } else {
    wanted.cx = OneLineSize().cx;
  }
  if (wanted.cx == size.cx && wanted.cy == size.cy) return;
  SetMinSize(wanted);
  SetMaxSize(wanted);
  VisualComponent::SetSize(wanted);
  RequestSizeFromParent(Identity(), wanted);
}

HRESULT StaticText::SetMnemonic(long index) {
  mnemonic_ = index;
  Invalidate(0);
  return S_OK;
}

HRESULT StaticText::GetFontColor(COLORREF* colour) {
  if (!colour) return E_INVALIDARG;
  *colour = FontColor();
  return S_OK;
}

HRESULT StaticText::SetFontColor(COLORREF colour) {
  VisualComponent::SetFontColor(colour);
  return S_OK;
}

HRESULT StaticText::GetTextBackgroundColor(COLORREF* colour) {
  if (!colour) return E_INVALIDARG;
  *colour = textBackground_;
  return S_OK;
}

HRESULT StaticText::SetTextBackgroundColor(COLORREF colour) {
  textBackground_ = colour;
  VisualComponent::SetTextBackgroundColor(colour);
  return S_OK;
}
