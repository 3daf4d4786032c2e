/*
 * Shows the encoding statistics of one job in a grid, with a row for each audience. SetJob builds
 * the rows with names and "n/a", and FillStatistics later overwrites the figures and returns the
 * summed bit rate. Rows and list entries are matched by position alone, so both must be in the
 * same order. rows_ is counted here, apart from the grid's own count, and has to be kept in step
 * when rows are added, removed or cleared. Selection changes and the delete key are passed on to
 * the manager's client.
 */
#include "monitoring/StatisticsGridActor.h"

#include <cstdio>
#include <string>

#include "jobmodel/StreamStatisticsFace.h"
#include "kestrin/TextActors.h"
#include "monitoring/StatisticsList.h"

namespace {

constexpr char kNotAvailable[] = "n/a";
constexpr LONG kEncoding = kJobEncoding;

// The values are the grid's column numbers. AppendRow puts "n/a" in the columns from kTotal up to
// kColumns, so the name must stay first.
enum Column : long {
  kName,
  kTotal,
  kVideoRate,
  kAudioRate,
  kFps,
  kMinimumFps,
  kQuality,
  kMinimumQuality,
  kPreroll,
};

// Integer division drops the remainder: 128000 gives "128 kbps", and 1999 gives "1 kbps".
std::string Kbps(ULONG bitsPerSecond) { return std::to_string(bitsPerSecond / 1000) + " kbps"; }

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

// The figures of one row as they are read, for its total and preroll.
struct RowFigures {
  int videoValues = 0;  // video reads that succeeded
  bool videoRate = false;
  ULONG videoKbps = 0;
  bool audioRate = false;
  ULONG audioKbps = 0;
  bool hasPreroll = false;
  double preroll = 0;

  void Preroll(double value) {
    // Keeps the largest value offered. The flag lets the first one in whatever its size, so a
    // preroll of 0 still counts as read.
    if (!hasPreroll || value > preroll) preroll = value;
    hasPreroll = true;
  }
};

}  // namespace

HRESULT StatisticsGridActor::TakeControl(IUnknown* control, IKSOXmlElement*) { return grid_.Take(control); }

void StatisticsGridActor::DropControl() { grid_.Drop(); }

void StatisticsGridActor::OnRegistered(IKSOXmlElement*) {
  // The manager is remembered because StopListening needs the same one to take this client out
  // again.
  focusManager_ = AddFocusClient(Context(), this);
}

HRESULT StatisticsGridActor::StopListening(IUnknown* control) {
  const HRESULT hr = ManagedActor::StopListening(control);
  RemoveFocusClient(focusManager_, this);
  return hr;
}

HRESULT StatisticsGridActor::AppendRow(const char* name) {
  long index = -1;
  HRESULT hr = grid_.AppendRow(Context(), kColumns, &index);
  if (FAILED(hr)) return hr;
  // Counted as soon as the grid has the row, so rows_ stays right even if setting a cell fails
  // below.
  RowAdded(0, 0, 0);
  hr = grid_.SetCell(index, kName, name);
  for (long column = kTotal; column < kColumns && SUCCEEDED(hr); ++column) {
    hr = grid_.SetCell(index, column, kNotAvailable);
  }
  return hr;
}

HRESULT StatisticsGridActor::SetJob(JobRecord* job) {
  if (!job) return E_FAIL;
  // A null job leaves the grid as it was, but from here on the old rows are gone, even when the
  // job's audiences cannot be had.
  Clear();
  if (!grid_.IsSet()) return E_FAIL;
  InterfacePtr<IKVAudienceCollection> audiences = JobAudiences(*job);
  if (!audiences.IsSet()) return E_FAIL;
  HRESULT hr = S_OK;
  const ULONG count = audiences->GetAudienceCount();
  // Stops at the first failure and returns it. Rows added up to then stay in the grid.
  for (ULONG i = 0; i < count && SUCCEEDED(hr); ++i) {
    InterfacePtr<IKVAudience> audience;
    const char* name = nullptr;
    hr = audiences->GetAudience(i, audience.Receive());
    if (SUCCEEDED(hr)) hr = audience->GetString("name", &name);
    if (SUCCEEDED(hr)) hr = AppendRow(name);
  }
  return hr;
}

HRESULT StatisticsGridActor::RowAdded(LONG_PTR, LONG_PTR, LONG_PTR) {
  ++rows_;
  return S_OK;
}

long StatisticsGridActor::FillRow(long row, ITypedPropertyBag* entry, LONG state) {
  RowFigures figures;
  const bool encoding = state == kEncoding;
  // Writes a figure, or "n/a" when it cannot be read; whether it was read.
  auto cell = [&](long column, bool read, const std::string& text) {
    grid_.SetCell(row, column, read ? text.c_str() : kNotAvailable);
    return read;
  };

  InterfacePtr<ITypedPropertyBag> holder;
  if (entry && SUCCEEDED(entry->GetBag("video", holder.Receive())) && holder.IsSet()) {
    InterfacePtr<ITypedPropertyBag> current = StatisticsBag(entry, "video", "current");
    InterfacePtr<ITypedPropertyBag> lifetime = StatisticsBag(entry, "video", "lifetime");
    // The current figures are used while encoding, and the lifetime figures in the other states.
    ITypedPropertyBag* rates = encoding ? current.Get() : lifetime.Get();
    LONG quality = 0;
    ULONG bitrate = 0;
    double fps = 0;
    const bool qualityRead = rates && SUCCEEDED(rates->GetInt32(kStatQuality, &quality));
    // The returned bool adds 1 for a successful read and 0 otherwise. The total below uses this
    // count to tell a row without video figures from one that lacks just its bit rate.
    figures.videoValues += cell(kQuality, qualityRead, std::to_string(quality));
    // A quality-based video is set by its quality, not its bit rate, until
    // it has run.
    if (encoding || !qualityRead || state == kJobDone) {
      figures.videoRate = rates && SUCCEEDED(rates->GetUInt32(kStatBitrate, &bitrate));
      figures.videoValues += cell(kVideoRate, figures.videoRate, Kbps(bitrate));
      figures.videoKbps = bitrate / 1000;
    }
    // Each figure is read before its text is made.
    const bool fpsRead = rates && SUCCEEDED(rates->GetDouble(kStatFps, &fps));
    // Reading inside this call would not do: C++ does not fix the order in which arguments are
    // evaluated, so the text could be made from the old value.
    figures.videoValues += cell(kFps, fpsRead, Fixed(fps, 2));

    double minimumFps = 0, preroll = 0;
    LONG minimumQuality = 0;
    // Minimums and preroll come from the lifetime figures, even while encoding.
    const bool minimumFpsRead = lifetime.IsSet() && SUCCEEDED(lifetime->GetDouble(kStatMinimumFps, &minimumFps));
    figures.videoValues += cell(kMinimumFps, minimumFpsRead, Fixed(minimumFps, 2));
    const bool minimumQualityRead =
        lifetime.IsSet() && SUCCEEDED(lifetime->GetInt32(kStatMinimumQuality, &minimumQuality));
    figures.videoValues += cell(kMinimumQuality, minimumQualityRead, std::to_string(minimumQuality));
    if (lifetime.IsSet() && SUCCEEDED(lifetime->GetDouble(kStatPreroll, &preroll))) {
      figures.Preroll(preroll);
      ++figures.videoValues;
    }
  }

  holder.Release();
  if (entry && SUCCEEDED(entry->GetBag("audio", holder.Receive())) && holder.IsSet()) {
    InterfacePtr<ITypedPropertyBag> lifetime = StatisticsBag(entry, "audio", "lifetime");
    InterfacePtr<ITypedPropertyBag> rates = encoding ? StatisticsBag(entry, "audio", "current") : lifetime;
    ULONG bitrate = 0;
    figures.audioRate = rates.IsSet() && SUCCEEDED(rates->GetUInt32(kStatBitrate, &bitrate));
    cell(kAudioRate, figures.audioRate, Kbps(bitrate));
    figures.audioKbps = bitrate / 1000;
    double preroll = 0;
    if (lifetime.IsSet() && SUCCEEDED(lifetime->GetDouble(kStatPreroll, &preroll))) figures.Preroll(preroll);
  }

  // Video and audio share this cell, and the larger value is shown: 3.5 and 4.2 give "4.2".
  cell(kPreroll, figures.hasPreroll, Fixed(figures.preroll, 1));

  long total = -1;
  if (figures.audioRate) {
    // With audio, the total needs the video rate too unless no video figure was read. Video 700
    // and audio 128 give 828; a video with a quality but no rate leaves the total at -1, shown as
    // "n/a".
    if (figures.videoValues == 0 || figures.videoRate) total = static_cast<long>(figures.audioKbps + figures.videoKbps);
  } else if (figures.videoRate && figures.videoValues > 0) {
    total = static_cast<long>(figures.videoKbps);
  }
  cell(kTotal, total >= 0, std::to_string(total) + " kbps");
  return total;
}

LONG StatisticsGridActor::FillStatistics(StatisticsList* list, LONG state) {
  if (rows_ == 0) return -1;
  long sum = 0;
  for (ULONG row = 0; row < rows_; ++row) {
    // A row without a list entry shows "n/a" throughout.
    ITypedPropertyBag* entry = list && row < list->size() ? (*list)[row].Get() : nullptr;
    const long total = FillRow(static_cast<long>(row), entry, state);
    // Unknown totals of -1 are left out of the sum: 828, -1 and 300 give 1128. A sum of 0 is
    // returned as -1, the same as having no rows.
    if (total > 0) sum += total;
  }
  return sum > 0 ? sum : -1;
}

HRESULT StatisticsGridActor::RowRemoved(LONG index) {
  // The test keeps the unsigned count from wrapping round when it is already 0.
  if (rows_ > 0) --rows_;
  return grid_.RemoveRow(index);
}

HRESULT StatisticsGridActor::Clear() {
  rows_ = 0;
  return grid_.RemoveAll();
}

LONG StatisticsGridActor::RowCount() { return grid_.Count(); }

// Several selected rows count as no single choice and give -1, just like none.
LONG StatisticsGridActor::SelectedRow() { return grid_.SelectedCount() == 1 ? grid_.FirstSelected() : -1; }

HRESULT StatisticsGridActor::SelectRow(LONG index) {
  if (!grid_.IsSet() || index < 0 || index >= RowCount()) return E_FAIL;
  return grid_.Select(index);
}

HRESULT StatisticsGridActor::ScrollToSelection() {
  const long row = SelectedRow();
  // Without a single selected row there is nothing to scroll to, which is not treated as an error.
  return row >= 0 ? grid_.ScrollTo(row) : S_OK;
}

HRESULT StatisticsGridActor::SetClientData(LONG_PTR value) {
  clientData_ = value;
  return S_OK;
}

HRESULT StatisticsGridActor::SelectionChanged(IUnknown*) {
  auto* client = ManagerClient<IKestrinStatisticsGridActorClient>();
  return client ? client->RowSelected(SelectedRow(), Role()) : S_OK;
}

HRESULT StatisticsGridActor::Key(ULONG code) {
  auto* client = ManagerClient<IKestrinStatisticsGridActorClient>();
  // S_FALSE reports the key as not handled. Once it is accepted, the client is called even without
  // a single selected row and then receives -1.
  if (code != kKeyDelete || !client || !grid_.HasFocus()) return S_FALSE;
  client->RowActivated(SelectedRow(), Role());
  return S_OK;
}
