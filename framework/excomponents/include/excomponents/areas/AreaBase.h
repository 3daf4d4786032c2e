#pragma once
// The bordered windowless container under the grid, its columns and
// subcolumns: a child collection that the derived class lays out itself
// (LayOut, run on every size change and layout request), a background colour
// or image, and a flat or sunken border. Keys it is given go up to its parent,
// so that a focused part of a grid hands them to the grid.
//
// Attributes: "bordercolor" (default black), "focusable", "background"
// (colour or image), the common component attributes, "border" (width, default 0),
// "sunken" (boolean).
#include "controls/common/BackgroundImageProperty.h"
#include "core/components/ComponentBase.h"
#include "core/components/ComponentFaces.h"
#include "core/containers/ContainerBase.h"
#include "interfaces/Events.h"
#include "interfaces/Input.h"

class AreaBase : public AddFaces<EventSourceFace<FocusableFace<ComponentBase>>, IKeyboardInput> {
 public:
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // Background, then the border.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
  void STDMETHODCALLTYPE OnSized() override { LayOut(); }
  // IFocusable
  HRESULT STDMETHODCALLTYPE TakeFocus() override;
  HRESULT STDMETHODCALLTYPE ReleaseFocus() override;
  // IKeyboardInput: passed to the parent; E_FAIL without one.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) override;

  // Places the children inside the current size; the layout listeners are
  // told by the derived class.
  virtual HRESULT LayOut() { return S_OK; }
  // Hooks after the focus changed.
  virtual void FocusChanged(bool focused) {}
  // A child's request for a size of its own (ILayout slot 4); ignored here.
  virtual HRESULT ChildSizeRequested(IUnknown* child, SIZE size) { return S_OK; }

  IComponentContainer* Children() { return container_.Children(); }
  BackgroundImageProperty& Background() { return background_; }
  long Border() const { return border_; }
  bool Sunken() const { return sunken_; }
  COLORREF BorderColour() const { return borderColour_; }

 protected:
  AreaBase();
  ~AreaBase() override = default;

  // The children in order as `Interface`, skipping those that do not answer.
  template <class Interface>
  std::vector<InterfacePtr<Interface>> ChildrenAs() {
    std::vector<InterfacePtr<Interface>> found;
    const long count = Children()->GetCount();
    for (long i = 0; i < count; ++i) {
      InterfacePtr<IUnknown> child;
      InterfacePtr<Interface> face;
      if (SUCCEEDED(Children()->GetAt(i, child.Receive())) && SUCCEEDED(face.QueryFrom(child.Get()))) {
        found.push_back(face);
      }
    }
    return found;
  }
  // The parent component's face, when the parent answers it.
  template <class Interface>
  InterfacePtr<Interface> ParentAs() {
    InterfacePtr<IComponentContainer> parent;
    InterfacePtr<Interface> face;
    if (SUCCEEDED(GetParent(parent.Receive())) && parent.IsSet()) face.QueryFrom(parent.Get());
    return face;
  }

 private:
  // Layout requests run the owner's LayOut.
  class Container final : public ContainerBase {
   public:
    Container(IUnknown* owner, AreaBase& area) : ContainerBase(owner), area_(area) {}
    HRESULT STDMETHODCALLTYPE Layout() override { return area_.LayOut(); }
    HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override {
      return area_.ChildSizeRequested(child, size);
    }

   private:
    AreaBase& area_;
  };
  HRESULT PassKey(HRESULT (STDMETHODCALLTYPE IKeyboardInput::*handler)(const KeyEvent*), const KeyEvent* key);

  Container container_;
  BackgroundImageProperty background_;
  long border_ = 0;
  COLORREF borderColour_ = 0x000000;
  BOOL sunken_ = FALSE;
};
