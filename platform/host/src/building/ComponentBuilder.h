#pragma once
// Builds components from layout elements. For one element, in this order:
//  1. the tag is resolved to a class (see ClassResolver: the plug-ins'
//     classes in the program, see PluginRegistry) and the
//     component created; a component built directly under the root
//     container is a top-level window and is aggregated into a LayoutWindow;
//  2. SetSite, and the actors of the element's "actors" child are made
//     (see ActorBindings); 3. owners: a menu bar gets its parent's IMenuBarHolder (the
//     window), a popup menu its parent component;
//  4. SetParent (or, without IOstrelComponent, the parent's Append), so
//     that Configure already knows its parent;
//  5. Configure, in which containers build their own children through this
//     builder; 6. the element records the component; 7. the actors attach.
// An unknown tag or a failing step is reported through the site's error sink,
// naming the element (ElementDescription.h) once: an ancestor that fails
// only because a part it built failed is not reported again. The element then
// yields no component (it is taken out of its parent again) and its siblings
// are built all the same. A child element built while its container is being
// configured never fails the container: building it gives S_FALSE and no
// component, so one bad element never empties a window; only the element a
// caller builds for itself (a layout, a part it makes) returns its failure.
// Directly under the root only windows are built. A window component is sited
// with a site of its own window, and the components built inside a window
// with sites bound to it (WindowSites); elsewhere the application's site
// serves. "actors" elements are not
// components: building one gives S_FALSE and no component. "context" is the
// host's own component, and elements no plug-in names may be the host's own
// too (HostElements).
#include <string>
#include <vector>

#include "building/ActorBindings.h"
#include "building/ClassResolver.h"
#include "ComSupport.h"
#include "windowing/WindowSites.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ComponentContainer.h"

class ComponentBuilder final : public MultiInterfaceObject<IComponentBuilder> {
 public:
  // The classes that are built (the plug-ins' in the program), the site given to components built
  // without one of their own, the root container and where attached actors
  // are kept (none are held: the host outlives its builder's use).
  void Configure(const ClassResolver* classes, IUnknown* applicationSite, IComponentContainer* root,
                 ActorBindings* actors);
  // Where the sites of windows come from (not held); null: every component
  // gets the application's site.
  void SetWindowSites(WindowSites* sites) { windowSites_ = sites; }

  HRESULT STDMETHODCALLTYPE BuildBefore(IUnknown* insertBefore, IComponentContainer* parent, IKSOXmlElement* element,
                                        IUnknown** component) override;
  HRESULT STDMETHODCALLTYPE Build(IComponentContainer* parent, IKSOXmlElement* element, IUnknown** component) override;
  HRESULT STDMETHODCALLTYPE BuildChildren(IComponentContainer* container, IKSOXmlElement* element,
                                          IUnknown** result) override;
  HRESULT STDMETHODCALLTYPE BuildChildrenWithSite(IComponentContainer* parent, IKSOXmlElement* element,
                                                  IKSOObjectFactory* site) override;

 private:
  HRESULT BuildOne(IUnknown* insertBefore, IComponentContainer* parent, IKSOXmlElement* element, IUnknown* site,
                   IUnknown** component);
  HRESULT BuildElement(IUnknown* insertBefore, IComponentContainer* parent, IKSOXmlElement* element,
                       IUnknown* site, IUnknown** component);
  HRESULT BuildEach(IComponentContainer* parent, IKSOXmlElement* element, IUnknown* site);
  // Whether the element's parent element is one whose component is being
  // configured (a container building its own children).
  bool IsChildOfElementInBuild(IKSOXmlElement* element) const;
  HRESULT CreateComponent(const std::string& tag, IKSOXmlElement* element, IComponentContainer* parent,
                          IUnknown* site, InterfacePtr<IUnknown>& component);
  // The host's own "context" element (a window button's popup holder).
  HRESULT CreateContext(InterfacePtr<IUnknown>& component);
  HRESULT Place(IUnknown* component, IComponentContainer* parent, IUnknown* insertBefore);
  void Unplace(IUnknown* component, IComponentContainer* parent);
  bool IsRoot(IComponentContainer* parent) const;
  static HRESULT IsWindowComponent(IUnknown* component);
  HRESULT Fail(IUnknown* site, HRESULT hr, const char* text, IKSOXmlElement* element);
  // The site for components built under `parent`: its window's, or the
  // application's.
  InterfacePtr<IUnknown> SiteUnder(IUnknown* parent);

  const ClassResolver* classes_ = nullptr;
  IUnknown* applicationSite_ = nullptr;
  IComponentContainer* root_ = nullptr;
  ActorBindings* actors_ = nullptr;
  WindowSites* windowSites_ = nullptr;
  // The elements whose components are in Configure, outermost first.
  std::vector<IKSOXmlElement*> building_;
  // Set when a failure was returned to a component that is configuring.
  bool failurePassedOn_ = false;
};
