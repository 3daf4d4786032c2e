#pragma once
// The top-level window component of layouts: "window" and "dialog" (captioned
// and sizable by default), "popupwindow" (no frame, draggable) and "palette"
// (a tool window). Its Win32 window is of the class "OstrelWindowClass", made
// and routed by the host's window service. It hosts the child components,
// paints its background, wears a frame (standard, or a layout's named frame
// through "userframe"), can be dragged by its client area, keeps its size
// within its limits and the monitor's work area, puts a menu bar on itself,
// and tells its IWindowListeners of activation, show state and close votes.
#include <memory>

#include "core/components/ComponentFaces.h"
#include "core/containers/RadioGroupContainer.h"
#include "core/menus/DynamicLayoutManager.h"
#include "core/windows/WindowBackground.h"
#include "core/windows/WindowDrag.h"
#include "core/windows/WindowFrameChoice.h"
#include "core/windows/WindowStyles.h"
#include "core/components/NativeControlBase.h"
#include "interfaces/Events.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Layout.h"
#include "interfaces/Menus.h"
#include "interfaces/StaticControls.h"
#include "interfaces/WindowFace.h"
#include "interfaces/WindowFrame.h"
#include "interfaces/WindowGeometry.h"

class Window : public AddFaces<EventSourceFace<NativeControlBase>,
                               IWindow,
                               IVisualComponent,
                               IWindowGeometry,
                               ITextProperty,
                               IVYNUIVariableSizeConstraints,
                               IMenuBarHolder,
                               ILayout> {
 public:
  using Kind = WindowFrameKind;

  Window();

  // The background part answers IImageProperty; the radio group, the
  // children and the layout state answer for themselves, the frame only
  // when there is one.
  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  void STDMETHODCALLTYPE Shutdown() override;

  // Creates the window from the element: styles by kind, frame, background,
  // layout manager, limits, then the common attributes, size, visibility.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // INativeMessageHandler: show state, size limits, dragging, popup and
  // context menus; E_FAIL for what default processing should have.
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  // IImageOwner: the menu regions let go of the children (which hold the
  // window) before the window itself is given back.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

  // Geometry: the position is the window's, the size its client area's.
  HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) override;
  HRESULT STDMETHODCALLTYPE SetPosition(POINT position) override;
  HRESULT STDMETHODCALLTYPE MoveBy(POINT delta) override;
  HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) override;
  // Clamped into the limits; E_FAIL when that leaves a negative size.
  HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
  void STDMETHODCALLTYPE AdjustWindowSize(SIZE* size) override;
  void STDMETHODCALLTYPE OnShownChanged(BOOL shown) override;
  // A disabled window disables its content, not its own top-level window:
  // the user can still move and close it.
  void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) override {}
  // The common attributes leave the window hidden: Configure shows it once
  // its children exist and are laid out, so the first face a user sees is
  // the finished one.
  BOOL STDMETHODCALLTYPE IsInitiallyShown() override { return FALSE; }

  // IWindow
  HRESULT STDMETHODCALLTYPE Activated(BOOL active) override;
  HRESULT STDMETHODCALLTYPE OnSized(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetShowStateNotify(long state) override;
  // From another thread than the window's, only hands the query on to it.
  HRESULT STDMETHODCALLTYPE QueryClose(BOOL* allow) override;
  HRESULT STDMETHODCALLTYPE Activate(BOOL active) override;
  HRESULT STDMETHODCALLTYPE SetShowState(long state) override;
  HRESULT STDMETHODCALLTYPE Show(int showCommand) override;
  HRESULT STDMETHODCALLTYPE UseBackgroundRegion(long imageId) override;

  // IVisualComponent: the window is no windowless component; Draw paints
  // the background.
  BOOL STDMETHODCALLTYPE IsWindowless() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  // IWindowGeometry
  HRESULT STDMETHODCALLTYPE InvalidateArea(const RECT* area) override;
  HRESULT STDMETHODCALLTYPE ValidateArea(const RECT* area) override;
  HRESULT STDMETHODCALLTYPE RedrawArea(const RECT* area) override;

  // ITextProperty: the window text.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override { return SetLabel(text); }
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override { return GetLabel(text); }
  long STDMETHODCALLTYPE GetTextLength() override { return NativeWindowBase::GetTextLength(); }

  // IVYNUIVariableSizeConstraints
  HRESULT STDMETHODCALLTYPE SetMinSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetMaxSize(SIZE size) override;

  // IMenuBarHolder: the bar's menu becomes the window's (the bar is held).
  HRESULT STDMETHODCALLTYPE AttachMenuBar(IMenuBar* bar) override;
  // The attached bar, AddRef'd; E_FAIL for a null out or without one.
  HRESULT GetMenuBar(IMenuBar** bar);

  // ILayout: the container's pass in one batch of deferred geometry
  // changes (once at a time), and its child size requests.
  HRESULT STDMETHODCALLTYPE Layout() override;
  HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override {
    return container_.RequestChildSize(child, size);
  }

  // IAccessibleInfo: the name is the element's "title", the role a window's.
  static constexpr long kRoleWindow = 9;
  HRESULT STDMETHODCALLTYPE GetName(ITextObject** name) override { return NameFromAttribute("title", name); }
  HRESULT STDMETHODCALLTYPE GetRole(long* role) override { return AnswerRole(kRoleWindow, role); }

  Kind kind() const { return kind_; }
  bool IsFramed() const { return frame_.IsFramed(); }
  bool IsDraggable() const { return frame_.IsDraggable(); }
  bool IsDragging() const { return drag_.IsDragging(); }

 protected:
  ~Window() override = default;

 private:
  void ReadLimits(IKSOXmlElement* element);
  void ReadAutoLimits(IKSOXmlElement* element);
  void KeepCaptionReachable();
  long CurrentShowState();

  HRESULT OnMinMaxInfo(MINMAXINFO* info);
  HRESULT OnButtonDown(LPARAM lParam);
  HRESULT OpenMenuAt(LPARAM lParam, BOOL context);
  HRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
  void EndDrag();

  // The window's parts with state of their own.
  WindowFrameChoice frame_;
  WindowDrag drag_;
  WindowBackground background_{*this, *this};

  // Radio buttons placed in the window (not in a group box) form its group.
  RadioGroup group_;
  RadioGroupContainer container_;
  // Null once the resources are given back.
  std::unique_ptr<DynamicLayoutManager> menus_ = std::make_unique<DynamicLayoutManager>();
  InterfacePtr<IMenuBar> menuBar_;
  Kind kind_ = Kind::kNormal;
  bool modal_ = false;
  bool hasMinimum_ = false;
  bool hasMaximum_ = false;
  long showState_ = 2;
  bool regionFixed_ = false;
  bool closing_ = false;
  bool layingOut_ = false;
};
