#pragma once
// The check a job file's filter chains get when it is opened: filters the
// SDK could not start ("Status" "initializationFailed") are named to the
// user, who either drops them or abandons the open.
#include <functional>
#include <string>
#include <vector>

#include "jobmodel/FilterChainFace.h"

enum class FilterKind { kPrefilter, kPostfilter };

// The question: caption and text in, Yes out.
using YesNoQuestion = std::function<bool(const char* caption, const char* text)>;

// The "pluginName" of every failed entry, each once, in chain order.
std::vector<std::string> UnrecognizedFilterNames(IKVFilterChain* chain);

// S_OK when nothing failed or the user keeps the job (the failed entries
// are then removed); E_FAIL when the user abandons the open.
HRESULT CheckUnrecognizedFilters(IKVFilterChain* chain, const char* jobName, FilterKind kind,
                                 const YesNoQuestion& ask);
