#pragma once
// The base of every self-drawn button: the pressed / mouse-over / key-pressed
// state machine with mouse capture while pressed, the focus image or marker,
// the label with optional word wrap, the "nontransparent" hit test and the
// focus image by name. It fires no event of its own; each button decides
// which events a press, release or key gives, and draws itself (DrawButton).
#include "controls/common/TooltipComponent.h"
#include "core/components/ComponentFaces.h"
#include "interfaces/ButtonControls.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Events.h"
#include "interfaces/Input.h"

class ImageButtonBase : public AddFaces<EventSourceFace<FocusableFace<TooltipComponent>>,
                                        ITextProperty,
                                        IMouseInput,
                                        IKeyboardInput,
                                        IFocusControl,
                                        IStateImages> {
 public:
  // How DrawImageAndLabel places the state image.
  enum ImageMode : long { kImageAtLeft = 0, kImageFills = 1 };

  // The common attributes, then "hittest", "focusimg", "label" (with its
  // mnemonic) and "wordwrap". Derived buttons set their primary image and
  // read their own attributes around it.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // Paints the button through DrawButton over its local rectangle.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;
  // Keeps the result: a missing or unknown primary image fails Configure.
  HRESULT STDMETHODCALLTYPE LoadPrimaryImage() override;
  // Ends a held press before the tooltip and the images go.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

  // ITextProperty: the label.
  HRESULT STDMETHODCALLTYPE SetText(ITextObject* text) override { return SetLabel(text); }
  HRESULT STDMETHODCALLTYPE GetText(ITextObject** text) override { return GetLabel(text); }
  long STDMETHODCALLTYPE GetTextLength() override { return GetLabelLength(); }

  // IMouseInput. Presses with the double-click or right-button flag are
  // refused; a press captures the mouse until its release.
  HRESULT STDMETHODCALLTYPE HitTest(POINT point) override;
  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseMove(const MouseEvent* event) override { return S_OK; }

  // IKeyboardInput: one accepted key is held from its down to its up; the
  // base accepts any key, buttons filter before calling it.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) override;

  // IFocusable
  // The role the "focus" attribute gives ("default", "cancel").
  BOOL STDMETHODCALLTYPE IsDefaultButton() override { return focusRole_ == kRoleDefault; }
  BOOL STDMETHODCALLTYPE IsCancelButton() override { return focusRole_ == kRoleCancel; }

  // IFocusControl
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFocusable(BOOL focusable) override;

  // IStateImages: the subclass's state images (ImageField), then "focusimg".
  HRESULT STDMETHODCALLTYPE GetStateImage(const char* name, long* imageId) override;
  HRESULT STDMETHODCALLTYPE SetStateImage(const char* name, long imageId) override;

  bool IsMouseOver() const { return mouseOver_; }
  bool IsMousePressed() const { return mousePressed_; }
  bool IsKeyPressed() const { return keyPressed_; }
  long FocusImage() const { return focusImage_; }
  // The image the button's state shows (-1: none).
  long CurrentImage() {
    const long* field = CurrentImageField();
    return field ? *field : -1;
  }

 protected:
  ImageButtonBase() = default;
  ~ImageButtonBase() override = default;

  // Paints the button; `rect` is {0, 0, width, height}.
  virtual HRESULT DrawButton(IDrawingSurface* surface, const RECT& rect) = 0;
  // Whether any image field of the button holds the id.
  virtual bool HoldsImage(long imageId) const { return imageId == focusImage_; }
  // The field of the subclass's state image of that attribute name (null for
  // other names), and the field whose image the button's state shows.
  virtual long* ImageField(const char* name) { return nullptr; }
  virtual long* CurrentImageField() { return nullptr; }
  // Puts `imageId` into the field and references it; the old id is given
  // back unless another field still shows it (state images default to one
  // another). Nothing when they are equal.
  HRESULT ReplaceImage(long* field, long imageId);
  // The state image (nothing for -1) with the focus indication, then the
  // label, moved by `textOffset` at its top-left corner only.
  void DrawImageAndLabel(IDrawingSurface* surface, const RECT& rect, long imageId, POINT textOffset,
                         ImageMode mode, long mnemonic);
  // Grows *width by the element's label (or "text") width + 2 in the
  // element's font; only when the element names a "font".
  void MeasureLabelWidth(IKSOXmlElement* element, long* width);
  // The hit test of the buttons: every point without "nontransparent";
  // with it, only opaque pixels of `imageId` drawn over the button.
  HRESULT HitTestImage(POINT point, long imageId);
  // "focusable", default true.
  void ReadFocusable(IKSOXmlElement* element);
  // The window's default or cancel role from the "focus" attribute.
  void ReadFocusRole(IKSOXmlElement* element);
  // Enter for the default or the focused button, Escape for the cancel
  // button, Space for the focused button.
  bool IsActivationKey(const KeyEvent& key);
  // A "%ld,%ld" offset attribute; 0,0 when absent.
  POINT ReadOffset(IKSOXmlElement* element, const char* name);
 private:
  // Draws `imageId` at the place the mode gives; returns the image width.
  long PlaceImage(IDrawingSurface* surface, const RECT& rect, long imageId, ImageMode mode);

  bool mouseOver_ = false;
  bool mousePressed_ = false;
  bool keyPressed_ = false;
  bool wordWrap_ = false;
  long focusImage_ = -1;
  bool hitTestNonTransparent_ = false;
  HRESULT primaryImageResult_ = S_OK;
  enum FocusRole { kRoleNone, kRoleDefault, kRoleCancel } focusRole_ = kRoleNone;
};
