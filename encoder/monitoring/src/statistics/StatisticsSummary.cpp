/*
 * Turns a job's lifetime statistics into a text table and saves it to a file. SaveSummaryFile
 * calls WriteSummaryFile, which finds the bags and the name for each entry by index and has
 * FormatSummaryRow lay out the line, then tells the user if the file could not be written. Numbers
 * pass through fixed-width printf columns shared by the two header lines and the rows, so a width
 * changed in one place has to change in all of them.
 */
#include "monitoring/StatisticsSummary.h"

#include <cstdarg>
#include <cstdio>
#include <memory>

#include "core/util/MessageBoxSeam.h"
#include "foundation/ReplacingFile.h"
#include "jobmodel/StreamStatisticsFace.h"
#include "monitoring/StatisticsList.h"

namespace {

// printf into a buffer of `size` characters with its NUL; what does not fit
// is cut.
std::string Bounded(size_t size, const char* format, ...) {
  // The size must be at least 1, because the last character is written whatever the text. The
  // array starts zeroed, so a failed format still gives a valid string.
  std::unique_ptr<char[]> buffer(new char[size]());
  va_list arguments;
  va_start(arguments, format);
  // Some C libraries answer a cut text with -1 and leave it unterminated:
  // the buffer's last character is the end whatever is answered.
  std::vsnprintf(buffer.get(), size, format, arguments);
  va_end(arguments);
  buffer[size - 1] = '\0';
  return std::string(buffer.get());
}

struct Clock {
  long days, hours, minutes, seconds;
};

// Parts of a second are dropped. 93784000 ms is 93784 s, or 26 whole hours, which gives 1 day, 2
// hours, 3 minutes and 4 seconds.
Clock ClockOf(ULONG ms) {
  const long total = static_cast<long>(ms / 1000);
  const long hours = total / 3600;
  return {hours / 24, hours % 24, total / 60 % 60, total % 60};
}

// Calls the getter passed as a member pointer, so one helper serves each property type. False for
// a null bag or a failed call, and callers give their variables a default of 0 for that case.
template <class T>
bool Read(ITypedPropertyBag* bag, HRESULT (STDMETHODCALLTYPE ITypedPropertyStore::*get)(const char*, T*),
          const char* name, T* value) {
  return bag && SUCCEEDED((bag->*get)(name, value));
}

}  // namespace

// The five leading spaces match the width of " ad: " at the start of a row.
std::string SummaryHeaderLine1() {
  return Bounded(kSummaryLineSize, "     %-6s | %-7s | %-6s | %-4s | %-17s | %-3s | %-17s | %-4s |%s", "Total",
                 "Audio", "Video", "Avg", "Min", "Avg", "Min", "Pre-", "Audience Name");
}

std::string SummaryHeaderLine2() {
  return Bounded(kSummaryLineSize, "     %-6s | %-7s | %-6s | %-4s | %-17s | %-3s | %-17s | %-4s |", "kbps", "kbps",
                 "kbps", "FPS", "FPS", "QI", "QI", "roll");
}

// The day part appears only from 24 hours on: 12.5 at 3784000 ms gives "12.5@01:03:04", and at
// 93784000 ms "12.5@001:02:03:04". The longer one is 17 characters, just the width of its column.
std::string MinimumText(double value, ULONG ms) {
  const Clock at = ClockOf(ms);
  return at.days == 0 ? Bounded(kMinimumTextSize, "%.1lf@%02ld:%02ld:%02ld", value, at.hours, at.minutes, at.seconds)
                      : Bounded(kMinimumTextSize, "%.1lf@%03ld:%02ld:%02ld:%02ld", value, at.days, at.hours,
                                at.minutes, at.seconds);
}

// The overload for quality, chosen by the LONG argument: the value prints without a decimal.
std::string MinimumText(LONG value, ULONG ms) {
  const Clock at = ClockOf(ms);
  return at.days == 0 ? Bounded(kMinimumTextSize, "%d@%02ld:%02ld:%02ld", static_cast<int>(value), at.hours,
                                at.minutes, at.seconds)
                      : Bounded(kMinimumTextSize, "%d@%03ld:%02ld:%02ld:%02ld", static_cast<int>(value), at.days,
                                at.hours, at.minutes, at.seconds);
}

// Either bag may be null, and a null name prints as nothing. The row is cleared first, so a caller
// that gets E_FAIL holds an empty string and no earlier text.
HRESULT FormatSummaryRow(const char* name, ITypedPropertyBag* video, ITypedPropertyBag* audio, std::string* row) {
  if (!row) return E_POINTER;
  row->clear();
  if (!name) name = "";
  ULONG audioBitrate = 0;
  double audioPreroll = 0;
  const bool audioRate = Read(audio, &ITypedPropertyStore::GetUInt32, kStatBitrate, &audioBitrate);
  const bool audioHasPreroll = Read(audio, &ITypedPropertyStore::GetDouble, kStatPreroll, &audioPreroll);
  // One readable property is enough for a stream to count; the others then show as 0. Only a
  // stream with none is shown as "n/a".
  const bool audioValid = audioRate || audioHasPreroll;
  const double audioKbps = audioBitrate * 0.001;

  ULONG videoBitrate = 0, fpsTime = 0, qualityTime = 0;
  double fps = 0, minimumFps = 0, videoPreroll = 0;
  LONG quality = 0, minimumQuality = 0;
  bool videoValid = false;
  // The |= does not short-circuit, so each Read runs and fills its variable even after one has
  // succeeded. With || the later values would stay 0.
  videoValid |= Read(video, &ITypedPropertyStore::GetUInt32, kStatBitrate, &videoBitrate);
  videoValid |= Read(video, &ITypedPropertyStore::GetDouble, kStatFps, &fps);
  videoValid |= Read(video, &ITypedPropertyStore::GetDouble, kStatMinimumFps, &minimumFps);
  videoValid |= Read(video, &ITypedPropertyStore::GetInt32, kStatQuality, &quality);
  videoValid |= Read(video, &ITypedPropertyStore::GetInt32, kStatMinimumQuality, &minimumQuality);
  videoValid |= Read(video, &ITypedPropertyStore::GetDouble, kStatPreroll, &videoPreroll);
  videoValid |= Read(video, &ITypedPropertyStore::GetUInt32, kStatMinimumFpsTime, &fpsTime);
  videoValid |= Read(video, &ITypedPropertyStore::GetUInt32, kStatMinimumQualityTime, &qualityTime);

  // Adding 0.5 before the cut rounds to the nearest whole number. The total uses the rounded video
  // rate but the exact audio rate: 300700 and 63600 bit/s give 301 and 63.6, so the total is 365,
  // although the raw sum of 364.3 would round to 364.
  const long videoKbps = static_cast<long>(videoBitrate * 0.001 + 0.5);
  const long total = static_cast<long>(videoKbps + audioKbps + 0.5);
  // The row has one preroll column, so the longer of the two is shown; a missing one counts as 0.
  const long preroll = static_cast<long>((videoPreroll > audioPreroll ? videoPreroll : audioPreroll) + 0.5);
  const std::string minimumFpsText = MinimumText(minimumFps, fpsTime);
  const std::string minimumQualityText = MinimumText(minimumQuality, qualityTime);

  if (videoValid && audioValid) {
    *row = Bounded(kSummaryLineSize, " ad: %-6ld | %-7.1f | %-6ld | %-4.1lf | %-17s | %-3ld | %-17s | %-4ld |%s", total,
                   audioKbps, videoKbps, fps, minimumFpsText.c_str(), static_cast<long>(quality),
                   minimumQualityText.c_str(), preroll, name);
  } else if (videoValid) {
    *row = Bounded(kSummaryLineSize, " ad: %-6ld | %-7s | %-6ld | %-4.1lf | %-17s | %-3ld | %-17s | %-4ld |%s", total,
                   "n/a", videoKbps, fps, minimumFpsText.c_str(), static_cast<long>(quality),
                   minimumQualityText.c_str(), preroll, name);
  } else if (audioValid) {
    *row = Bounded(kSummaryLineSize, " ad: %-6ld | %-7.1f | %-6s | %-4s | %-17s | %-3s | %-17s | %-4ld |%s", total,
                   audioKbps, "n/a", "n/a", "n/a", "n/a", "n/a", preroll, name);
  } else {
    return E_FAIL;
  }
  return S_OK;
}

// Keeps two kinds of failure apart: fileFailed tells that the file could not be written, while the
// result also carries a row that could not be formatted. A null path returns before fileFailed is
// set, so the caller has to initialise it.
HRESULT WriteSummaryFile(const char* path, const std::string& title, const JobRecord& job, LONG totalKbps,
                         bool* fileFailed) {
  if (!path || !fileFailed) return E_POINTER;
  HRESULT result = S_OK;
  // Text mode: the C library stores each "\n" as CR LF.
  *fileFailed = FAILED(WriteReplacingFile(path, "w", [&](std::FILE* file) {
    InterfacePtr<IKVAudienceCollection> audiences = JobAudiences(job);
    const ULONG count = audiences.IsSet() ? audiences->GetAudienceCount() : 0;
    if (count > 0) {
      std::fprintf(file, "%s:\n\n%s\n%s\n", title.c_str(), SummaryHeaderLine1().c_str(),
                   SummaryHeaderLine2().c_str());
    }
    // A failed row ends the loop, after its empty text has been written as a blank line. The total
    // line still follows, and the callback returns true, since a bad row is not a file error.
    for (size_t i = 0; i < job.statistics.size() && SUCCEEDED(result); ++i) {
      ITypedPropertyBag* entry = job.statistics[i].Get();
      InterfacePtr<ITypedPropertyBag> video = StatisticsBag(entry, "video", "lifetime");
      InterfacePtr<ITypedPropertyBag> audio = StatisticsBag(entry, "audio", "lifetime");
      // Looked up again by index, because a statistics entry does not hold its audience's name. An
      // audience that is gone or unnamed shows as "n/a", and its figures are still printed.
      InterfacePtr<IKVAudience> audience = JobAudience(job, static_cast<ULONG>(i));
      const char* name = nullptr;
      if (!audience.IsSet() || FAILED(audience->GetString("name", &name)) || !name) name = "n/a";
      std::string row;
      result = FormatSummaryRow(name, video.Get(), audio.Get(), &row);
      std::fprintf(file, "%s\n", row.c_str());
    }
    if (count > 0) std::fprintf(file, "\nTotal Bitrate = %ld%s", static_cast<long>(totalKbps), "kbps\n");
    return true;
  }));
  // A file failure outranks a row failure.
  return *fileFailed ? E_FAIL : result;
}

// Only a failed write raises the message box. A row failure or a null path comes back as a code
// alone, which the caller has to handle.
HRESULT SaveSummaryFile(const char* path, const std::string& title, const JobRecord& job, LONG totalKbps) {
  bool fileFailed = false;
  const HRESULT hr = WriteSummaryFile(path, title, job, totalKbps, &fileFailed);
  if (fileFailed) {
    const std::string text = std::string("The summary could not be written to ") + (path ? path : "") + ".";
    ShowMessageBox(nullptr, text.c_str(), "Save Summary As", MB_OK | MB_ICONERROR);
  }
  return hr;
}
