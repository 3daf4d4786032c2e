#include "monitoring/LogReceiver.h"

#include <cstdio>

#include "logviewer/LogGridRows.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/dll/DllAccessPath.h"
#include "core/text/TextFunctions.h"
#include "foundation/ReplacingFile.h"
#include "interfaces/Component.h"
#include "interfaces/DispatchService.h"
#include "monitoring/DebugMarker.h"

namespace {

using GetLogSystemProc = HRESULT(__cdecl*)(ILogSystem** system);

// The flush, run on the GUI thread by the host's dispatch service.
class FlushCallback final : public MultiInterfaceObject<IDispatchCallback> {
 public:
  void Hold(IKestrinLogReceiver* receiver) { receiver_ = InterfacePtr<IKestrinLogReceiver>(receiver); }
  HRESULT STDMETHODCALLTYPE Run() override { return receiver_.IsSet() ? receiver_->FlushPending() : S_OK; }

 private:
  InterfacePtr<IKestrinLogReceiver> receiver_;
};

}  // namespace

LogReceiver::LogReceiver() : debug_(DebugMarkerPresent()) {}

// ---- Grid

HRESULT LogReceiver::ListenTo(IUnknown* control, IKSOXmlElement* element) {
  const HRESULT hr = ActorBase::ListenTo(control, element);
  if (FAILED(hr) || !element) return E_FAIL;
  std::lock_guard<RecursiveMutex> guard(lock_);
  grid_ = InterfacePtr<IUnknown>(control);
  listener_ = FaceOf<IGridDataListener>(control);
  binding_ = FaceOf<IGridDataBinding>(control);
  // Records that came while no grid listened wait as pending rows: a flush
  // brings them in as it does those that arrive.
  if (store_.PendingRows() > 0) PostFlush();
  if (binding_.IsSet()) return binding_->SetDataSource(Source());
  if (listener_.IsSet()) {
    for (long row = 0; row < store_.ShownRows(); ++row) listener_->RowInserted(Source(), row);
  }
  return E_FAIL;
}

HRESULT LogReceiver::StopListening(IUnknown* control) {
  ActorBase::StopListening(control);
  std::lock_guard<RecursiveMutex> guard(lock_);
  const HRESULT hr = binding_.IsSet() ? binding_->SetDataSource(nullptr) : S_OK;
  binding_.Release();
  listener_.Release();
  grid_.Release();
  return hr;
}

long LogReceiver::RowsInView() {
  const auto component = FaceOf<IOstrelComponent>(grid_.Get());
  SIZE size{};
  if (!component.IsSet() || FAILED(component->GetSize(&size))) return 0;
  return std::max(0L, LogGridRowsInView(size.cy));
}

// ---- Messages

HRESULT LogReceiver::OnLogMessage(const char* source, unsigned long level, long areaCode, const char* areaName,
                                  long time, long, const char* text, const char* job) {
  if (!debug_ && (level & kLevelDebugOnly)) return S_OK;
  LogRecord record = MakeLogRecord(source, level, areaCode, areaName, time, text, job);
  std::lock_guard<RecursiveMutex> guard(lock_);
  const bool accepted = filter_.Accepts(record.level, record.source, record.code);
  store_.Add(std::move(record));
  if (accepted) {
    store_.ShowNewest();
    return PostFlush();
  }
  // Rows of dropped records leave the grid in a flush too.
  if (store_.StaleRows() > 0) return PostFlush();
  return S_OK;
}

HRESULT LogReceiver::PostFlush() {
  if (!opener_.IsSet() || flushWaiting_.exchange(true)) return S_OK;
  InterfacePtr<IUnknown> made;
  HRESULT hr = CreateAggregatable<FlushCallback>(nullptr, made.Receive());
  if (FAILED(hr)) {
    flushWaiting_ = false;
    return E_OUTOFMEMORY;
  }
  static_cast<FlushCallback*>(static_cast<AggregatableObject*>(made.Get()))->Hold(this);
  hr = opener_->PostCallback(made.Get());
  if (FAILED(hr)) flushWaiting_ = false;
  return S_OK;
}

HRESULT LogReceiver::FlushPending() {
  // Cleared first: a message that comes while this flush runs posts the next.
  flushWaiting_ = false;
  const ULONGLONG start = GetTickCount64();
  if (closed_ || !listener_.IsSet()) return S_OK;
  std::lock_guard<RecursiveMutex> guard(lock_);
  const auto grid = FaceOf<IGridElement>(grid_.Get());
  const long inView = RowsInView();
  const long stale = store_.RemoveStaleRows();
  const long shownBefore = store_.ShownRows();
  // The grid follows the newest row only while the last row is in view.
  const bool following =
      grid.IsSet() && (shownBefore == 0 || grid->GetFirstVisibleRow() + inView - 1 >= shownBefore - 1);
  while (store_.PendingRows() > 0) {
    const long row = store_.ShowNextPending();
    if (LogRecord* record = store_.RecordOfRow(row)) BuildRow(*record);
    if (GetTickCount64() - start >= kFlushSliceMilliseconds) break;
  }
  // The grid hears once a flush: it keeps no rows of its own, only the cells
  // in view, so one notice brings in every row shown here. Told row by row,
  // each refreshed the cells in view and laid the grid out again, and a
  // flooded window spent its GUI thread there.
  if (stale > 0) {
    if (shownBefore > 0) {
      listener_->RowsChanged(Source());
    } else {
      listener_->Reset(Source());
    }
  } else if (store_.ShownRows() > shownBefore) {
    // The grid refreshes from the row told to the end of its view.
    listener_->RowInserted(Source(), shownBefore);
  }
  if (following && store_.ShownRows() > inView) {
    long first = store_.ShownRows() - inView;
    grid->ScrollToRow(&first);
  }
  if (store_.PendingRows() > 0) PostFlush();
  return S_OK;
}

void LogReceiver::BuildRow(LogRecord& record) {
  if (record.row.IsSet()) return;
  InterfacePtr<IKSOXmlElement> row;
  if (FAILED(CreateSiteObject(Context(), IID_IKSOXmlElement, row.Receive()))) return;
  row->SetAttributeInt("LogCode", LogCodeOf(record.level));
  row->SetAttributeString("FuncArea", record.area.c_str());
  row->SetAttributeString("Time", record.time.c_str());
  row->SetAttributeString("Job", record.job.c_str());
  row->SetAttributeString("Message", record.text.c_str());
  record.row = row;
}

void LogReceiver::BuildMissingRows() {
  for (long row = 0; row < store_.Rows(); ++row) {
    if (LogRecord* record = store_.RecordOfRow(row)) BuildRow(*record);
  }
}

void LogReceiver::AnnounceRebuild(bool reset) {
  BuildMissingRows();
  if (!listener_.IsSet()) return;
  if (reset || store_.Rows() == 0) {
    listener_->Reset(Source());
  } else {
    listener_->RowsChanged(Source());
  }
}

// ---- Filters and store

HRESULT LogReceiver::ShowLevel(LogFilter::Level level, BOOL show) {
  std::lock_guard<RecursiveMutex> guard(lock_);
  filter_.Show(level, show != FALSE);
  Refilter();
  return S_OK;
}

void LogReceiver::Refilter() {
  store_.Rebuild([this](const LogRecord& record) { return filter_.Accepts(record.level, record.source, record.code); });
  AnnounceRebuild(true);
}

HRESULT LogReceiver::SetFunctionalAreaFilter(const char* filter) {
  std::lock_guard<RecursiveMutex> guard(lock_);
  filter_.SetAreas(filter ? filter : "");
  Refilter();
  return S_OK;
}

HRESULT LogReceiver::Clear() {
  std::lock_guard<RecursiveMutex> guard(lock_);
  store_.Clear();
  return listener_.IsSet() ? listener_->Reset(Source()) : S_OK;
}

HRESULT LogReceiver::SetCacheSize(long count) {
  std::lock_guard<RecursiveMutex> guard(lock_);
  store_.SetCapacity(count);
  AnnounceRebuild(false);
  return S_OK;
}

HRESULT LogReceiver::SaveToFile(const char* path) {
  if (!path) return E_POINTER;
  std::lock_guard<RecursiveMutex> guard(lock_);
  static constexpr struct {
    unsigned long field;
    const char* format;
  } kLines[] = {{kLevelDiagnostic, "Diagnostic:\t%s\t%s\t%s\t%s\n"},
                {kLevelInformational, "Informational:\t%s\t%s\t%s\t%s\n"},
                {kLevelWarning, "Warning:\t%s\t%s\t%s\t%s\n"},
                {kLevelError, "Error:\t%s\t%s\t%s\t%s\n"}};
  return WriteReplacingFile(path, "w", [&](std::FILE* file) {
    for (long row = 0; row < store_.Rows(); ++row) {
      const LogRecord* record = store_.RecordOfRow(row);
      if (!record) continue;
      for (const auto& line : kLines) {
        if (record->level & line.field) {
          std::fprintf(file, line.format, record->job.c_str(), record->area.c_str(), record->text.c_str(),
                       record->time.c_str());
        }
      }
    }
    return true;
  });
}

// ---- Rows for the grid

long LogReceiver::GetRowCount() {
  std::lock_guard<RecursiveMutex> guard(lock_);
  return store_.ShownRows();
}

HRESULT LogReceiver::GetRows(GridRowRange* range) {
  if (!range) return E_POINTER;
  if (range->last < range->first || range->first < 0) return E_FAIL;
  std::lock_guard<RecursiveMutex> guard(lock_);
  if (range->last >= store_.ShownRows()) return S_OK;
  // A copy: a view may register another while it is called.
  const auto views = views_;
  for (long row = range->first; row <= range->last; ++row) {
    const LogRecord* record = store_.RecordOfRow(row);
    if (!record || !record->row.IsSet()) continue;
    for (const auto& [name, view] : views) view->OnRowField(row, name.c_str(), record->row.Get());
  }
  return S_OK;
}

HRESULT LogReceiver::RegisterView(ITextObject* name, IUnknown* view) {
  if (!name || !view) return E_POINTER;
  char text[256];
  if (FAILED(CopyTextToChars(name, text, sizeof text))) return E_FAIL;
  InterfacePtr<IKestrinProductActor> actor;
  const HRESULT hr = actor.QueryFrom(view);
  if (FAILED(hr)) return hr;
  std::lock_guard<RecursiveMutex> guard(lock_);
  views_[text] = actor;
  return S_OK;
}

// ---- Life

HRESULT LogReceiver::Initialize(IKestrinWindowOpener* windowOpener) {
  if (!windowOpener) return E_POINTER;
  {
    std::lock_guard<RecursiveMutex> guard(lock_);
    opener_ = InterfacePtr<IKestrinWindowOpener>(windowOpener);
    closed_ = false;
  }
  if (FAILED(BindLogSystem())) return E_FAIL;
  HRESULT hr = CreateSiteObject(Context(), CLSID_PreferencesHandler, preferences_.Receive());
  if (FAILED(hr)) return hr;
  std::lock_guard<RecursiveMutex> guard(lock_);
  long cacheSize = LogRecordStore::kDefaultCapacity;
  preferences_->GetInt("Log", "ViewerCacheSize", &cacheSize);
  store_.SetCapacity(cacheSize);
  std::string text;
  if (SUCCEEDED(preferences_->GetString("screenLogging", "category", &text))) filter_.ShowLevelsNamedIn(text);
  BOOL filterAreas = TRUE;
  preferences_->GetBool("screenLogging", "filterFunctionalArea", &filterAreas);
  // The saved choice of areas applies from the start, as the log window shows it.
  // A file that names no areas under either key shows them all.
  text = "all";
  if (filterAreas && FAILED(preferences_->GetString("screenLogging", "FuncAreaList", &text))) {
    preferences_->GetString("screenLogging", "functionalArea", &text);
  }
  return SetFunctionalAreaFilter(text.c_str());
}

HRESULT LogReceiver::BindLogSystem() {
  if (logSystem_.IsSet()) return S_OK;
  // By bare name: the host puts the encoder SDK's folder on the search path,
  // and a copy the process already loaded from there is found first.
  auto loader = std::make_unique<DllLoader>();
  if (loader->Open("eqlo3290.dll", DT_NotDef) != DllLoader::kNoError) return E_FAIL;
  const auto entry = reinterpret_cast<GetLogSystemProc>(loader->GetSymbol("KSOGetLogSystemInterface"));
  if (!entry) return E_FAIL;
  entry(logSystem_.Receive());
  loader_ = std::move(loader);
  if (!logSystem_.IsSet()) return S_OK;
  InterfacePtr<IKSOLogObserverRegistry> registry;
  if (SUCCEEDED(logSystem_->GetObserverRegistry(registry.Receive())) && registry.IsSet()) {
    registry->Register(static_cast<IKSOLogObserver*>(this), 0, 0, 1);
  }
  return S_OK;
}

void LogReceiver::UnbindLogSystem() {
  if (logSystem_.IsSet()) {
    InterfacePtr<IKSOLogObserverRegistry> registry;
    if (SUCCEEDED(logSystem_->GetObserverRegistry(registry.Receive())) && registry.IsSet()) {
      registry->Unregister(static_cast<IKSOLogObserver*>(this), 0);
    }
  }
  logSystem_.Release();
  loader_.reset();
}

HRESULT LogReceiver::StopReceiving() {
  closed_ = true;
  UnbindLogSystem();
  std::lock_guard<RecursiveMutex> guard(lock_);
  preferences_.Release();
  opener_.Release();
  // The channels hold this receiver as their record source: letting them go
  // here ends the cycle.
  views_.clear();
  return S_OK;
}

void LogReceiver::Shutdown() {
  StopReceiving();
  {
    std::lock_guard<RecursiveMutex> guard(lock_);
    binding_.Release();
    listener_.Release();
    grid_.Release();
  }
  ActorBase::Shutdown();
}
