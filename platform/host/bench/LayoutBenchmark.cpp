// Prints how long the host takes to parse and build generated layouts whose
// size doubles from row to row: an element with N attributes, and a window
// with N static texts, for five sizes up to the largest N (N/16, N/8, N/4,
// N/2, N). Time that grows about twice per doubling is linear; four times is
// quadratic. A row that fails is marked and makes the exit code 1.
//
//   layout_benchmark [largest N, default 100000]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/dll/OwnModule.h"
#include "product/Host.h"
#include "LayoutParser.h"
#include "core/util/MessageBoxSeam.h"
#include "interfaces/ComponentBuilderFaces.h"
#include "interfaces/ComponentContainer.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string ManyAttributes(long count) {
  std::string text = "<layouts><element";
  for (long i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  return text + "/></layouts>";
}

std::string ManyStaticTexts(long count) {
  std::string text =
      "<layouts xmlns:o=\"http://ns.zelvik.example/ui/ostrel.v1\"><layoutdefinition name=\"main\">"
      "<o:window title=\"many\" width=\"400\" height=\"300\">";
  for (long i = 0; i < count; ++i) text += "<o:statictext text=\"t" + std::to_string(i) + "\" left=\"0\" top=\"0\"/>";
  return text + "</o:window></layoutdefinition></layouts>";
}

// The sizes of the rows: five doublings ending at `largest`.
constexpr int kRows = 5;

long RowSize(long largest, int row) { return std::max(1L, largest >> (kRows - 1 - row)); }

// Each returns false when its row failed.
bool TimeAttributes(long count) {
  const std::string text = ManyAttributes(count);
  InterfacePtr<LayoutDocument> document;
  std::string error;
  const Clock::time_point start = Clock::now();
  const HRESULT hr = ParseLayoutText(text, document, error);
  std::printf("attributes %8ld  parse %8.3f s%s\n", count, SecondsSince(start), FAILED(hr) ? "  (failed)" : "");
  return SUCCEEDED(hr);
}

bool TimeStaticTexts(Host& host, long count) {
  const std::string text = ManyStaticTexts(count);
  InterfacePtr<LayoutDocument> document;
  std::string error;
  Clock::time_point start = Clock::now();
  if (FAILED(ParseLayoutText(text, document, error))) {
    std::printf("static texts %6ld  (failed) %s\n", count, error.c_str());
    return false;
  }
  const double parsed = SecondsSince(start);

  InterfacePtr<IKSOObjectFactory> site;
  InterfacePtr<IUnknown> object;
  InterfacePtr<IComponentBuilder> builder;
  site.QueryFrom(host.ApplicationSite());
  site->CreateInstance(CLSID_ComponentBuilder, object.Receive());
  builder.QueryFrom(object.Get());
  InterfacePtr<IUnknown> window;
  start = Clock::now();
  const HRESULT hr = builder->Build(host.Services(), FindLayoutDefinition(document->Root(), "main"), window.Receive());
  const double built = SecondsSince(start);
  host.Services()->RemoveAll();
  std::printf("static texts %6ld  parse %8.3f s  build %8.3f s%s\n", count, parsed, built,
              FAILED(hr) ? "  (failed)" : "");
  return SUCCEEDED(hr);
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const long largest = argc > 1 ? std::strtol(argv[1], &end, 10) : 100000;
  if (argc > 2 || (argc > 1 && (*end != '\0' || largest < 1))) {
    std::fprintf(stderr, "usage: layout_benchmark [largest N, a positive number]\n");
    return 2;
  }
  SetMessageBoxHandler([](HWND, const char* message, const char*, UINT flags) {
    std::printf("report: %s\n", message);
    return DefaultMessageBoxAnswer(flags);
  });
  Host host;
  if (FAILED(host.Start(HostConfiguration::Defaults(ProgramFolder())))) {
    std::printf("the host did not start\n");
    return 1;
  }
  bool passed = true;
  for (int row = 0; row < kRows; ++row) passed = TimeAttributes(RowSize(largest, row)) && passed;
  for (int row = 0; row < kRows; ++row) passed = TimeStaticTexts(host, RowSize(largest, row)) && passed;
  std::fflush(stdout);
  return passed ? 0 : 1;
}
