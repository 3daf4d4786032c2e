/*
 * Wraps the header, tab and tree common controls behind one Configure, which creates the window,
 * fills it from a semicolon-separated attribute and then configures the base class. The subclasses
 * supply the window class and styles in ChooseWindow and turn one text into an insert message in
 * InsertItem.
 */
#include "excomponents/native/NativeItemControls.h"

#include <commctrl.h>

#include <algorithm>

#include "core/attributes/AttributeValues.h"

HRESULT NativeItemControl::Configure(IKSOXmlElement* element) {
  if (!element) return E_INVALIDARG;
  const Window window = ChooseWindow(element);
  const HRESULT hr = CreateControlWindow(window.exStyle, window.className, window.style);
  if (FAILED(hr)) return hr;
  ShortString items;
  if (SUCCEEDED(GetAttributeString(element, ItemsAttribute(), items))) {
    long index = 0;
    // Items are inserted in list order with indexes from 0: "a;b" gives a at 0 and b at 1.
    for (const std::string& item : SplitTokens(items.c_str(), ";")) InsertItem(index++, item);
  }
  return NativeControl::Configure(element);
}

NativeItemControl::Window NativeHeaderControl::ChooseWindow(IKSOXmlElement*) {
  return {0, WC_HEADERA, WS_CHILD | HDS_BUTTONS};
}

void NativeHeaderControl::InsertItem(long index, const std::string& text) {
  HDITEMA item{};
  item.mask = HDI_WIDTH | HDI_TEXT;
  // The width is estimated from the number of bytes in the text, not measured in the font, and
  // capped at kMaxWidth.
  item.cxy = std::min(kMaxWidth, static_cast<long>(text.size()) * kWidthPerCharacter);
  item.pszText = const_cast<char*>(text.c_str());
  item.fmt = 0;
  Send(HDM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

NativeItemControl::Window NativeTabControl::ChooseWindow(IKSOXmlElement*) {
  return {0, WC_TABCONTROLA, WS_CHILD | WS_TABSTOP};
}

void NativeTabControl::InsertItem(long index, const std::string& text) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  // The structure also serves for reading text back, hence the non-const pointer; inserting does
  // not write through it.
  item.pszText = const_cast<char*>(text.c_str());
  Send(TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

NativeItemControl::Window NativeTreeControl::ChooseWindow(IKSOXmlElement* element) {
  constexpr DWORD kStyle =
      WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
  static_assert(kStyle == 0x50810007);
  const bool keepSelection = ReadBoolAttribute(element, "showselectionalways", false);
  return {WS_EX_CLIENTEDGE, WC_TREEVIEWA, kStyle | (keepSelection ? TVS_SHOWSELALWAYS : 0)};
}

// The index is not needed: items go in at the end of the root level, so call order is display
// order.
void NativeTreeControl::InsertItem(long, const std::string& text) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>(text.c_str());
  Send(TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
}
