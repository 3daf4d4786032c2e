#pragma once
// What the job list reads of a job's SDK objects.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "jobmodel/BagString.h"
#include "kestrin/JobRecord.h"

// The audiences of the job's media profile (0 without a profile).
LONG JobAudienceCount(JobRecord* job);
// The same; false, `count` untouched, when the profile or its audiences
// cannot be read.
bool ReadJobAudienceCount(JobRecord* job, LONG* count);
// The destinations of the job's media profile, in order.
std::vector<InterfacePtr<ITypedPropertyBag>> JobDestinations(IKVJob* job);
// The file name of a path: after its last '\', before its last '.'.
std::string FileTitle(const std::string& path);
