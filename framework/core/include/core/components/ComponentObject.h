#pragma once
// The root of every component created from a layout: its site and the host
// services it fetches there, its element, its place in the component tree,
// visibility and enabled state (own and inherited from the parent), and the
// listeners of its events.
#include <string>

#include "core/attributes/AttributeReader.h"
#include "core/collections/ListenerList.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/components/EventFunctor.h"
#include "core/components/ParentLink.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "interfaces/DeferredGeometryFace.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/MouseCaptureFace.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/PaintService.h"
#include "interfaces/TooltipService.h"
#include "interfaces/XmlConfigurable.h"
#include "interfaces/XmlElement.h"

class ComponentObject
    : public MultiInterfaceObject<IOstrelComponent, IInheritedState, IXmlConfigurable, ISiteInit, IAccessibleInfo> {
 public:
  // State flag bits; a new component has kEnabled | kVisibleByParent |
  // kEnabledByParent (14): enabled but not visible.
  enum : ULONG { kVisible = 1, kVisibleByParent = 2, kEnabled = 4, kEnabledByParent = 8 };

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // Primary slots 10-17.
  // 10: repaints the component (when shown) through the paint service.
  virtual HRESULT STDMETHODCALLTYPE Invalidate(long flag);
  // 11/12: builds the element's children into this component's container
  // through the host's component builder (slot 5, or slot 4 for the
  // alternate form); a non-zero option goes to the built layout window.
  virtual HRESULT STDMETHODCALLTYPE CreateChildren(IKSOXmlElement* element, long option);
  virtual HRESULT STDMETHODCALLTYPE CreateChildrenAlternate(IKSOXmlElement* element, long option);
  virtual void STDMETHODCALLTYPE OnParentChanged() {}                                    // 13
  virtual HRESULT STDMETHODCALLTYPE OnVisibleSet(BOOL requested) { return S_OK; }       // 14
  virtual void STDMETHODCALLTYPE OnShownChanged(BOOL shown) {}                           // 15
  virtual HRESULT STDMETHODCALLTYPE OnEnabledSet(BOOL requested) { return S_OK; }       // 16
  virtual void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) {}              // 17

  // IOstrelComponent. Position and size are the classes' own; the moves of
  // this level go to the host's deferred-geometry service.
  HRESULT STDMETHODCALLTYPE GetParent(IComponentContainer** parent) override;
  HRESULT STDMETHODCALLTYPE SetParent(IComponentContainer* parent) override;
  HRESULT STDMETHODCALLTYPE SetVisible(BOOL visible) override;
  BOOL STDMETHODCALLTYPE IsVisible() override { return (flags_ & kVisible) != 0; }
  BOOL STDMETHODCALLTYPE IsShown() override { return HasAll(kVisible | kVisibleByParent); }
  HRESULT STDMETHODCALLTYPE SetEnabled(BOOL enabled) override;
  BOOL STDMETHODCALLTYPE IsEnabled() override { return (flags_ & kEnabled) != 0; }
  BOOL STDMETHODCALLTYPE IsEffectivelyEnabled() override { return HasAll(kEnabled | kEnabledByParent); }
  HRESULT STDMETHODCALLTYPE SetPosition(POINT position) override;
  HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetBounds(POINT position, SIZE size) override;

  // IInheritedState
  HRESULT STDMETHODCALLTYPE SetParentVisible(BOOL visible) override;
  HRESULT STDMETHODCALLTYPE SetParentEnabled(BOOL enabled) override;

  // IXmlConfigurable: this level keeps the element.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE GetElement(IKSOXmlElement** element) override;

  // ISiteInit: keeps the site's object factory, fetches the paint, mouse
  // capture and deferred-geometry services and takes an id.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IAccessibleInfo
  HRESULT STDMETHODCALLTYPE GetId(long* id) override;
  HRESULT STDMETHODCALLTYPE GetName(ITextObject** name) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetValue(ITextObject** value) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRole(long* role) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetState(long* state) override;

  // The accessible description of a component that describes itself: its
  // name is an attribute of its own element (E_FAIL without one), its role a
  // fixed Active Accessibility number.
  HRESULT NameFromAttribute(const char* attribute, ITextObject** name);
  static HRESULT AnswerRole(long value, long* role);

  // A reader of the element's attributes (this component's own for null)
  // that reports through the site.
  AttributeReader GetAttributeReader(IKSOXmlElement* element = nullptr);
  // Withdraws a repaint (when shown), after a failed native move.
  HRESULT Validate(long flag);
  HRESULT CaptureMouse();
  HRESULT ReleaseMouse();
  HRESULT GetSite(IKSOObjectFactory** site);
  HRESULT GetSiteUnknown(IUnknown** site);
  HRESULT GetDrawingService(IDrawingService** service);
  HRESULT GetTooltipService(ITooltipService** service);
  // The id of the named image, -1 when it is not found.
  long LookupImage(const char* name);
  // The image named by the attribute; "Image not found - " is reported with
  // the name and E_FAIL returned for an unknown name. The required form also
  // reports a missing attribute.
  HRESULT ReadImageAttribute(IKSOXmlElement* element, const char* attribute, long* imageId);
  HRESULT ReadRequiredImageAttribute(IKSOXmlElement* element, const char* attribute, long* imageId);
  // The image's size; 0, 0 when it cannot be had.
  SIZE GetImageSize(long imageId);
  RECT GetImageRect(long imageId);
  RECT GetLocalRect();
  HRESULT BeginDeferredGeometry();
  HRESULT EndDeferredGeometry();
  BOOL IsGeometryDeferred();
  // The component's event source.
  HRESULT AddListener(IUnknown* listener);
  HRESULT RemoveListener(IUnknown* listener);
  void NotifyListeners(EventFunctor& event) { listeners_.NotifyListeners(event); }
  // Posts the text and detail through the site's error sink.
  HRESULT ReportError(const char* text, const char* detail);
  // The text bounded for the system (BoundSystemText); a cut is reported
  // with `what` (the attribute that held the text) as detail.
  HRESULT BoundText(ITextObject* text, const char* what, ITextObject** out);
  // Reports that the named text was cut to kMaxSystemTextLength.
  HRESULT ReportTextCut(const char* what);
  // "<element type> has incorrect or invalid value for " and the others, with
  // the attribute as detail.
  HRESULT ReportInvalidValue(IKSOXmlElement* element, const char* attribute);
  HRESULT ReportMissingAttribute(IKSOXmlElement* element, const char* attribute);
  // Only when the element has the attribute.
  HRESULT ReportUnimplementedAttribute(IKSOXmlElement* element, const char* attribute);
  // Hands the component's container to the host's deferred disposal list.
  HRESULT RegisterWithHost();

  // The object's identity, as passed to the host services (not AddRef'd).
  IUnknown* Identity();
  ULONG StateFlags() const { return flags_; }

 protected:
  ComponentObject() = default;
  ~ComponentObject() override = default;

  IKSOXmlElement* element() const { return element_.Get(); }
  // The element's full tag name ("URI:local"), empty when it cannot be had.
  static std::string ElementTypeName(IKSOXmlElement* element);
  IKSOObjectFactory* site() const { return site_.Get(); }
  IPaintService* paintService() const { return paint_.Get(); }

 private:
  bool HasAll(ULONG bits) const { return (flags_ & bits) == bits; }
  // Sets or clears a bit that feeds the shown state and tells the children
  // and the hook when that state changed; true when it did.
  bool ChangeShownBit(ULONG bit, BOOL on);
  void ChangeEnabledBit(ULONG bit, BOOL on);
  // Children first when becoming shown, the hook first when becoming hidden.
  void PropagateShown(BOOL shown);
  void PropagateEnabled(BOOL enabled);
  HRESULT BuildChildren(IKSOXmlElement* element, long option, bool alternate);
  HRESULT ReportWithElementType(IKSOXmlElement* element, const char* message, const char* attribute);

  ListenerList listeners_;
  InterfacePtr<IKSOObjectFactory> site_;
  InterfacePtr<IKSOXmlElement> element_;
  InterfacePtr<IPaintService> paint_;
  InterfacePtr<IDeferredGeometryService> geometry_;
  InterfacePtr<IMouseCaptureService> capture_;
  ParentLink parent_;
  ULONG flags_ = kEnabled | kVisibleByParent | kEnabledByParent;
  long id_ = -1;
};
