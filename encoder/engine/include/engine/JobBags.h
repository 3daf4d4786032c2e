#pragma once
// Reading the SDK's bags and the product's text objects as the job parts
// need them (BagText and the job queries: JobQueries.h).
#include <string>

#include "core/com/InterfacePtr.h"
#include "core/text/TextFunctions.h"
#include "jobmodel/MediaProfileFace.h"
#include "kestrin/JobRecord.h"

// Whether the bag holds the text under the key (compared exactly).
bool BagTextIs(ITypedPropertyBag* bag, const char* key, const char* text);
// The part of a path after its last "\" (the whole path without one).
std::string FileNameOf(const std::string& path);
// The job's media profile (index 0), or null.
InterfacePtr<IKVMediaProfile> MediaProfileOf(const JobRecord& job);
// The audience collection of the job's media profile, or null.
InterfacePtr<IKVAudienceCollection> AudienceCollectionOf(const JobRecord& job);
// The job's first input, or null.
InterfacePtr<ITypedPropertyBag> FirstInputOf(const JobRecord& job);
