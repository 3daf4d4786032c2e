#pragma once
// One encoding job as the engine keeps it. The engine owns the record (it
// lives in the product's job list); the encoder UI's managers get pointers
// to it across the DLL boundary and only read it. Both DLLs are built by the
// same compiler from this one declaration.
//
// The record was a fixed 32-bit layout of pointers and 32-bit fields; here
// every object reference is pointer-sized in both builds and the start and
// end times are 64-bit seconds (-1 for none) in both builds.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "jobmodel/JobFace.h"

enum JobState : LONG {
  kJobNew = 1,
  kJobReady = 2,
  kJobQueued = 3,
  kJobTimeQueued = 4,  // shown by the job tray, never set by the engine
  kJobEncoding = 5,
  kJobPaused = 6,      // accepted by InterruptJob, never set by the engine
  kJobState7 = 7,      // accepted by InterruptJob, never set by the engine
  kJobStopped = 8,     // shown by the job tray, never set by the engine
  kJobDone = 9,
  kJobError = 10,
};

// One bag per audience of the job, in audience order: "video" and "audio",
// each holding a "current" and a "lifetime" bag of stream figures. The
// statistics managers build and fill it.
using StatisticsList = std::vector<InterfacePtr<ITypedPropertyBag>>;

// What the SDK last said about one output: {state, value}.
struct JobOutputState {
  LONG state = 0;
  LONG value = 0;
};

// Seconds since 1970, as the C library's time(); -1 when unset.
using JobTime = long long;
inline constexpr JobTime kNoJobTime = -1;

struct JobRecord {
  InterfacePtr<IUnknown> propertyObject;                // 1
  InterfacePtr<IKVJob> sdkJob;                          // 2
  std::vector<InterfacePtr<ITypedPropertyBag>> inputs;  // 3: the first is the job's input
  std::vector<InterfacePtr<ITypedPropertyBag>> outputs; // 4: in destination order
  std::vector<JobOutputState> outputStates;             // 5: one per output
  LONG state = kJobNew;                                 // 6
  std::string statusText;                               // 7
  LONG fields[5] = {};                                  // 8: the last is the monitored audience
  std::string fileName;                                 // 9
  InterfacePtr<IUnknown> objects[4];                    // 10: snapshot, preview sink hosts, run snapshot
  JobTime startTime = kNoJobTime;                       // 11
  JobTime endTime = kNoJobTime;                         // 12
  LONG secondPassReached = 0;                           // 13
  LONG stopRequested = 0;                               // 14
  LONG startRequested = 0;                              // 15
  StatisticsList statistics;                            // 16

  LONG& MonitoredAudience() { return fields[4]; }
  // The snapshots of the job's settings taken when it was last opened or
  // saved (whether closing it loses work) and after its last run (whether
  // a done job is to run again).
  InterfacePtr<IUnknown>& Snapshot() { return objects[0]; }
  InterfacePtr<IUnknown>& RunSnapshot() { return objects[3]; }
};

// A reference is one pointer in either build; the times and flags keep
// their widths in both.
static_assert(sizeof(InterfacePtr<IUnknown>) == sizeof(void*), "an object reference is pointer-sized");
static_assert(sizeof(JobTime) == 8, "job times are 64-bit in both builds");
static_assert(sizeof(JobOutputState) == 8, "an output state is two 32-bit values");
static_assert(sizeof(JobRecord::fields) == 20, "five 32-bit fields");
