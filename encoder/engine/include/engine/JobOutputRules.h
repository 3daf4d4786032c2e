#pragma once
// What a job's audiences and destinations say about its outputs: VBR and
// legacy push (which do not go together), its file destinations and their
// extensions, and the output file a new input may bring.
#include <string>

#include "jobmodel/JobFace.h"
#include "kestrin/JobRecord.h"

// Whether an audience's video stream has a variable bit rate ("vbrBitrate"
// or "vbrQuality" as its "encodingType").
bool JobIsVBR(IKVJob* job);
// Whether a destination of the job is a legacy push server ("k4PushServer").
bool JobHasLegacyPush(IKVJob* job);
// The job's destinations whose "pluginType" is "fileDestination", ignoring case.
LONG CountFileDestinations(const JobRecord& job);

// A file destination's name with the extension its job's audiences ask
// for: ".kvvb" with a VBR audience, else ".kv"; without audiences ".kv"
// unless it already is ".kvvb". Another extension stays in the stem.
std::string NormalizedOutputName(const std::string& filename, bool hasAudiences, bool vbr);
// Rewrites the "filename" of every file destination of the job as above.
HRESULT NormalizeOutputExtensions(IKVJob* job);

// The automatic output of an input file: in the input's folder (`sameDir`)
// or in `folder` (a "\" added when it lacks one), the input's file name
// with "kv" after its last "." (".kv" appended when it has none).
std::string AutoOutputPath(const std::string& input, bool sameDir, std::string folder);
