#pragma once
// What a job's input and audiences say about its media: whether the input
// is usable and has video or audio, and whether the audiences encode them.
#include "core/com/InterfacePtr.h"
#include "jobmodel/FilterChainFace.h"
#include "kestrin/JobRecord.h"

// An input in "Error" or "initializationFailed" has no media to show.
bool InputUsable(ITypedPropertyBag* input);
// The usable input's "hasVideo" / "hasAudio".
bool JobHasVideo(const JobRecord& job);
bool JobHasAudio(const JobRecord& job);
// Unless the audience collection holds a true "disableVideo" /
// "disableAudio": a missing key means the medium is encoded.
bool VideoEnabled(IKVJob* job);
bool AudioEnabled(IKVJob* job);
// Whether the job's state is encoding (5) or 7: its video prefilters stay.
bool JobRunning(const JobRecord& job);
// The prefilter chain of the job's first input, or null.
InterfacePtr<IKVFilterChain> InputChainOf(const JobRecord& job);
