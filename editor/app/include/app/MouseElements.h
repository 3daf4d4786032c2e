#pragma once
// Elements that turn the mouse on a window into values: which of a list of
// rectangles is pressed or hovered, and a drag's pressed state and point.
#include "app/ListReference.h"
#include "app/WindowElement.h"

// Outputs: pressed index and hover index (-1: none), each also written to the
// variable it is bound to. Settings: IgnoreMisses
// keeps the pressed index on a press outside every spot; ClearOnRelease
// sets it to -1 on the release.
class CHotSpotElement : public CWindowElement {
 public:
  ListReference<RECT> spots{*this};

  void SetIgnoreMisses(bool ignore) { ignoreMisses_ = ignore; }
  void SetClearOnRelease(bool clear) { clearOnRelease_ = clear; }
  const CIntegerValue& PressedIndex() const { return pressed_; }
  const CIntegerValue& HoverIndex() const { return hover_; }
  void BindPressedIndex(CIntegerVariable* target) { pressed_.BindTo(target); }
  void BindHoverIndex(CIntegerVariable* target) { hover_.BindTo(target); }
  // The first spot holding the point; right and bottom edges lie outside.
  int HitTest(int x, int y) const;
  void OnControlEvent(CQVEvent& event) override;

 protected:
  UINT EventTypes() const override { return kQVWindowEvent | kQVMouseEvent; }

 private:
  COutputValue<int> pressed_{-1};
  COutputValue<int> hover_{-1};
  bool ignoreMisses_ = false;
  bool clearOnRelease_ = false;
};

// Outputs: Pressed and Point, in the window's client coordinates, each also
// written to the variable it is bound to. The mouse
// is captured from the press to the release, so a drag leaving the window
// still ends. A window ending (60002) abandons the drag where it was.
class CDragElement : public CWindowElement {
 public:
  const CBooleanValue& Pressed() const { return pressedValue_; }
  const CValueOf<POINT>& Point() const { return point_; }
  void BindPressed(CBooleanVariable* target) { pressedValue_.BindTo(target); }
  void BindPoint(CVariableOf<POINT>* target) { point_.BindTo(target); }
  void OnControlEvent(CQVEvent& event) override;
  void OnEvent60002() override;

 protected:
  UINT EventTypes() const override { return kQVWindowEvent | kQVMouseEvent; }

 private:
  void SetPressed(bool pressed);

  bool pressed_ = false;
  COutputValue<bool> pressedValue_;
  COutputValue<POINT> point_;
};
