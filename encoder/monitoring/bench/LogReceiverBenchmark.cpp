// Floods the log receiver: 10,000 and then twice 100,000 messages from four
// threads (or as many as given, each message as long as given) through the
// log-system stand-in into a receiver of 1,000 records
// bound to a real grid, while another thread posts a probe to the GUI thread
// every 5 ms. Checks that every message was delivered, nothing is left
// pending, the grid ends with the newest 1,000 (each thread's in order,
// each thread's last among them) and no writer waiting for room in the log
// system was woken without room; prints messages per second, the 99th
// percentile and the worst delay of the probes and the process's committed
// memory after each run.
//
//   log_receiver_benchmark [messages of the second run, default 100000] [threads, default 4]
//                          [characters of a message, default as short as can be]
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "LayoutParser.h"
#include "TemporaryFolder.h"
#include "core/com/FaceOf.h"
#include "core/components/SiteLookups.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ModuleFunction.h"
#include "core/dll/OwnModule.h"
#include "core/text/TextFunctions.h"
#include "core/util/MessageBoxSeam.h"
#include "excomponents/elements/ElementHelpers.h"
#include "foundation/HandleOwner.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/DispatchService.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/GridFamily.h"
#include "interfaces/ServiceRegistry.h"
#include "kestrin/KestrinPreferences.h"
#include "kestrin/LogReceiverFace.h"
#include "logsystem/LogRecords.h"
#include "monitoring/DispatchWindowOpener.h"
#include "product/Host.h"

namespace {

using Clock = std::chrono::steady_clock;
// One flood: its messages, the threads that write them and their length.
struct Flood {
  long messages = 100000;
  int writers = 4;
  std::size_t length = 0;
  // Whether the probes are bounded.
  bool probeBounded = true;
};
constexpr long kCache = 1000;
constexpr int kVisibleRows = 20;
constexpr long kWritersFlood = 100000;
// The probes: one posted every kProbeMilliseconds, 99 in 100 of them run
// within kProbeBound. The worst alone measured the machine: it stops every
// thread for about 100 ms at times, which delays the one probe waiting then;
// a GUI thread held up by its own work delays every probe posted meanwhile.
constexpr DWORD kProbeMilliseconds = 5;
constexpr double kProbePercentile = 0.99;
constexpr double kProbeBound = 100.0;

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// The process's committed memory (Wine reports no private usage).
double CommittedMegabytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PagefileUsage / 1048576.0;
}

// Run on the GUI thread by the dispatch service: how long it waited there,
// added to the run's delays (which only the GUI thread writes).
class Probe final : public MultiInterfaceObject<IDispatchCallback> {
 public:
  Clock::time_point posted = Clock::now();
  std::vector<double>* delays = nullptr;
  HRESULT STDMETHODCALLTYPE Run() override {
    delays->push_back(std::chrono::duration<double, std::milli>(Clock::now() - posted).count());
    return S_OK;
  }
};

// The delay that `share` of the delays do not pass (the nearest rank); 0
// when there are none.
double Percentile(std::vector<double> delays, double share) {
  if (delays.empty()) return 0;
  std::sort(delays.begin(), delays.end());
  const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(delays.size())));
  return delays[std::max<std::size_t>(rank, 1) - 1];
}

struct Bench {
  // The run's preferences, its SDK folder (named, never made) and the saved
  // messages, removed with what the run wrote there however it ends.
  testsupport::TemporaryFolder folder;
  Host host;
  InterfacePtr<IKestrinLogReceiver> receiver;
  InterfacePtr<IKestrinWindowOpener> opener;
  InterfacePtr<IUnknown> window;
  InterfacePtr<IUnknown> grid;
  InjectLogMessageProc inject = nullptr;
  DrainLogMessagesProc drain = nullptr;
  CountLogWriterWaitsProc countWaits = nullptr;
  // Each writer's long message (of the flood given on the command line),
  // made once and written over as a caller that
  // logs from a buffer of its own would: built anew for each message, the
  // benchmark's own blocks of the message's length took the process's heap
  // from run to run, which the log system's memory was measured by.
  std::vector<std::string> texts;
};

bool Start(Bench& bench) {
  const std::string folder = ProgramFolder();
  // The stand-in from the staged SDK folder; the preferences in a folder of
  // their own, so the staged kestrin.pref stays as it is.
  const HMODULE logSystem = LoadLibraryA((folder + "..\\EncSDK\\eqlo3290.dll").c_str());
  if (!logSystem) return false;
  bench.inject = ModuleFunction<InjectLogMessageProc>(logSystem, "InjectLogMessage");
  bench.drain = ModuleFunction<DrainLogMessagesProc>(logSystem, "DrainLogMessages");
  bench.countWaits = ModuleFunction<CountLogWriterWaitsProc>(logSystem, "CountLogWriterWaits");
  if (!bench.inject || !bench.drain || !bench.countWaits) return false;
  const std::string sdk = bench.folder.File("EncSDK\\");
  HostConfiguration configuration = HostConfiguration::Defaults(folder);
  for (auto& entry : configuration.folders) {
    if (entry.first == "DT_EncSDK") entry.second = sdk;
  }
  if (FAILED(bench.host.Start(configuration))) return false;
  IUnknown* site = bench.host.ApplicationSite();
  InterfacePtr<IServiceRegistry> services;
  if (FAILED(services.QueryFrom(site))) return false;
  services->Declare(CLSID_PreferencesHandler);
  services->Declare(CLSID_LogReceiver);
  if (FAILED(CreateSiteObject(site, CLSID_LogReceiver, bench.receiver.Receive())) ||
      FAILED(DispatchWindowOpener::Create(site, bench.opener.Receive())) ||
      FAILED(bench.receiver->Initialize(bench.opener.Get()))) {
    return false;
  }
  bench.receiver->SetCacheSize(kCache);
  bench.receiver->ShowWarning(TRUE);
  bench.receiver->SetFunctionalAreaFilter("all");
  const std::string height = std::to_string(20 + 20 * kVisibleRows);
  InterfacePtr<LayoutDocument> document;
  std::string error;
  if (FAILED(ParseLayoutText(
          "<o:window xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\" title=\"log benchmark\" width=\"500\" height=\"" +
              height + "\"><o:grid id=\"messages\" left=\"0\" top=\"0\" width=\"500\" height=\"" + height +
              "\"><gridheader height=\"20\"/><gridrow height=\"20\"/>"
              "<o:gridcolumn width=\"480\" height=\"20\" minsize=\"1,1\" maxsize=\"1000,4000\"><o:subgridcolumn>"
              "<o:statictext height=\"20\"/><actors><o:gridtextfieldchannel><field name=\"Message\" table=\"log\"/>"
              "</o:gridtextfieldchannel></actors></o:subgridcolumn></o:gridcolumn>"
              "<actors><LogReceiver/></actors></o:grid></o:window>",
          document, error))) {
    std::printf("layout: %s\n", error.c_str());
    return false;
  }
  InterfacePtr<IComponentBuilder> builder;
  InterfacePtr<IOstrelComponent> grid;
  if (FAILED(CreateSiteObject(site, CLSID_ComponentBuilder, builder.Receive())) ||
      FAILED(builder->Build(bench.host.Services(), static_cast<IKSOXmlElement*>(document->Root()),
                            bench.window.Receive())) ||
      FAILED(FindDescendantByAttribute("id", "messages", bench.window.Get(), grid.Receive()))) {
    return false;
  }
  bench.grid = FaceOf<IUnknown>(grid.Get());
  return true;
}

// The text of the grid's last row in view.
std::string LastShown(Bench& bench) {
  InterfacePtr<IGridColumn> column;
  InterfacePtr<ISubGridColumn> sub;
  InterfacePtr<IUnknown> cell;
  InterfacePtr<ITextObject> text;
  const auto grid = FaceOf<IGrid>(bench.grid.Get());
  if (FAILED(grid->GetColumn(0, column.Receive())) || FAILED(column->GetSubColumn(0, sub.Receive())) ||
      FAILED(sub->GetCell(grid->GetRowCount() - 1, cell.Receive()))) {
    return "<no cell>";
  }
  FaceOf<ITextProperty>(cell.Get())->GetText(text.Receive());
  return NarrowText(text.Get());
}

// The processor time of the whole process, user and kernel, in microseconds.
double ProcessorMicroseconds() {
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  const auto micro = [](const FILETIME& time) {
    return ((static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10.0;
  };
  return micro(kernel) + micro(user);
}

// What a run measured: messages per second and processor time per message.
struct Measured {
  double rate = 0;
  double microsecondsPerMessage = 0;
};

LogWriterWaits WriterWaits(const Bench& bench) {
  LogWriterWaits waits{};
  bench.countWaits(&waits);
  return waits;
}

// One run; false when a check failed.
bool Run(Bench& bench, const Flood& flood, Measured& measured) {
  const long messages = flood.messages;
  const int threadCount = flood.writers;
  bench.receiver->Clear();
  const long perThread = messages / threadCount;
  std::vector<double> probeDelays;
  std::atomic<bool> writing{true};
  std::atomic<int> running{threadCount};
  // Each thread's last message waits for the others', so that they come
  // last of all and must be among the 1,000 kept. They wait on an event:
  // spinning, 64 writers took the processor from the GUI thread.
  std::atomic<int> beforeLast{threadCount};
  HandleOwner allBeforeLast(CreateEventA(nullptr, TRUE, FALSE, nullptr));
  const LogWriterWaits waitsBefore = WriterWaits(bench);
  const Clock::time_point start = Clock::now();
  const double processorAtStart = ProcessorMicroseconds();
  std::vector<std::thread> writers;
  for (int t = 0; t < threadCount; ++t) {
    writers.emplace_back([&, t] {
      for (long i = 0; i < perThread; ++i) {
        if (i == perThread - 1) {
          if (--beforeLast == 0) {
            SetEvent(allBeforeLast.Get());
          } else {
            WaitForSingleObject(allBeforeLast.Get(), INFINITE);
          }
        }
        // "<thread> <index>", then a space and x up to the length asked.
        const std::string head = std::to_string(t) + " " + std::to_string(i);
        const char* text = head.c_str();
        if (flood.length > head.size()) {
          std::string& own = bench.texts[static_cast<std::size_t>(t)];
          own.replace(0, head.size() + 1, head + " ");
          text = own.c_str();
        }
        bench.inject("Morvane", 0x00FF0000, 9, "Encoder UI", 1700000000, text, "");
      }
      --running;
    });
  }
  std::thread prober([&] {
    while (writing) {
      IUnknown* made = nullptr;
      CreateAggregatable<Probe>(nullptr, &made);
      auto* probe = static_cast<Probe*>(static_cast<AggregatableObject*>(made));
      probe->delays = &probeDelays;
      probe->posted = Clock::now();
      bench.opener->PostCallback(made);
      made->Release();
      Sleep(kProbeMilliseconds);
    }
  });
  // The GUI thread: runs the flushes and the probes until everything was
  // delivered and shown.
  for (;;) {
    Pump();
    if (running == 0 && bench.drain(0) == S_OK) {
      Pump();
      if (FaceOf<IKestrinLogRecordSource>(bench.receiver.Get())->GetRowCount() ==
              std::min(perThread * threadCount, kCache) &&
          bench.drain(0) == S_OK) {
        break;
      }
    }
    Sleep(1);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  measured.rate = messages / seconds;
  measured.microsecondsPerMessage = (ProcessorMicroseconds() - processorAtStart) / messages;
  writing = false;
  for (auto& writer : writers) writer.join();
  prober.join();
  Pump();
  const LogWriterWaits waitsAfter = WriterWaits(bench);
  const ULONG waited = waitsAfter.waited - waitsBefore.waited;
  const ULONG wokenWithoutRoom = waitsAfter.wokenWithoutRoom - waitsBefore.wokenWithoutRoom;

  // The newest 1,000: each thread's in its order, each thread's last among them.
  const std::string saved = bench.folder.File("messages.txt");
  bench.receiver->SaveToFile(saved.c_str());
  std::ifstream file(saved);
  long lines = 0;
  std::vector<long> next(static_cast<std::size_t>(threadCount), -1);
  bool ordered = true;
  std::string last;
  for (std::string line; std::getline(file, line); ++lines) {
    int thread = -1;
    long index = -1;
    if (std::sscanf(line.c_str(), "Warning:\t\tEncoder UI\t%d %ld", &thread, &index) != 2 || thread < 0 ||
        thread >= threadCount || index <= next[static_cast<std::size_t>(thread)]) {
      ordered = false;
      continue;
    }
    next[static_cast<std::size_t>(thread)] = index;
    last = line.substr(line.find("Encoder UI\t") + 11);
    last = last.substr(0, last.find('\t'));
  }
  file.close();
  std::remove(saved.c_str());
  bool lastOfEach = true;
  for (long index : next) lastOfEach = lastOfEach && index == perThread - 1;
  const long gridRows = FaceOf<IGrid>(bench.grid.Get())->GetRowCount();
  const bool newestShown = LastShown(bench) == last;
  const double probe = Percentile(probeDelays, kProbePercentile);
  const double worstProbe = Percentile(probeDelays, 1.0);
  const bool ok = lines == kCache && ordered && lastOfEach && gridRows == kCache && newestShown &&
                  wokenWithoutRoom == 0 && (!flood.probeBounded || probe <= kProbeBound);
  std::printf("%7ld messages from %2d threads: %9.0f messages/s, %6.1f us of processor time each, "
              "probes %zu, 99th percentile %6.1f ms%s (worst %6.1f ms), committed memory %6.1f MB; "
              "grid rows %ld, kept %ld, threads in order %s, each thread's last kept %s, newest in view %s; "
              "writers waited %lu, woken without room %lu%s\n",
              messages, threadCount, measured.rate, measured.microsecondsPerMessage, probeDelays.size(), probe,
              flood.probeBounded ? "" : " (not bounded)", worstProbe, CommittedMegabytes(), gridRows, lines,
              ordered ? "yes" : "no", lastOfEach ? "yes" : "no", newestShown ? "yes" : "no", waited, wokenWithoutRoom,
              ok ? "" : "  FAILED");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  SetMessageBoxHandler([](HWND, const char* text, const char* caption, UINT flags) {
    std::printf("message box [%s]: %s\n", caption ? caption : "", text ? text : "");
    return DefaultMessageBoxAnswer(flags);
  });
  Flood large;
  if (argc > 1) large.messages = std::atol(argv[1]);
  if (argc > 2) large.writers = std::max(std::atoi(argv[2]), 1);
  if (argc > 3) large.length = static_cast<std::size_t>(std::max(std::atol(argv[3]), 0L));
  Bench bench;
  bench.texts.assign(static_cast<std::size_t>(large.writers), std::string(large.length, 'x'));
  if (!Start(bench)) {
    std::printf("the receiver and its grid could not be set up\n");
    return 1;
  }
  // The large run twice: the first leaves the heap at the high-water mark of
  // the log system's queue under the flood; after that a run of the same
  // size may not grow the process again.
  Measured measured;
  Flood first = large;
  first.messages = std::min(10000L, large.messages);
  bool ok = Run(bench, first, measured);
  ok = Run(bench, large, measured) && ok;
  const double before = CommittedMegabytes();
  ok = Run(bench, large, measured) && ok;
  const double growth = CommittedMegabytes() - before;
  std::printf("memory growth over a repeated run: %.1f MB (bound 4 MB)%s\n", growth, growth <= 4.0 ? "" : "  FAILED");
  ok = ok && growth <= 4.0;
  // Many writers at once, whom the log system must not wake for nothing
  // (each run checks that no writer was woken without room). The processor
  // time per message that 64 take against 4 is printed, not judged: it
  // moves with the machine's load, either side of 2, whether the log system
  // wakes one writer per freed place or all of them. (Nor are the probes
  // bounded here: 64 threads that write as fast as they can take the
  // processor from the GUI thread whatever the log system does.)
  Measured few;
  Measured many;
  ok = Run(bench, Flood{kWritersFlood, 4, 0, false}, few) && ok;
  ok = Run(bench, Flood{kWritersFlood, 64, 0, false}, many) && ok;
  std::printf("64 writers against 4: %.2f times the processor time per message\n",
              many.microsecondsPerMessage / few.microsecondsPerMessage);
  bench.receiver->StopReceiving();
  bench.grid.Release();
  bench.window.Release();
  bench.receiver.Release();
  bench.opener.Release();
  bench.host.Services()->RemoveAll();
  return ok ? 0 : 1;
}
