#pragma once
// The texts the main window shows for a job and what it reads back from
// text objects.
#include <optional>
#include <string>

#include "core/text/TextFunctions.h"
#include "kestrin/JobRecord.h"

// The job's "name"; empty when it has none.
std::string JobName(const JobRecord& job);
HRESULT SetJobName(const JobRecord& job, const char* name);

// The job tray's state text; none for a state whose cell keeps its text
// (7 and states outside 1-10).
std::optional<std::string> JobStateText(const JobRecord& job);

// A start or finish time in local time, "12:05:09 PM"; "--" when unset.
std::string JobClockText(JobTime time);
