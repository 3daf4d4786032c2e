#pragma once
// The layer the menu items share: an owner-drawn entry in the menu of the
// nearest menu ancestor, listeners of the item's command, and the measuring
// and drawing of the entry (an image or a state mark, the label, the
// shortcut text).
#include "controls/menus/ShortcutMenuElement.h"
#include "core/com/InterfacePtr.h"
#include "core/components/ComponentFaces.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/Events.h"
#include "interfaces/MenuItems.h"

class MenuItemBase : public AddFaces<EventSourceFace<ShortcutMenuElement>, IOwnerDrawItem> {
 public:
  // The labelled configure, the item's images, its entry (the item goes on
  // only when that succeeds), "shortcutkey", then the class's own attributes.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  // IOwnerDrawItem. Measure: the label (tabs as "MMMMM") in the menu font and
  // the check column, wider and taller for the image. E_INVALIDARG for a
  // null window, size or record.
  HRESULT STDMETHODCALLTYPE Measure(HWND window, SIZE* size) override;
  HRESULT STDMETHODCALLTYPE Draw(HWND window, const DRAWITEMSTRUCT* item) override;

 protected:
  // `entryType`: MFT_OWNERDRAW, with MFT_RADIOCHECK for radio items.
  explicit MenuItemBase(UINT entryType) : AddFaces(entryType) {}

  void ReleaseParts() override {
    surface_.Release();
    drawing_.Release();
  }

  // The class's images, read before the entry goes in.
  virtual void ReadImages(IKSOXmlElement* element) {}
  // The class's attributes after the shortcut.
  virtual HRESULT ConfigureItem(IKSOXmlElement* element) { return S_OK; }
  // The image that measures the entry, and the one drawn now (-1: none).
  virtual long MeasuringImage() const { return -1; }
  virtual long CurrentImage() const { return -1; }
  virtual bool ShowsImage() const { return true; }
  // Drawn in place of an image.
  virtual void DrawStateMark(HDC dc, const RECT& entry, bool selected, bool grayed) {}

  // The image the attribute names, else `fallback`.
  long ReadImage(IKSOXmlElement* element, const char* attribute, long fallback);

 private:
  IDrawingService* Drawing();
  IDrawingSurface* Surface();

  InterfacePtr<IDrawingService> drawing_;
  InterfacePtr<IDrawingSurface> surface_;
};
