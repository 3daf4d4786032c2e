#include "core/layouts/SizeDistribution.h"

#include <algorithm>
#include <utility>

DistributionRecord::DistributionRecord(uint32_t min, uint32_t max, uint32_t pref, uint32_t weight)
    : min(std::min(min, max)), max(max), pref(std::min(pref, max)), weight(weight) {}

SizeDistribution::SizeDistribution(std::vector<DistributionRecord> records, uint32_t avail)
    : records_(std::move(records)), avail_(avail) {}

void SizeDistribution::Distribute(bool squeeze) {
  for (DistributionRecord& record : records_) record.size = record.fixed = 0;

  if (avail_ >= Total(&DistributionRecord::max)) {
    for (DistributionRecord& record : records_) record.size = record.max;
  } else if (avail_ > Total(&DistributionRecord::pref)) {
    Grow(&DistributionRecord::pref, &DistributionRecord::max);
  } else if (avail_ > Total(&DistributionRecord::min)) {
    Grow(&DistributionRecord::min, &DistributionRecord::pref);
  } else if (!squeeze) {
    for (DistributionRecord& record : records_) record.size = record.min;
  } else {
    Grow(nullptr, &DistributionRecord::min);
  }
}

void SizeDistribution::Grow(Field lower, Field upper) {
  bool fixedAny = true;
  while (fixedAny) {
    for (DistributionRecord& record : records_) {
      if (!record.fixed) record.size = Value(record, lower);
    }
    // Only fixed records have left [lower, upper], so `avail_` covers the
    // lower values of the free ones.
    uint32_t surplus = static_cast<uint32_t>(avail_ - Total(lower));
    // Weights are summed and multiplied in 64 bits: large weights (or many)
    // would overflow 32 and hand out more than the surplus.
    uint64_t weights = 0;
    for (const DistributionRecord& record : records_) {
      if (!record.fixed) weights += record.weight;
    }
    for (DistributionRecord& record : records_) {
      if (record.fixed) continue;
      const uint64_t share = weights == 0 ? surplus : uint64_t{record.weight} * surplus / weights;
      surplus -= static_cast<uint32_t>(share);
      weights -= record.weight;
      record.size += static_cast<uint32_t>(share);
    }
    // A record is fixed at most once per pass, so its size leaves `avail_`
    // once and the space left cannot wrap.
    fixedAny = false;
    for (DistributionRecord& record : records_) {
      if (record.fixed) continue;
      if (record.size < Value(record, lower)) {
        record.size = Value(record, lower);
      } else if (record.size > Value(record, upper)) {
        record.size = Value(record, upper);
      } else {
        continue;
      }
      Fix(record);
      fixedAny = true;
    }
  }
}

uint32_t SizeDistribution::Value(const DistributionRecord& record, Field field) {
  return field ? record.*field : 0;
}

void SizeDistribution::Fix(DistributionRecord& record) {
  record.fixed = 1;
  avail_ -= record.size;
}

uint64_t SizeDistribution::Total(Field field) const {
  uint64_t total = 0;
  for (const DistributionRecord& record : records_) {
    if (!record.fixed) total += Value(record, field);
  }
  return total;
}
