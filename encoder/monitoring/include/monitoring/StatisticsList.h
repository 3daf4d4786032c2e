#pragma once
// Building and filling a job's statistics list (JobRecord::statistics): one
// bag per audience with "video" and "audio" bags, each holding "current" and
// "lifetime" bags of stream figures.
#include "core/com/InterfacePtr.h"
#include "jobmodel/JobFactoryFace.h"
#include "jobmodel/MediaProfileFace.h"
#include "kestrin/JobRecord.h"

// The job's audience collection (its media profile's), or empty.
InterfacePtr<IKVAudienceCollection> JobAudiences(const JobRecord& job);
// The audience at `index`, or empty when the job has no such audience.
InterfacePtr<IKVAudience> JobAudience(const JobRecord& job, ULONG index);

// A new empty list entry for each audience, made through `factory`, with
// "video" unless the job's "disableVideo" is set and "audio" unless its
// "disableAudio" is. A bag that cannot be made stops it with E_OUTOFMEMORY;
// the entries made so far stay. E_FAIL for a job without audiences' list.
HRESULT BuildStatisticsList(JobRecord& job, IKVJobFactory* factory);

// The "lifetime" bags of a job that is not encoding, from its audiences'
// settings: what each stream is set to (bit rates, frame rate, quality for a
// quality-based video, preroll). Only audiences that have a list entry.
HRESULT FillConfigurationStatistics(JobRecord& job);

// The "current" or "lifetime" bag of an entry's "video" or "audio" bag, or
// empty.
InterfacePtr<ITypedPropertyBag> StatisticsBag(ITypedPropertyBag* entry, const char* stream, const char* period);
