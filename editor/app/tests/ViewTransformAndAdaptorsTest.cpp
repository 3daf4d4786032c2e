/*
 * Checks how view coordinates, numbers, rectangles and points pass through small adaptors, using
 * plain value holders instead of windows. PointAt links an adaptor to its holders; a read is then
 * computed from them, and a write is converted back and stored in a holder, which the tests
 * inspect. A transform works differently: it converts with the inputs of its last update, so a
 * changed scale or origin counts only after Settle. Adaptors can also be chained, as when a
 * rectangle's edges are written through clamps, and there the order of the writes decides the
 * result. Many cases share a holder, so statement order matters within a test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "ElementTestSupport.h"
#include "app/RectAdaptors.h"
#include "app/RectHandleDrag.h"
#include "app/ValueAdaptors.h"
#include "app/ViewCollections.h"

namespace {

// A transform with its scale and origin bound to holders, settled.
struct BoundTransform {
  explicit BoundTransform(double scale, double origin = 0.0) : scaleX(scale), originX(origin) {
    transform.scaleX.PointAt(&scaleX);
    transform.originX.PointAt(&originX);
    // Without this the transform would not yet have taken in the two holders, because conversions
    // use the inputs of the last update.
    Settle();
  }
  // Declared before the transform that points at them, so they are built first and destroyed last.
  CDoubleHolder scaleX, originX;
  ViewTransform transform;
};

TEST(ViewTransformTest, IntegerFormsAddAHalfAndTruncateTowardZero) {
  BoundTransform t(0.1);
  struct Case {
    LONG model;
    LONG device;
  };
  // 1.4 + 0.5, 1.5 + 0.5, -0.7 + 0.5, -1.6 + 0.5, 2.5 + 0.5.
  for (const Case& c : {Case{14, 1}, Case{15, 2}, Case{-7, 0}, Case{-16, -1}, Case{25, 3}}) {
    const RECT device = t.transform.RectToDevice(RECT{c.model, c.model, c.model, c.model});
    EXPECT_EQ(device.left, c.device) << c.model;
    EXPECT_EQ(device.right, c.device) << c.model;
    EXPECT_EQ(t.transform.PointToDevice(POINT{c.model, 0}).x, c.device) << c.model;
  }
  // y keeps its default scale 1.0, and rounds the same way.
  EXPECT_EQ(t.transform.RectToDevice(RECT{0, 7, 0, -7}).top, 7);
  // -7 + 0.5 is -6.5, which truncates to -6: even at scale 1.0 a negative whole number does not
  // come back unchanged.
  EXPECT_EQ(t.transform.RectToDevice(RECT{0, 7, 0, -7}).bottom, -6);
  EXPECT_EQ(t.transform.PointFromDevice(POINT{3, 0}).x, 30);
  EXPECT_EQ(t.transform.SizeToDevice(SIZE{14, 2}).cx, 1);
  // Lengths in doubles skip the rounding: 10 / 0.1 is exactly what comes back.
  EXPECT_DOUBLE_EQ(t.transform.XLengthFromDevice(10.0), 100.0);
}

TEST(ViewTransformTest, ConversionsUseTheInputsOfTheLastUpdate) {
  BoundTransform t(2.0, 100.0);
  // To the device the origin is subtracted before scaling: (150 - 100) * 2 = 100. The way back
  // divides first and then adds: 100 / 2 + 100 = 150.
  EXPECT_DOUBLE_EQ(t.transform.XToDevice(150.0), 100.0);
  EXPECT_DOUBLE_EQ(t.transform.XFromDevice(100.0), 150.0);
  t.scaleX.SetValue(4.0);
  // The holder already says 4, but until Settle the transform still multiplies by 2. Afterwards
  // the same input gives (150 - 100) * 4 = 200.
  EXPECT_DOUBLE_EQ(t.transform.XToDevice(150.0), 100.0);
  Settle();
  EXPECT_DOUBLE_EQ(t.transform.XToDevice(150.0), 200.0);
}

TEST(ViewTransformTest, ResultsPastTheIntegerRangeSaturateAndNonFiniteOnesGiveZero) {
  BoundTransform huge(1e6);
  // 1000000 * 1e6 is 1e12, far outside an int, so the result stops at the limit instead of
  // wrapping.
  EXPECT_EQ(huge.transform.PointToDevice(POINT{1000000, 0}).x, INT_MAX);
  EXPECT_EQ(huge.transform.PointToDevice(POINT{-1000000, 0}).x, INT_MIN);
  // Without a document the scale is 0: from the device everything is infinite.
  BoundTransform none(0.0);
  // 10 / 0 is infinite and becomes 0, not INT_MAX: saturation is for finite results only. The y
  // axis still has its default scale of 1.0, so 4 survives.
  EXPECT_EQ(none.transform.PointFromDevice(POINT{10, 4}).x, 0);
  EXPECT_EQ(none.transform.PointFromDevice(POINT{10, 4}).y, 4);
  EXPECT_EQ(none.transform.RectFromDevice(RECT{-5, 0, 5, 0}).left, 0);
}

TEST(TransformLinkTest, WithoutATransformEveryOperationGivesItsArgumentBack) {
  CDoubleHolder holder;
  AxisProjection axis;
  axis.source.PointAt(&holder);
  // -3 through a real identity transform would round to -2.
  EXPECT_EQ(axis.transform.RectToDevice(RECT{-3, -3, 7, 7}).left, -3);
  EXPECT_EQ(axis.transform.PointFromDevice(POINT{-3, 9}).x, -3);
  EXPECT_DOUBLE_EQ(axis.transform.XFromDevice(-2.75), -2.75);
  BoundTransform t(0.5, 10.0);
  axis.transform.PointAt(&t.transform);
  // Once linked, the transform's arithmetic applies: 4 / 0.5 + 10 = 18, and the added half is
  // truncated away.
  EXPECT_EQ(axis.transform.PointFromDevice(POINT{4, 0}).x, 18);
}

TEST(ValueAdaptorsTest, AxisProjectionConvertsAlongItsAxisOnly) {
  BoundTransform t(0.5, 10.0);
  CDoubleHolder time(30.0);
  struct Case {
    int axis;
    double read;
    double written;  // the source after writing 4.0
  };
  // Axis 0 reads (30 - 10) * 0.5 = 10 and writes 4 / 0.5 + 10 = 18. Axis 1 uses y, whose scale and
  // origin are still the defaults, so values pass unchanged. Axis 2 is neither: it reads 0 and its
  // write leaves the source at 30.
  for (const Case& c : {Case{0, 10.0, 18.0}, Case{1, 30.0, 4.0}, Case{2, 0.0, 30.0}}) {
    // The previous case wrote to this shared holder, so each one starts again from 30.
    time.SetValue(30.0);
    AxisProjection axis(c.axis);
    axis.source.PointAt(&time);
    axis.transform.PointAt(&t.transform);
    EXPECT_DOUBLE_EQ(axis.GetValue(), c.read) << c.axis;
    axis.SetValue(4.0);
    EXPECT_DOUBLE_EQ(time.GetValue(), c.written) << c.axis;
  }
}

TEST(ValueAdaptorsTest, NumbersCrossBetweenIntegersAndDoublesRoundedOrTruncated) {
  CIntegerHolder integer;
  IntAsDouble rounded(true), truncated(false);
  rounded.source.PointAt(&integer);
  truncated.source.PointAt(&integer);
  struct Case {
    IntAsDouble* adaptor;
    double written;
    int stored;
  };
  // Rounding adds a half and truncates toward zero, so 2.5 gives 3 but -2.5 gives -2. Plain
  // truncation takes both 2.9 and -2.9 to 2 in size. 5e12 is finite, so it saturates rather than
  // being dropped.
  const Case cases[] = {{&rounded, 2.5, 3},   {&rounded, -2.5, -2},   {&rounded, 2.4, 2},
                        {&truncated, 2.9, 2}, {&truncated, -2.9, -2}, {&rounded, 5e12, INT_MAX}};
  for (const Case& c : cases) {
    c.adaptor->SetValue(c.written);
    EXPECT_EQ(integer.GetValue(), c.stored) << c.written;
  }
  integer.SetValue(7);
  // Both writes are ignored, so the 7 set just before must still be there.
  rounded.SetValue(std::numeric_limits<double>::quiet_NaN());
  rounded.SetValue(std::numeric_limits<double>::infinity());
  EXPECT_EQ(integer.GetValue(), 7) << "a double that is not finite is not written";
  EXPECT_DOUBLE_EQ(rounded.GetValue(), 7.0);

  CDoubleHolder real(-1.6);
  DoubleAsInt asInt(true);
  asInt.source.PointAt(&real);
  EXPECT_EQ(asInt.GetValue(), -1);
  real.SetValue(std::numeric_limits<double>::infinity());
  // A read has to return something, so here infinity becomes 0, whereas a write in the other
  // direction is simply skipped.
  EXPECT_EQ(asInt.GetValue(), 0);
  asInt.SetValue(42);
  EXPECT_DOUBLE_EQ(real.GetValue(), 42.0);
}

TEST(ValueAdaptorsTest, ClampedValueAppliesTheMinimumThenTheMaximum) {
  CIntegerHolder target, minimum, maximum;
  struct Case {
    bool hasMinimum, hasMaximum;
    int minimum, maximum, written, stored;
  };
  const Case cases[] = {
      {true, true, 0, 100, 50, 50},    {true, true, 0, 100, -5, 0},    {true, true, 0, 100, 150, 100},
      {true, true, 80, 20, 50, 20},    // the minimum above the maximum: the maximum is applied last
      {false, true, 0, 100, -5, -5},   {true, false, 0, 100, 150, 150},
  };
  // The minimum is applied first, the maximum second: with 80 and 20, a written 50 is raised to 80
  // and then cut to 20. A bound whose flag is false is ignored even though it is linked, so -5 and
  // 150 pass through.
  for (const Case& c : cases) {
    ClampedValue clamp(c.hasMinimum, c.hasMaximum);
    clamp.target.PointAt(&target);
    clamp.minimum.PointAt(&minimum);
    clamp.maximum.PointAt(&maximum);
    minimum.SetValue(c.minimum);
    maximum.SetValue(c.maximum);
    clamp.SetValue(c.written);
    EXPECT_EQ(target.GetValue(), c.stored) << c.written << " in " << c.minimum << ".." << c.maximum;
    EXPECT_EQ(clamp.GetValue(), c.stored);
  }
}

TEST(ValueAdaptorsTest, QuotientAndDifferenceSolveForTheirSecondSource) {
  CDoubleHolder a(60000.0), b(2.0);
  QuotientValue quotient;
  quotient.a.PointAt(&a);
  quotient.b.PointAt(&b);
  EXPECT_DOUBLE_EQ(quotient.GetValue(), 30000.0);
  // Writing a quotient leaves the first source alone and solves for the second: 60000 / 20000 = 3.
  quotient.SetValue(20000.0);
  EXPECT_DOUBLE_EQ(b.GetValue(), 3.0);
  // Without a document: nothing divides by zero.
  quotient.SetValue(0.0);
  EXPECT_DOUBLE_EQ(b.GetValue(), 3.0);
  b.SetValue(0.0);
  // A zero divisor reads as 0, matching the write of 0 above, which left the divisor at 3.
  EXPECT_DOUBLE_EQ(quotient.GetValue(), 0.0);

  DifferenceValue difference;
  difference.a.PointAt(&a);
  difference.b.PointAt(&b);
  // Solved in the same way for the second source: 60000 - 59950 = 50.
  difference.SetValue(59950.0);
  EXPECT_DOUBLE_EQ(b.GetValue(), 50.0);
  EXPECT_DOUBLE_EQ(difference.GetValue(), 59950.0);
}

TEST(RectAdaptorsTest, RectPartReadsAndWritesOneMeasure) {
  CRectHolder source;
  struct Case {
    int mode;
    int read;
    int written;
    RECT after;
  };
  const RECT start{10, 20, 50, 80};
  // Modes 1 and 2 move the rectangle and keep its size: writing left 0 takes right from 50 to 40.
  // Modes 3 and 4 move one edge, which stops at the opposite one. Modes 5 and 6 are width and
  // height measured from left and top: width 7 puts right at 10 + 7 = 17, and width -1 changes
  // nothing. Mode 0 reads 0 and ignores writes, while mode 9 reads 0 but its write replaces the
  // whole rectangle.
  const Case cases[] = {
      {1, 10, 0, {0, 20, 40, 80}},      {2, 20, 5, {10, 5, 50, 65}},     {3, 50, 60, {10, 20, 60, 80}},
      {3, 50, 4, {10, 20, 10, 80}},     // right below left: zero width
      {4, 80, 10, {10, 20, 50, 20}},    {5, 40, 7, {10, 20, 17, 80}},    {5, 40, -1, start},
      {6, 60, 0, {10, 20, 50, 20}},     {9, 0, 3, {0, 0, 10, 10}},       {0, 0, 3, start},
  };
  for (const Case& c : cases) {
    source.SetValue(start);
    RectPart part(c.mode);
    part.source.PointAt(&source);
    EXPECT_EQ(part.GetValue(), c.read) << "mode " << c.mode;
    part.SetValue(c.written);
    EXPECT_TRUE(SameValue(source.GetValue(), c.after)) << "mode " << c.mode << " wrote " << c.written;
  }
}

TEST(RectAdaptorsTest, EdgesAreWrittenLeftTopRightBottomAndAGateHoldsWrites) {
  // The right edge's clamp reads the left one: it must already be written.
  CIntegerHolder left(0), top(4), right(100), bottom(11), zero(0), end(1000);
  ClampedValue leftClamp(true, true), rightClamp(true, true);
  leftClamp.target.PointAt(&left);
  leftClamp.minimum.PointAt(&zero);
  leftClamp.maximum.PointAt(&right);
  rightClamp.target.PointAt(&right);
  rightClamp.minimum.PointAt(&left);
  rightClamp.maximum.PointAt(&end);
  RectFromEdges edges;
  edges.left.PointAt(&leftClamp);
  edges.top.PointAt(&top);
  edges.right.PointAt(&rightClamp);
  edges.bottom.PointAt(&bottom);
  // Left goes first: 60 fits under the old right edge of 100. Right then asks for 50 and is raised
  // to the new left, 60. In the opposite order right would become 50 and left would be cut to 50.
  edges.SetValue(RECT{60, 4, 50, 11});
  EXPECT_EQ(left.GetValue(), 60);
  EXPECT_EQ(right.GetValue(), 60);

  CBooleanHolder open(false);
  GatedRect gated;
  gated.gate.PointAt(&open);
  gated.source.PointAt(&edges);
  EXPECT_TRUE(SameValue(gated.GetValue(), RECT{}));
  // A closed gate reads as an empty rectangle and drops this write for good; opening it later
  // shows the edges as they were.
  gated.SetValue(RECT{0, 4, 10, 11});
  EXPECT_EQ(right.GetValue(), 60);
  open.SetValue(true);
  EXPECT_TRUE(SameValue(gated.GetValue(), RECT{60, 4, 60, 11}));

  PointFromCoordinates point;
  point.x.PointAt(&left);
  // This link goes straight to the holder, not through the clamp. The 99 has nowhere to go, since
  // y has no target.
  point.SetValue(POINT{30, 99});
  EXPECT_EQ(left.GetValue(), 30);
  EXPECT_EQ(point.GetValue().y, 0) << "y unbound";
}

TEST(RectHandleDragTest, TheFirstPointAnchorsAndLaterOnesMoveTheZonesEdges) {
  CRectHolder target(RECT{100, 10, 200, 20});
  CIntegerHolder zone(4);
  CBooleanHolder tracking(true);
  RectHandleDrag drag;
  drag.target.PointAt(&target);
  drag.zone.PointAt(&zone);
  drag.trackingEnabled.PointAt(&tracking);

  // Only the grab position is recorded, so grabbing 5 px inside the right edge does not make that
  // edge jump to the pointer.
  drag.SetValue(POINT{195, 15});
  EXPECT_TRUE(SameValue(target.GetValue(), RECT{100, 10, 200, 20})) << "the first point writes nothing";
  // The pointer moved by 12 and 15, but zone 4 uses only the horizontal part: 200 + 12 = 212.
  drag.SetValue(POINT{207, 30});
  EXPECT_TRUE(SameValue(target.GetValue(), RECT{100, 10, 212, 20})) << "12 px right moves only the right edge";
  zone.SetValue(3);
  // The pointer is now 5 px from the anchor, so right is 200 + 5 = 205. Had the new zone 3
  // applied, the left edge would have moved instead.
  drag.SetValue(POINT{200, 15});
  EXPECT_TRUE(SameValue(target.GetValue(), RECT{100, 10, 205, 20})) << "the zone is the one the drag began with";

  tracking.SetValue(false);
  Settle();
  // With tracking off this point is not taken as an anchor either; the next drag anchors at its
  // own first point.
  drag.SetValue(POINT{0, 0});
  EXPECT_TRUE(SameValue(target.GetValue(), RECT{100, 10, 205, 20})) << "no tracking, no drag";
  EXPECT_FALSE(drag.IsDragging());

  // A new drag: the left edge past the right one is not normalised.
  tracking.SetValue(true);
  drag.SetValue(POINT{100, 0});
  // The drag now uses zone 3, the left edge: 100 + (300 - 100) = 300, beyond the right edge at
  // 205.
  drag.SetValue(POINT{300, 0});
  EXPECT_TRUE(SameValue(target.GetValue(), RECT{300, 10, 205, 20}));
  tracking.SetValue(false);
  Settle();
  zone.SetValue(8);
  tracking.SetValue(true);
  drag.SetValue(POINT{0, 0});
  // Zone 8 shifts all four edges by -50 and 5, so the size is kept, including the inverted width
  // left by the previous drag.
  drag.SetValue(POINT{-50, 5});
  EXPECT_TRUE(SameValue(target.GetValue(), RECT{250, 15, 155, 25})) << "the inside moves the top-left corner";
}

TEST(ViewCollectionsTest, NestedEntriesAreReadAsOneFlatList) {
  CRectHolder a(RECT{0, 0, 1, 1}), b(RECT{1, 1, 2, 2}), c(RECT{2, 2, 3, 3});
  RectCollection inner, outer;
  ASSERT_EQ(inner.AddLeaf(&b), S_OK);
  ASSERT_EQ(inner.AddLeaf(&c), S_OK);
  ASSERT_EQ(outer.AddLeaf(&a), S_OK);
  ASSERT_EQ(outer.AddCollection(&inner), S_OK);
  // The refused null adds no entry, which is why the count below is 3.
  EXPECT_EQ(outer.AddLeaf(nullptr), E_POINTER);
  ASSERT_EQ(outer.GetCount(), 3);
  RECT item;
  // Entries are numbered depth first in the order added: index 0 is the outer leaf, 1 and 2 are
  // the inner ones. An index past the end fails and also clears the output.
  EXPECT_EQ(outer.GetItem(2, &item), S_OK);
  EXPECT_TRUE(SameValue(item, c.GetValue()));
  EXPECT_EQ(outer.GetItem(3, &item), E_INVALIDARG);
  EXPECT_TRUE(SameValue(item, RECT{}));
  EXPECT_TRUE(SameValue(outer.GetFirst(), a.GetValue()));
  // Collections refer to the holders, so the write lands in the holder itself.
  outer.SetFirst(RECT{5, 5, 6, 6});
  EXPECT_TRUE(SameValue(a.GetValue(), RECT{5, 5, 6, 6}));
}

TEST(ViewCollectionsTest, ASourceReadsAndWritesTheSelectedEntryOnly) {
  CPointHolder p0, p1, p2;
  PointCollection tail, points;
  points.AddLeaf(&p0);
  tail.AddLeaf(&p1);
  tail.AddLeaf(&p2);
  points.AddCollection(&tail);
  CIntegerHolder index(2);
  PointSource source;
  source.index.PointAt(&index);
  source.collection.PointAt(&points);
  // Index 2 skips the direct leaf and selects the second entry of the nested collection.
  source.SetValue(POINT{7, 8});
  EXPECT_EQ(p2.GetValue().x, 7);
  EXPECT_EQ(source.GetValue().y, 8);
  // One index below the range and one just past it: reads give a zero point and writes reach no
  // holder, so the sum of the x values stays 7.
  for (int none : {-1, 3}) {
    index.SetValue(none);
    source.SetValue(POINT{9, 9});
    EXPECT_EQ(source.GetValue().x, 0) << none;
  }
  EXPECT_EQ(p0.GetValue().x + p1.GetValue().x + p2.GetValue().x, 7) << "writes without an entry are dropped";

  CBooleanHolder flag0, flag1;
  ValueCollection flags;
  flags.AddLeaf(&flag0);
  flags.AddLeaf(&flag1);
  ValueSource selected;
  selected.index.PointAt(&index);
  selected.collection.PointAt(&flags);
  // The loop left the shared index at 3, which is past the end of this two-entry collection.
  index.SetValue(1);
  selected.SetValue(true);
  EXPECT_TRUE(flag1.GetValue());
  EXPECT_FALSE(flag0.GetValue());

  PointLink link;
  // An unlinked PointLink reads as a zero point; once linked, it passes writes to its target.
  EXPECT_EQ(link.GetValue().x, 0);
  link.target.PointAt(&p0);
  link.SetValue(POINT{3, 4});
  EXPECT_EQ(p0.GetValue().y, 4);
}

}  // namespace
