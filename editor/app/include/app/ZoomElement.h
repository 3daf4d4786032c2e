#pragma once
// Zooms the editor view's time axis by steps of 1.5, between the whole axis
// (1.0) and the zoom at which the view spans MinimumSpan, keeping the view
// inside the axis. Without an axis (Total 0) or before the view has a width
// (MinimumSpan 0) there is nothing to zoom: the commands change nothing and
// report themselves disabled.
#include "app/ValueReference.h"

class CZoomElement : public CDataflowElement {
 public:
  enum Command { kZoomIn, kZoomOut };

  CValueReference<double> zoom{*this};
  CValueReference<double> origin{*this};
  CIntegerReference total{*this};
  CIntegerReference minimumSpan{*this};

  void Run(Command command);
  bool IsEnabled(Command command) const;

 private:
  bool HasAxis() const { return total.GetValue() > 0 && minimumSpan.GetValue() > 0; }
  double MaximumZoom() const { return static_cast<double>(total.GetValue()) / minimumSpan.GetValue(); }
};

// Whether the marks select a proper part of the file: In before Out, and
// not the whole length.
class CSelectionTestElement : public CBooleanValue {
 public:
  CIntegerReference in{*this};
  CIntegerReference out{*this};
  CIntegerReference length{*this};
  bool GetValue() const override {
    const int first = in.GetValue(), last = out.GetValue();
    return first < last && (first > 0 || last < length.GetValue());
  }
};
