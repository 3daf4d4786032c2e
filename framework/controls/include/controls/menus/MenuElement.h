#pragma once
// The root of the menu components: site, layout element, parent, listeners
// and the visible / enabled state, and - for the components that show as an
// entry of a Win32 menu - that entry. Menu components have no geometry and no
// inherited state: a hidden menu simply has no entry.
#include <windows.h>

#include <string>

#include "controls/menus/Win32MenuEntry.h"
#include "core/attributes/AttributeReader.h"
#include "core/collections/ListenerList.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/components/EventFunctor.h"
#include "core/components/ParentLink.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/XmlConfigurable.h"

class MenuElement : public MultiInterfaceObject<IOstrelComponent, ISiteInit, IXmlConfigurable> {
 public:
  // State flags; a new element is visible and enabled.
  enum : ULONG { kVisible = 0x1, kEnabled = 0x2, kInserted = 0x4, kOn = 0x10000 };

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  // Releases the class's parts (ReleaseParts), the entry, the element and
  // the site.
  void STDMETHODCALLTYPE Shutdown() override;

  // IOstrelComponent. The setters of visibility and enabling change the flag,
  // then call the class's hook and put the flag back when the hook fails;
  // nothing happens when the value does not change. Position and size are
  // always 0.
  HRESULT STDMETHODCALLTYPE GetParent(IComponentContainer** parent) override;
  HRESULT STDMETHODCALLTYPE SetParent(IComponentContainer* parent) override;
  HRESULT STDMETHODCALLTYPE SetVisible(BOOL visible) override;
  BOOL STDMETHODCALLTYPE IsVisible() override { return HasFlag(kVisible); }
  BOOL STDMETHODCALLTYPE IsShown() override { return HasFlag(kVisible); }
  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL enabled) override;
  BOOL STDMETHODCALLTYPE IsEnabled() override { return HasFlag(kEnabled); }
  BOOL STDMETHODCALLTYPE IsEffectivelyEnabled() override { return HasFlag(kEnabled); }
  HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) override;
  HRESULT STDMETHODCALLTYPE SetPosition(POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE MoveBy(POINT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE SetSize(SIZE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetBounds(POINT, SIZE) override { return E_NOTIMPL; }

  // ISiteInit: keeps the context's object factory; E_FAIL without one.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IXmlConfigurable: keeps the element and applies "visible" and "enabled"
  // (both true by default). Classes run this first in their own Configure.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** element) override;

 protected:
  // The object's identity (not AddRef'd).
  IUnknown* Identity() { return static_cast<AggregatableObject*>(this); }
  // The Win32 entry of the component, for entry-owning classes.
  const Win32MenuEntry& Entry() const { return entry_; }
  // `entryType`: the MFT_* type of the component's Win32 entry, or kNoEntry
  // for components that show no entry of their own.
  static constexpr UINT kNoEntry = ~0u;
  explicit MenuElement(UINT entryType = kNoEntry) : entryType_(entryType) {}
  ~MenuElement() override = default;

  // The class's own part of Shutdown, first.
  virtual void ReleaseParts() {}

  // Hooks of the state setters; a failure puts the flag back. By default an
  // entry-owning component takes its entry out when hidden and puts it back
  // when shown, and grays it when disabled.
  virtual HRESULT OnVisibilityChanged(BOOL visible);
  virtual HRESULT OnEnabledChanged(BOOL enabled);
  // The component left the parent: its entry leaves the menu.
  virtual void OnParentLost(IComponentContainer* parent) { entry_.Remove(); }

  // What the entry shows: by default no text, no submenu, grayed when
  // disabled, checked when on.
  virtual std::string EntryText() const { return {}; }
  virtual HMENU EntrySubmenu() const { return nullptr; }
  void SetEntryType(UINT type) { entryType_ = type; }
  // Inserts the entry of a visible component at the end of its menu run (or
  // where an inserted menu group puts it); S_OK for a hidden one. E_FAIL
  // without a menu ancestor.
  HRESULT InsertNewEntry();
  Win32MenuEntry& MutableEntry() { return entry_; }

  bool HasFlag(ULONG bit) const { return (flags_ & bit) != 0; }
  void SetFlag(ULONG bit, bool on) { flags_ = on ? (flags_ | bit) : (flags_ & ~bit); }

  IKSOObjectFactory* site() const { return site_.Get(); }
  IKSOXmlElement* element() const { return element_.Get(); }
  // The parent's container (AddRef'd in the holder), or an empty holder.
  InterfacePtr<IComponentContainer> Parent() const { return InterfacePtr<IComponentContainer>(parent_.Get()); }
  // A reader of the element's attributes that reports through the site.
  AttributeReader Reader(IKSOXmlElement* element) { return AttributeReader(element, site_.Get()); }
  // The element's full tag name, empty when it cannot be had.
  std::string ElementTypeName() const;
  // Builds the element's children into this component's container through
  // the host's component builder. Fails only without a builder: children
  // that fail are left out.
  HRESULT BuildChildren(IKSOXmlElement* element);

  HRESULT AddListener(IUnknown* listener);
  HRESULT RemoveListener(IUnknown* listener);
  void NotifyListeners(EventFunctor& event) { listeners_.NotifyListeners(event); }

 private:
  Win32MenuEntry::Content EntryContent();

  UINT entryType_;
  Win32MenuEntry entry_;
  ListenerList listeners_;
  InterfacePtr<IKSOObjectFactory> site_;
  InterfacePtr<IKSOXmlElement> element_;
  ParentLink parent_;
  ULONG flags_ = kVisible | kEnabled;
};
