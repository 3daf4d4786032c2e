// Posts progress records of a running job at 100 records a second for 10 s
// (or the seconds given) while this thread pumps the host's dispatch queue,
// and prints the median and the 99th percentile of the time from Post to
// the job-changed work on this (the GUI) thread.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "EngineHost.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "encsdk/EncodeRunKeys.h"
#include "engine/KestrinProduct.h"
#include "jobmodel/TimeValueFace.h"

namespace {

// Milliseconds from the performance counter: 5,000,000 ticks at 10,000,000 a second give 500. The
// posting thread and the GUI thread both call this; the static's initialisation runs once even
// then.
double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// The stage folder: this program is in its "bin".
std::string StageFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  // The first cut drops the program's name, the second drops "bin" but keeps the backslash:
  // "C:\stage\bin\x.exe" becomes "C:\stage\bin", then "C:\stage\". The caller appends a folder
  // name directly.
  folder.resize(folder.rfind('\\'));
  folder.resize(folder.rfind('\\') + 1);
  return folder;
}

// The job-changed work: reads which record it shows from the job's text.
class TimingViews final : public JobViewsSeam {
 public:
  TimingViews(CKestrinProduct* product, std::vector<double>& posted, std::vector<double>& latencies)
      : product_(product), posted_(posted), latencies_(latencies) {}
  void JobsChanged(const std::vector<LONG>&) override {
    std::string text;
    {
      // The queue's mutex is held just long enough to copy the text; parsing and timing happen
      // outside it.
      std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
      if (JobRecord* job = product_->Job(0)) text = job->statusText;
    }
    const size_t dots = text.rfind("...");
    if (dots == std::string::npos) return;
    const int record = std::atoi(text.c_str() + dots + 3);
    // A record already counted, or a number beyond the posted table, adds nothing, so repeated
    // calls for the same text are harmless.
    if (record <= last_ || record >= static_cast<int>(posted_.size())) return;
    // One call may show the newest of several posts. With last_ 4 and record 7, records 5, 6 and 7
    // each get a latency up to now; otherwise the overtaken posts would be missing from the
    // percentiles.
    for (int skipped = last_ + 1; skipped <= record; ++skipped) latencies_.push_back(Now() - posted_[skipped]);
    last_ = record;
  }

 private:
  CKestrinProduct* product_;
  std::vector<double>& posted_;
  std::vector<double>& latencies_;
  int last_ = 0;
};

// Nearest rank on a sorted copy, so the caller's order stays. With 1,000 values, share 0.99 gives
// 0.99 * 999 + 0.5 = 989.51, index 989. No values give 0.
double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<size_t>(share * (values.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number reads as 0 and is raised to 1 second.
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int records = seconds * 100;
  GetDllAccessPath().SetPath("DT_EncSDK", (StageFolder() + "EncSDK\\").c_str());
  DllLoader sdk;
  if (sdk.Open("kvse3290.dll", DT_EncSDK) != DllLoader::kNoError) {
    std::fprintf(stderr, "the SDK stand-in is missing: %s\n", sdk.GetErrorText());
    return 1;
  }
  auto entry = reinterpret_cast<KSOCreateKVJobFactoryProc>(sdk.GetSymbol("KSOCreateKVJobFactory"));
  InterfacePtr<IKVJobFactory> factory;
  if (!entry || FAILED(entry(factory.Receive()))) return 1;

  IUnknown* made = nullptr;
  CreateAggregatable<EngineHost>(nullptr, &made);
  auto hostRef = InterfacePtr<IUnknown>::Adopt(made);
  auto* host = static_cast<EngineHost*>(static_cast<AggregatableObject*>(made));
  CreateAggregatable<CKestrinProduct>(nullptr, &made);
  auto productRef = InterfacePtr<IUnknown>::Adopt(made);
  auto* product = static_cast<CKestrinProduct*>(static_cast<AggregatableObject*>(made));
  InterfacePtr<ISiteInit> site;
  // By now `made` holds the product, no longer the host.
  site.QueryFrom(made);
  site->SetSite(host->Site());

  // Records count from 1, so entry 0 stays unused. The full size is set here because the posting
  // thread writes entries while the GUI thread reads others; the vector must not grow meanwhile.
  std::vector<double> posted(records + 1, 0.0);
  std::vector<double> latencies;
  TimingViews views(product, posted, latencies);
  product->SetSeams(&views, nullptr, nullptr, nullptr);

  // One job that encodes until stopped, with a known duration.
  auto record = std::make_unique<JobRecord>();
  InterfacePtr<IUnknown> object;
  factory->CreateInstance(CLSID_KVJob, object.Receive());
  record->sdkJob.QueryFrom(object.Get());
  record->sdkJob->SetUInt32(kEncodeStepKey, 3600000);
  InterfacePtr<IUnknown> input;
  factory->CreateInstance(IID_ITypedPropertyBag, input.Receive());
  InterfacePtr<ITypedPropertyBag> inputBag;
  inputBag.QueryFrom(input.Get());
  InterfacePtr<IUnknown> duration;
  factory->CreateInstance(CLSID_KVTimeValue, duration.Receive());
  InterfacePtr<IKVTimeValue> time;
  time.QueryFrom(duration.Get());
  time->SetMilliseconds(3600000);
  inputBag->SetObject("duration", duration.Get());
  record->inputs.push_back(inputBag);
  product->AddJob(std::move(record));
  product->StartEncoding(0);
  host->PumpUntil([&] { return product->Job(0)->state == kJobEncoding; });

  InterfacePtr<IStatusSink> sink = product->StatusSink();
  std::atomic<bool> done{false};
  std::thread poster([&] {
    // Each record is due at a fixed offset from the start, record 250 at 2,500 ms, so an overlong
    // Sleep delays one post without shifting the later ones.
    const double start = Now();
    for (int i = 1; i <= records; ++i) {
      while (Now() < start + i * 10.0) Sleep(1);
      // Stamped before Post, so the time spent inside Post counts and the entry is filled before
      // the record can be shown.
      posted[i] = Now();
      LONG value = i;
      sink->Post(kStatusProgress, &value, nullptr, nullptr);
    }
    done = true;
  });
  // The wait is bounded at the run's length plus 30 s: 40,000 ms for the default 10 s.
  host->PumpUntil([&] { return done.load(); }, static_cast<DWORD>(seconds) * 1000 + 30000);
  poster.join();
  // Notifications still pending after the last post are delivered before the latencies are
  // counted.
  host->PumpWhile([&] { product->FlushNotifications(); });

  std::printf("engine_benchmark: %d progress records at 100/s, %zu reached the job-changed work\n", records,
              latencies.size());
  std::printf("Post to job-changed work on the GUI thread: median %.2f ms, 99th percentile %.2f ms, max %.2f ms\n",
              Percentile(latencies, 0.5), Percentile(latencies, 0.99), Percentile(latencies, 1.0));
  product->StopJob(0);
  host->PumpWhile([&] { productRef.Release(); });
  host->Queue().Clear();
  return 0;
}
