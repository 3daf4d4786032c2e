#pragma once
// Sharing a box layout's extent along its axis among its children by their
// minimum, preferred and maximum sizes and their weights. Pure arithmetic on
// unsigned 32-bit values, independent of components.
#include <cstdint>
#include <vector>

struct DistributionRecord {
  // `min` and `pref` are brought down to `max` (unsigned comparisons).
  DistributionRecord(uint32_t min, uint32_t max, uint32_t pref, uint32_t weight);

  uint32_t min;
  uint32_t max;
  uint32_t pref;
  uint32_t weight;
  uint32_t size = 0;  // the result
  uint32_t fixed = 0;
};

class SizeDistribution {
 public:
  SizeDistribution(std::vector<DistributionRecord> records, uint32_t avail);

  // Shares the space. With enough room every record gets its maximum (the
  // rest stays empty); otherwise records grow by weight from their preferred
  // size towards their maximum, or from their minimum towards their preferred
  // size. Below the sum of the minima, `squeeze` shares the space by weight up
  // to each minimum; without it every record keeps its minimum and the
  // records overflow the space.
  void Distribute(bool squeeze);

  const std::vector<DistributionRecord>& Records() const { return records_; }

 private:
  using Field = uint32_t DistributionRecord::*;

  // Repeats weighted passes from each free record's `lower` value, fixing the
  // records that leave [lower, upper], until a pass fixes none.
  void Grow(Field lower, Field upper);
  void Fix(DistributionRecord& record);
  // A null field stands for 0.
  static uint32_t Value(const DistributionRecord& record, Field field);
  // Over the records not fixed; in 64 bits, so sums of large limits compare
  // truly with the space.
  uint64_t Total(Field field) const;

  std::vector<DistributionRecord> records_;
  uint32_t avail_;
};
