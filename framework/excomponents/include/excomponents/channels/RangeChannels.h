#pragma once
// "gridrangecontrolchannel": sets a range control's limits and value from
// the row. "gridtextpercentchannel": the same as a percentage text.
//
// XML, besides GridChannel's: children with "role" "value", "minimum" or
// "maximum" (any case) and "name", the field holding it; "minimum" and
// "maximum" may instead give a fixed integer "default". With a value and
// both limits known the channel takes each row's fields together, once per
// row; otherwise each delivered field is a value within 0..100.
#include <string>

#include "excomponents/channels/GridChannel.h"

class GridRangeControlChannel : public GridChannel {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE OnRowField(long row, const char* field, IKSOXmlElement* rowElement) override;

 protected:
  virtual HRESULT ApplyRange(const char* field, long row, double value, double minimum, double maximum);
  virtual HRESULT ApplyValue(const char* field, long row, double value);

 private:
  bool FullMode() const;

  RowBatch batch_;
  long roleFields_ = 0;
  std::string minimumField_;
  std::string maximumField_;
  std::string valueField_;
  double fixedMinimum_ = 0.0;
  double fixedMaximum_ = 100.0;
  bool hasFixedMinimum_ = false;
  bool hasFixedMaximum_ = false;
};

class GridTextPercentChannel final : public GridRangeControlChannel {
 protected:
  HRESULT ApplyRange(const char* field, long row, double value, double minimum, double maximum) override;
  HRESULT ApplyValue(const char* field, long row, double value) override {
    return ApplyRange(field, row, value, 0.0, 100.0);
  }
};
