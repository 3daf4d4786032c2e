/*
 * Switches between child pages by changing their visibility and then laying the set out again.
 * Configure and ShowPage differ in the test they hand to ShowOnly, which first decides for each
 * page and then applies the decisions. Page names are read from the elements at each ShowPage
 * call, not cached.
 */
#include "windows/PageSet.h"

#include <string>
#include <utility>
#include <vector>

#include "BrokerObjects.h"
#include "core/com/InterfacePtr.h"
#include "core/text/NarrowText.h"
#include "core/text/TextFunctions.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/XmlConfigurable.h"

namespace {

std::string PageName(IUnknown* page) {
  InterfacePtr<IXmlConfigurable> configurable;
  InterfacePtr<IKSOXmlElement> element;
  InterfacePtr<IKSOBuffer> name;
  if (FAILED(configurable.QueryFrom(page)) || FAILED(configurable->GetElement(element.Receive())) ||
      !element.IsSet() || FAILED(element->GetAttribute("name", name.Receive()))) {
    return {};
  }
  return BufferText(name.Get());
}

}  // namespace

HRESULT PageSet::Configure(IKSOXmlElement* element) {
  const HRESULT hr = VerticalLayout::Configure(element);
  bool first = true;
  // The exchange yields true once and false afterwards, so three pages get true, false, false. A
  // set without pages makes this fail, which is ignored: the base's result is returned.
  ShowOnly([&first](IUnknown*) { return std::exchange(first, false); });
  return hr;
}

HRESULT PageSet::ShowPage(ITextObject* name) {
  if (!name) return E_INVALIDARG;
  const std::wstring wide = TextChars(name);
  const std::string wanted = NarrowFromWide(wide.c_str(), static_cast<long>(wide.size()));
  // PageName gives an empty string for a page whose name can't be read, so an empty request would
  // match such pages.
  if (wanted.empty()) return E_FAIL;
  return ShowOnly([&wanted](IUnknown* page) { return PageName(page) == wanted; });
}

template <class Pick>
HRESULT PageSet::ShowOnly(Pick shown) {
  std::vector<std::pair<InterfacePtr<IOstrelComponent>, bool>> pages;
  bool found = false;
  InterfacePtr<IComponentContainer> children;
  if (FAILED(children.QueryFrom(Identity()))) return E_FAIL;
  const long count = children->GetCount();
  for (long i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> child;
    InterfacePtr<IOstrelComponent> page;
    // Children that are no components are skipped before the test runs, so they can't use up the
    // "first" of Configure.
    if (FAILED(children->GetAt(i, child.Receive())) || FAILED(page.QueryFrom(child.Get()))) continue;
    const bool show = shown(child.Get());
    found = found || show;
    pages.emplace_back(std::move(page), show);
  }
  if (!found) return E_FAIL;
  // Hide first, so the set never holds two pages at once.
  for (const auto& page : pages) {
    if (!page.second) page.first->SetVisible(FALSE);
  }
  for (const auto& page : pages) {
    if (page.second) page.first->SetVisible(TRUE);
  }
  return Layout();
}
