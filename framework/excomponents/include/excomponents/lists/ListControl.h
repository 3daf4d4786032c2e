#pragma once
// "listcontrol": the frame of a scrolling list. It holds a list area and a
// scroll bar built from a layout definition; with the bar on ("scrollbarmode"
// "on") the bar runs down the right edge inside the border and drives the
// area, which fills the rest. Items and keys go to the list area.
//
// Attributes: "border" (a black frame of that width), "scrollbarmode"
// ("auto", "on", the default, or "off"; with "off" no bar is built),
// "minsize", "maxsize". Children: "listscrollbar" with "layoutdefinition" (its
// root is a "scrollbar"), and one "listarea".
#include "excomponents/areas/AreaBase.h"
#include "interfaces/GridFamily.h"

class ListControl final : public AddFaces<AreaBase, IGridElement> {
 public:
  enum ScrollBarMode : long { kAuto = 0, kOn = 1, kOff = 2 };

  void STDMETHODCALLTYPE Shutdown() override;
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  HRESULT LayOut() override;

  // IGridElement: the list area's; E_NOTIMPL without one.
  HRESULT STDMETHODCALLTYPE AddItem(IKSOXmlElement* element, long* index) override;
  HRESULT STDMETHODCALLTYPE Relayout() override;
  HRESULT STDMETHODCALLTYPE RemoveRow(long row) override;
  HRESULT STDMETHODCALLTYPE RemoveAllRows() override;
  long STDMETHODCALLTYPE GetFirstVisibleRow() override;
  HRESULT STDMETHODCALLTYPE ScrollToRow(long* row) override;
  long STDMETHODCALLTYPE GetRowCount() override;
  HRESULT STDMETHODCALLTYPE Reserved8(long first, long second) override;
  // IKeyboardInput: the list area's; E_NOTIMPL without one.
  HRESULT STDMETHODCALLTYPE OnKeyDown(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyPress(const KeyEvent* key) override;
  HRESULT STDMETHODCALLTYPE OnKeyUp(const KeyEvent* key) override;

 private:
  void FindParts();
  HRESULT PassKey(HRESULT (STDMETHODCALLTYPE IKeyboardInput::*handler)(const KeyEvent*), const KeyEvent* key);

  InterfacePtr<IOstrelComponent> scrollBar_;
  InterfacePtr<IOstrelComponent> area_;
  InterfacePtr<IGridElement> areaRows_;
  InterfacePtr<IUnknown> barListener_;
  long mode_ = kOn;
};
