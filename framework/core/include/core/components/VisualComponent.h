#pragma once
// The windowless component that draws itself: position and size in its
// parent, font and colours, label, images, focus, and the common attributes
// every component reads from its layout element.
#include "core/components/ComponentObject.h"
#include "core/components/ImageRefSet.h"
#include "core/text/LabelTextState.h"
#include "core/text/ShortString.h"
#include "interfaces/DrawingSurface.h"
#include "interfaces/VisualComponentFaces.h"

class VisualComponent : public AddFaces<ComponentObject, IVisualComponent, IImageOwner> {
 public:
  // The value the background colour takes when it is cleared.
  static constexpr COLORREF kNoBackground = 0xBADBAD;
  // Font styles.
  enum : long { kFontNormal = 0, kFontBold = 1, kFontItalic = 2, kFontUnderline = 4 };
  // How UseImageAttribute and the primary image treat an image read.
  enum : long { kRegisterImage = 0, kDoNotRegisterImage = 1 };

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;

  void STDMETHODCALLTYPE OnEffectiveEnabledChanged(BOOL enabled) override;

  // Primary slots 18-22.
  virtual void STDMETHODCALLTYPE OnSized() {}                                     // 18
  virtual void STDMETHODCALLTYPE OnMoved() {}                                     // 19
  // 20: reads the primary image attribute, when the class set one.
  virtual HRESULT STDMETHODCALLTYPE LoadPrimaryImage();
  // 21: brings the size into the class's limits; 1 when it changed it.
  virtual long STDMETHODCALLTYPE ClampSize(SIZE* size) { return 0; }
  // 22: the primary image's size, else the current size.
  virtual HRESULT STDMETHODCALLTYPE GetPreferredSize(SIZE* size);

  // IOstrelComponent geometry, applied directly with repaints of the old and
  // new place.
  HRESULT STDMETHODCALLTYPE GetPosition(POINT* position) override;
  HRESULT STDMETHODCALLTYPE SetPosition(POINT position) override;
  HRESULT STDMETHODCALLTYPE MoveBy(POINT delta) override;
  HRESULT STDMETHODCALLTYPE GetSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE SetSize(SIZE size) override;
  HRESULT STDMETHODCALLTYPE SetBounds(POINT position, SIZE size) override;

  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;
  // Reads the common attributes (position, colours, label, font, primary
  // image, size, focusable, enabled, visible, focus).
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IVisualComponent
  BOOL STDMETHODCALLTYPE IsWindowless() override { return TRUE; }
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override { return S_OK; }

  // IImageOwner: gives back every image held.
  HRESULT STDMETHODCALLTYPE ReleaseResources() override;

  // Focus: TakeFocus fails when not focusable; both tell the focus listeners.
  HRESULT TakeFocus();
  HRESULT ReleaseFocus();
  BOOL HasFocus() const { return (visualFlags_ & kFocused) != 0; }
  BOOL IsFocusable() const { return (visualFlags_ & kFocusable) != 0; }
  void SetFocusable(bool focusable);
  bool ContainsPoint(POINT local) const;

  // Label: SetLabel keeps the object and draws a copy of it.
  HRESULT SetLabel(ITextObject* label);
  // The label, made empty first when there is none.
  HRESULT GetLabel(ITextObject** label);
  long GetLabelLength() const;
  // Reads "label" without its '&' mark into *label and hands the mark's index
  // to the component's IMnemonicTarget. E_FAIL without a label.
  HRESULT ReadLabelMnemonic(IKSOXmlElement* element, ITextObject** label);
  const LabelText& labelText() const { return labelText_; }

  // Colours above 0xFFFFFF remove the colour.
  void SetBackgroundColor(COLORREF color);
  void ClearBackgroundColor();
  void SetFontColor(COLORREF color);
  void SetDisabledFontColor(COLORREF color);
  void SetTextBackgroundColor(COLORREF color);
  COLORREF BackgroundColor() const { return background_; }
  bool HasBackgroundColor() const { return (visualFlags_ & kHasBackground) != 0; }
  bool HasFontColor() const { return (visualFlags_ & kHasFontColor) != 0; }
  bool HasDisabledFontColor() const { return (visualFlags_ & kHasDisabledFontColor) != 0; }
  COLORREF FontColor() const { return fontColor_; }
  COLORREF DisabledFontColor() const { return disabledFontColor_; }
  const ShortString& FontFace() const { return fontFace_; }
  long FontSize() const { return fontSize_; }
  long FontStyle() const { return fontStyle_; }

  // Images.
  void SetPrimaryImageAttribute(const char* name, long mode, bool required);
  long GetPrimaryImage() const { return primaryImage_; }
  // The image the attribute names (held unless the mode says not to), or
  // `defaultId` when the element does not have the attribute.
  long UseImageAttribute(IKSOXmlElement* element, const char* name, long defaultId, long mode);
  ImageRefSet& images() { return images_; }

  // Drawing helpers for the classes' Draw.
  void FillBackground(IDrawingSurface* surface, const RECT* rect);
  // Text flags are the framework's (0x100 own colour, 0x200 opaque
  // background, 0x1000 disabled look, alignment bits).
  // `shown` stands in for the label's own text when given.
  void DrawLabel(IDrawingSurface* surface, const RECT* rect, ULONG flags, long mnemonic,
                 ITextObject* shown = nullptr);

 protected:
  VisualComponent();
  ~VisualComponent() override;

  // The size without repaint, for configuration.
  void StoreSize(SIZE size) {
    width_ = size.cx;
    height_ = size.cy;
  }

 private:
  enum : BYTE {
    kFocused = 0x01,
    kFocusable = 0x02,
    kHasBackground = 0x10,
    kHasFontColor = 0x20,
    kHasDisabledFontColor = 0x40,
  };
  void SetColor(COLORREF* field, BYTE bit, COLORREF color);
  // Tells native descendants that this component moved.
  void NotifyDescendantsMoved();
  void ReadFontStyle(IKSOXmlElement* element);
  void ReadFocus(IKSOXmlElement* element);

  ImageRefSet images_;
  BYTE visualFlags_ = kFocusable;
  long left_ = 0;
  long top_ = 0;
  long width_ = 20;
  long height_ = 20;
  ShortString primaryImageAttribute_;
  long primaryImage_ = -1;
  long primaryImageMode_ = kRegisterImage;
  bool primaryImageRequired_ = false;
  ShortString fontFace_;
  COLORREF fontColor_ = 0;
  COLORREF disabledFontColor_ = 0;
  COLORREF textBackground_ = 0;
  long fontSize_ = 0;
  long fontStyle_ = kFontNormal;
  LabelText labelText_;
  COLORREF background_ = 0;
  InterfacePtr<ITextObject> label_;
};
