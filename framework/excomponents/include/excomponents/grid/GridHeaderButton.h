#pragma once
// "gridheaderbutton": the raised header cell of a grid column. It paints its
// own bevel (sunk while held, when sorting is on), the column's label, and
// while sorted the sort image over the face; a click away from the edges
// flips the sorted state.
//
// Attributes: "enabledtooltip", "disabledtooltip", "focusable" (default
// true), the image-button attributes, "sortimg", "enablesort" (default
// true), "bgcolor" (the face; light and shadow are derived from it, else the
// system's 3D colours are used), "cursor". The state image "sortedimg"
// names the sort image.
#include <memory>

#include "controls/buttons/ImageButtonBase.h"
#include "core/components/ScopedCursor.h"
#include "interfaces/Activatable.h"
#include "interfaces/FullControlFaces.h"

class GridHeaderButton : public AddFaces<ImageButtonBase, IActivatable, IMnemonicTargetFull> {
 public:
  // A release this close to the left or right edge does not sort.
  static constexpr long kEdgeMargin = 5;

  struct Colours {
    COLORREF face;
    COLORREF light;
    COLORREF shadow;
    COLORREF highlight;
    COLORREF darkShadow;
  };
  // The five colours derived from a face colour.
  static Colours ColoursFromFace(COLORREF face);

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;

  HRESULT STDMETHODCALLTYPE OnButtonDown(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnButtonUp(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseEnter(const MouseEvent* event) override;
  HRESULT STDMETHODCALLTYPE OnMouseLeave(const MouseEvent* event) override;

  // IActivatable: tells the activation listeners.
  HRESULT STDMETHODCALLTYPE Activate() override;
  // IMnemonicTarget: the whole table, since the host's Alt+letter search
  // reads every label's index.
  HRESULT STDMETHODCALLTYPE SetMnemonic(long index) override;
  long STDMETHODCALLTYPE GetMnemonic() override { return mnemonic_; }

  // IStateImages: "sortedimg" is the sort image.
  HRESULT STDMETHODCALLTYPE GetStateImage(const char* name, long* imageId) override;
  HRESULT STDMETHODCALLTYPE SetStateImage(const char* name, long imageId) override;

  bool IsSorted() const { return sorted_; }
  bool SortEnabled() const { return enableSort_ != FALSE; }
  long SortImage() const { return sortImage_; }
  // The colours the next paint uses.
  Colours CurrentColours() const;

 protected:
  HRESULT DrawButton(IDrawingSurface* surface, const RECT& rect) override;
  bool HoldsImage(long imageId) const override;

 private:
  long sortImage_ = -1;
  BOOL enableSort_ = TRUE;
  bool sorted_ = false;
  bool systemColours_ = true;
  Colours colours_{};
  bool pressed_ = false;
  long cursor_ = -1;
  long mnemonic_ = -1;
  std::unique_ptr<ScopedCursor> activeCursor_;
};
