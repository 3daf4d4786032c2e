#pragma once
// Jobs of the SDK stand-in for the statistics tests, as JobRecords, and the
// figures of their statistics lists.
#include <string>

#include "DemoJob.h"
#include "StagedEncoderSdk.h"
#include "kestrin/JobRecord.h"

namespace statstest {

// A video stream of `fps` and an audio stream of `audioRate` bits per second.
DemoStream Video(double fps, double preroll = -1);
DemoStream QualityVideo(double fps, ULONG quality);
DemoStream Audio(ULONG rate, double preroll = -1);

// A record of a new job made with `settings`, stepping every 2 ms.
JobRecord MakeJob(const testsupport::StagedEncoderSdk& sdk, DemoJobSettings settings);

// The "current" or "lifetime" bag of entry `index`'s "video" or "audio".
InterfacePtr<ITypedPropertyBag> Bag(const JobRecord& job, size_t index, const char* stream, const char* period);

}  // namespace statstest
