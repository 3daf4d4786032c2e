#pragma once
// The framework's own text-format bits (not the Win32 DT_* values): how a
// label sits in its rectangle.
enum TextFormatFlags : unsigned {
  kTextCenter = 0x01,
  kTextRight = 0x02,
  kTextJustify = 0x04,
  kTextMiddle = 0x08,
  kTextBottom = 0x10,
  kTextLeft = 0x20,
  kTextTop = 0x40,
};
