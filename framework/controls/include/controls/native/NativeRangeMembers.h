#pragma once
// The four native range controls: "nativeprogressbar", "nativescrollbar",
// "nativeslider" and "nativespinner".
#include "controls/native/NativeRangeControl.h"
#include "interfaces/RangeControl.h"

OSTREL_GUID(CLSID_NativeProgressBar, 0xB1698120, 0xEF1B, 0x11D3, 0x95, 0x0C, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(CLSID_NativeScrollBar, 0x55C35040, 0xEFD5, 0x11D3, 0x95, 0x0C, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(CLSID_NativeSlider, 0x7DA2A490, 0xEFDF, 0x11D3, 0x95, 0x0C, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);
OSTREL_GUID(CLSID_NativeSpinner, 0x7DA2A492, 0xEFDF, 0x11D3, 0x95, 0x0C, 0x00, 0xD0, 0xB7, 0x14, 0x16, 0x89);

// Positions of the windows' fixed ranges for a fraction of the span,
// truncated toward zero.
long ProgressPosition(double fraction);  // 0 .. 32767
long ScrollPosition(double fraction);    // -32768 .. 32766
long SliderPosition(double fraction);    // -32768 .. 32767

// A smooth progress bar over 0 .. 32767; it fires no events.
class NativeProgressBar : public NativeRangeControl {
 public:
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  // Percent of the span the bar fills.
  double Percentage() const { return percentage_; }

 protected:
  HRESULT ChooseWindow(IKSOXmlElement* element, const char** className, DWORD* style) override;
  void SetUpWindow() override;
  void ShowValue() override;

 private:
  // Fills the one-pixel frame and the part right of the fill in the face colour.
  void EraseAroundFill(HDC deviceContext);

  double percentage_ = 0.0;
};

// A SCROLLBAR window over -32768 .. 32767 with line and page steps. Its
// maximum is kept 0.001 above the one it hands out.
class NativeScrollBar : public AddFaces<NativeRangeControl, IRangeControl> {
 public:
  // Line and page steps, and the thumb's drag.
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

  // IRangeControl: steps must be above 0.
  double STDMETHODCALLTYPE GetIncrement() override { return increment_; }
  HRESULT STDMETHODCALLTYPE SetIncrement(double increment) override;
  double STDMETHODCALLTYPE GetPageIncrement() override { return pageIncrement_; }
  HRESULT STDMETHODCALLTYPE SetPageIncrement(double increment) override;

  // The value at a window position.
  double ValueAtPosition(long position) const;

 protected:
  HRESULT ChooseWindow(IKSOXmlElement* element, const char** className, DWORD* style) override;
  void SetUpWindow() override;
  void ReadOwnAttributes(IKSOXmlElement* element) override;
  void ShowValue() override;
  void OnValueChanged() override;
  double MaximumMargin() const override { return 0.001; }

 private:
  void Step(double delta);
  void Track(short position);

  double increment_ = 1.0;
  double pageIncrement_ = 10.0;
  bool tracking_ = false;
  double tracked_ = 0.0;
};

// A trackbar over -32768 .. 32767 whose maximum is at the right, or at the
// top when vertical. Keys and clicks on the channel set its value.
class NativeSlider : public NativeRangeControl {
 public:
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;

  // The value at a window position, by orientation.
  double ValueAtPosition(long position) const;
  bool IsHorizontal() const { return horizontal_; }

 protected:
  HRESULT ChooseWindow(IKSOXmlElement* element, const char** className, DWORD* style) override;
  void SetUpWindow() override;
  void ShowValue() override;
  void OnValueChanged() override;

 private:
  void Scrolled(WORD code, short position);
  // Handles the six value keys; false for others.
  bool Key(WPARAM key);
  // Moves the value to a click on the channel outside the thumb.
  void JumpTo(POINT point);

  bool horizontal_ = true;
  bool tracking_ = false;
};

// An up-down control over -32768 .. 32767 that steps by its increment.
class NativeSpinner : public NativeRangeControl {
 public:
  HRESULT STDMETHODCALLTYPE HandleMessage(NativeMessage* message) override;
  double Increment() const { return increment_; }

 protected:
  HRESULT ChooseWindow(IKSOXmlElement* element, const char** className, DWORD* style) override;
  void SetUpWindow() override;
  void ReadOwnAttributes(IKSOXmlElement* element) override;
  void ShowValue() override;

 private:
  double increment_ = 1.0;
};
