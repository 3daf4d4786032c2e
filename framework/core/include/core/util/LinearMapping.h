#pragma once
// Maps a value of [from1, from2] linearly onto [to1, to2]; values outside
// the first range are clamped into it first.
class LinearMapping {
 public:
  LinearMapping(double from1, double from2, double to1, double to2)
      : from1_(from1), from2_(from2), to1_(to1), to2_(to2) {}

  // to1 when the first range is a single point.
  double Map(double x) const;

 private:
  double from1_, from2_, to1_, to2_;
};
