#pragma once
// What a job's audiences and destinations say about its outputs: VBR and
// legacy push (which do not go together), its file destinations and their
// extensions, and the output file a new input may bring.
#include <initializer_list>
#include <string>

#include "jobmodel/JobFace.h"
#include "kestrin/JobRecord.h"

// The job messages about broadcasting a variable bit rate.
inline constexpr LONG kVbrNeedsServer = 3;
inline constexpr LONG kLegacyPushWithVbr = static_cast<LONG>(0x80000004);
inline constexpr char kVbrNeedsServerText[] =
    "Broadcasting with a variable bit rate audience requires Zelvik Server.";
inline constexpr char kLegacyPushText[] = "The Legacy Push broadcast method is incompatible with any VBR audience.";

// Whether an audience's video stream has a variable bit rate ("vbrBitrate"
// or "vbrQuality" as its "encodingType").
bool JobIsVBR(IKVJob* job);
// Whether a destination of the job is a legacy push server ("k4PushServer").
bool JobHasLegacyPush(IKVJob* job);
// The "pluginType"s of server destinations.
inline constexpr std::initializer_list<const char*> kServerTypes = {"k4PushServer", "pushServer", "pullServer"};
// The job's destinations whose "pluginType" is one of `types`, ignoring case
// (0 without a job).
LONG CountDestinationsOf(JobRecord* job, std::initializer_list<const char*> types);
// The job's destinations whose "pluginType" is "fileDestination", ignoring case.
LONG CountFileDestinations(const JobRecord& job);

// A file destination's name with the extension its job's audiences ask
// for: ".kvvb" with a VBR audience, else ".kv"; without audiences ".kv"
// unless it already is ".kvvb". Another extension stays in the stem.
std::string NormalizedOutputName(const std::string& filename, bool hasAudiences, bool vbr);
// The same for the audiences of `job`.
std::string NormalizedOutputNameOf(IKVJob* job, const std::string& filename);
// Rewrites the "filename" of every file destination of the job as above.
HRESULT NormalizeOutputExtensions(IKVJob* job);

// The automatic output of an input file: in the input's folder (`sameDir`)
// or in `folder` (a "\" added when it lacks one), the input's file name
// with "kv" after its last "." (".kv" appended when it has none).
std::string AutoOutputPath(const std::string& input, bool sameDir, std::string folder);
