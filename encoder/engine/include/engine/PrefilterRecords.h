#pragma once
// The prefilter chain of a job's input: prefilters are described as bags
// (records) that the SDK's job factory turns into filter objects, found by
// their "pluginName" and kept in the input's chain.
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/JobFactoryFace.h"

// The chain of the job's input; E_INVALIDARG without a job, else the get's
// failure (E_FAIL without input) or E_NOINTERFACE for an input without one.
HRESULT InputChain(IKVJob* job, IKVFilterChain** chain);

// The first entry whose "pluginName" is `pluginName` (exact), and its index
// (either out may be null); E_INVALIDARG without a chain, E_FAIL when the
// chain is empty or nothing matches.
HRESULT FindPrefilter(IKVFilterChain* chain, const char* pluginName, ITypedPropertyBag** found, ULONG* index);
// Entries of that "pluginName" (unreadable names are skipped).
ULONG CountPrefilters(IKVFilterChain* chain, const char* pluginName);
// Removes the first match; E_FAIL when there is none.
HRESULT RemovePrefilter(IKVFilterChain* chain, const char* pluginName);
// Removes every match; 0.
HRESULT RemoveAllPrefilters(IKVFilterChain* chain, const char* pluginName);
// Appends every entry of `source`, in order, to `target`; the first failure.
HRESULT CopyPrefilters(IKVFilterChain* source, IKVFilterChain* target);
// A new empty bag of the factory with "pluginType" set.
HRESULT NewPrefilterRecord(IKVJobFactory* factory, const char* pluginType, ITypedPropertyBag** record);
// The factory's filter made from the record, appended to the chain.
HRESULT AppendPrefilter(IKVJobFactory* factory, IKVFilterChain* chain, ITypedPropertyBag* record);
