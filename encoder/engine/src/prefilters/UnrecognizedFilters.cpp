/*
 * Finds the filters in a job's chain that failed to initialise and lets the user decide whether
 * the job still opens. The chain is first read into a list of distinct names, then one question is
 * put through the caller's callback, worded for one name or several. Only a yes removes those
 * filters from the chain; a no leaves it as it was and fails the check.
 */
#include "engine/UnrecognizedFilters.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/com/InterfacePtr.h"
#include "engine/PrefilterRecords.h"

namespace {

// The patterns are filled by position: the job name comes first and the filter name, where there
// is one, second.
struct Texts {
  const char* oneCaption;
  const char* oneText;  // job name, filter name
  const char* severalCaption;
  const char* severalText;  // job name
};

constexpr Texts kPrefilterTexts = {
    "Unrecognized pre-filter",
    "'%s' contains unrecognized prefilter '%s'.  The filter reference will be ignored when you open this job, "
    "and will not be included if you later save it. Do you still want to open this job?",
    "Unrecognized pre-filters",
    "'%s' contains unrecognized prefilters.  The filter references will be ignored when you open this job, "
    "and will not be included if you later save it. Do you still want to open this job?"};

constexpr Texts kPostfilterTexts = {
    "Unrecognized Post-filter",
    "'%s' contains unrecognized postfilter '%s'.  The filter reference will be ignored when you open this job, "
    "and will not be included if you later save it. Do you still want to open this job?",
    "Unrecognized Post-filters",
    "'%s' contains unrecognized postfilters.  The filter references will be ignored when you open this job, "
    "and will not be included if you later save it. Do you still want to open this job?"};

// Measures first with a null buffer, then prints into a string of that size; the extra 1 is the
// string's own terminator. A pattern with a single %s ignores `second`. A failed measurement gives
// an empty string.
std::string Format(const char* pattern, const char* first, const char* second = "") {
  const int size = std::snprintf(nullptr, 0, pattern, first, second);
  std::string text(size > 0 ? size : 0, '\0');
  std::snprintf(text.data(), text.size() + 1, pattern, first, second);
  return text;
}

}  // namespace

std::vector<std::string> UnrecognizedFilterNames(IKVFilterChain* chain) {
  std::vector<std::string> names;
  // A null chain counts as empty, so the caller gets no names and asks nothing.
  const ULONG count = chain ? chain->GetFilterCount() : 0;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<ITypedPropertyBag> entry;
    const char* status = nullptr;
    const char* name = nullptr;
    // An entry that can't be read, has no status or has no name is skipped rather than reported.
    if (FAILED(chain->GetFilter(i, entry.Receive())) || FAILED(entry->GetString("Status", &status)) || !status ||
        std::strcmp(status, "initializationFailed") != 0 || FAILED(entry->GetString("pluginName", &name)) ||
        !name) {
      continue;
    }
    // Failed entries A, B, A give {A, B}. The name is copied into the list, so it no longer
    // depends on the entry it came from.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
  }
  return names;
}

HRESULT CheckUnrecognizedFilters(IKVFilterChain* chain, const char* jobName, FilterKind kind,
                                 const YesNoQuestion& ask) {
  const std::vector<std::string> names = UnrecognizedFilterNames(chain);
  if (names.empty()) return S_OK;
  const Texts& texts = kind == FilterKind::kPrefilter ? kPrefilterTexts : kPostfilterTexts;
  const char* job = jobName ? jobName : "";
  // Counts distinct names, so one filter that failed twice still gets the singular text.
  const bool one = names.size() == 1;
  const std::string text = one ? Format(texts.oneText, job, names[0].c_str()) : Format(texts.severalText, job);
  if (!ask(one ? texts.oneCaption : texts.severalCaption, text.c_str())) return E_FAIL;
  // Runs for postfilter chains too. The names were collected beforehand, so removing entries can't
  // upset the index loop that found them.
  for (const std::string& name : names) RemoveAllPrefilters(chain, name.c_str());
  return S_OK;
}
