#pragma once
// The log viewer's receiver (CLSID_LogReceiver, "LogReceiver"): an observer
// of the log system that keeps the newest messages in a bounded store,
// filters them by level and functional area and serves them as rows to the
// grid it is attached to. Messages arrive on the log system's threads; the
// grid hears of them only on the GUI thread, through a flush posted with the
// product's window opener. One flush waits at a time, and each takes a
// bounded slice of time, posting the next for the rest, so a flood neither
// drops messages nor stalls the window.
//
// As an actor in a grid's "actors": binds itself as the grid's data source.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/dll/DllLoader.h"
#include "core/util/RecursiveMutex.h"
#include "encoder/LogSystemFaces.h"
#include "interfaces/GridFamily.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/LogReceiverFace.h"
#include "monitoring/LogFilter.h"
#include "monitoring/LogRecordStore.h"
#include "startup/ActorBase.h"

class LogReceiver final : public ActorWith<IKSOLogObserver, IKestrinLogReceiver, IKestrinLogRecordSource> {
 public:
  LogReceiver();

  // IActor: the grid to feed.
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  // IKSOLogObserver (the log system's threads)
  HRESULT STDMETHODCALLTYPE Reserved3() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnLogMessage(const char* source, unsigned long level, long areaCode, const char* areaName,
                                         long time, long reserved, const char* text, const char* job) override;

  // IKestrinLogReceiver
  HRESULT STDMETHODCALLTYPE ShowDiagnostic(BOOL show) override { return ShowLevel(LogFilter::kDiagnostic, show); }
  HRESULT STDMETHODCALLTYPE ShowInformational(BOOL show) override {
    return ShowLevel(LogFilter::kInformational, show);
  }
  HRESULT STDMETHODCALLTYPE ShowWarning(BOOL show) override { return ShowLevel(LogFilter::kWarning, show); }
  HRESULT STDMETHODCALLTYPE ShowError(BOOL show) override { return ShowLevel(LogFilter::kError, show); }
  HRESULT STDMETHODCALLTYPE SetFunctionalAreaFilter(const char* filter) override;
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Initialize(IKestrinWindowOpener* windowOpener) override;
  HRESULT STDMETHODCALLTYPE StopReceiving() override;
  HRESULT STDMETHODCALLTYPE SaveToFile(const char* path) override;
  HRESULT STDMETHODCALLTYPE Clear() override;
  HRESULT STDMETHODCALLTYPE SetCacheSize(long count) override;
  HRESULT STDMETHODCALLTYPE FlushPending() override;

  // IKestrinLogRecordSource: the rows the grid already has.
  HRESULT STDMETHODCALLTYPE Reserved1(long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved2(long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved3(long) override { return E_FAIL; }
  long STDMETHODCALLTYPE GetRowCount() override;
  HRESULT STDMETHODCALLTYPE GetRows(GridRowRange* range) override;
  HRESULT STDMETHODCALLTYPE ResetRows() override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE RegisterView(ITextObject* name, IUnknown* view) override;
  HRESULT STDMETHODCALLTYPE WriteRow(long, IKSOXmlElement*) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved9(long, long, long, long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved10(long, long, long, long) override { return E_FAIL; }
  HRESULT STDMETHODCALLTYPE Reserved11(long, long, long, long) override { return E_FAIL; }

  // How long one flush may hand rows to the grid before it posts the rest.
  static constexpr unsigned kFlushSliceMilliseconds = 25;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  IKestrinLogRecordSource* Source() { return this; }
  HRESULT ShowLevel(LogFilter::Level level, BOOL show);
  HRESULT BindLogSystem();
  void UnbindLogSystem();
  // Under the lock: posts a flush unless one is waiting.
  HRESULT PostFlush();
  // Under the lock, GUI thread: the row element of a record the grid shows.
  void BuildRow(LogRecord& record);
  void BuildMissingRows();
  // Under the lock: rows anew from the filter, all shown.
  void Refilter();
  // Under the lock: the grid's rows are rebuilt; tells the grid.
  void AnnounceRebuild(bool reset);
  // Row count the grid can show at once, from its height.
  long RowsInView();

  RecursiveMutex lock_;  // the grid calls back (GetRows) inside a flush
  LogRecordStore store_;
  LogFilter filter_;
  bool debug_ = false;
  std::atomic<bool> closed_{false};
  std::atomic<bool> flushWaiting_{false};
  std::map<std::string, InterfacePtr<IKestrinProductActor>> views_;
  InterfacePtr<IGridDataListener> listener_;
  InterfacePtr<IGridDataBinding> binding_;
  InterfacePtr<IUnknown> grid_;
  std::unique_ptr<DllLoader> loader_;
  InterfacePtr<ILogSystem> logSystem_;
  InterfacePtr<IKestrinWindowOpener> opener_;
  InterfacePtr<IKestrinPreferences> preferences_;
};
