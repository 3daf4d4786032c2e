// The playback engine loaded, used (an engine made and closed) and freed
// again and again in one process, as the editor does per file it previews:
// the process must outlive far more rounds than it has thread-local storage
// slots. Prints the time per round and the next free slot after the first
// and the last round; exits 1 when a round failed, left the engine loaded
// or kept a slot.
//   engine_reload_benchmark.exe [rounds]      (default 5000)
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "DllRound.h"
#include "ProcessFigures.h"
#include "TestStage.h"

int main(int argc, char** argv) {
  const long rounds = argc > 1 ? std::atol(argv[1]) : 5000;
  if (rounds < 1) {
    std::fprintf(stderr, "engine_reload_benchmark: the rounds are a positive number\n");
    return 2;
  }
  const std::string engine = testsupport::StagedFolder("Common") + "qven3260.dll";
  HRESULT used = S_OK;
  const auto use = [&used](HMODULE module) { used = testsupport::MakeAndCloseEngine(module); };
  DWORD afterFirst = 0;
  const auto start = std::chrono::steady_clock::now();
  for (long round = 1; round <= rounds; ++round) {
    const testsupport::DllRoundEnd end = testsupport::LoadUseAndFree(engine, use);
    const char* fault = end == testsupport::DllRoundEnd::kNotLoaded      ? "was not loaded"
                        : end == testsupport::DllRoundEnd::kStayedLoaded ? "stayed loaded"
                        : FAILED(used)                                   ? "made or closed no engine"
                                                                         : nullptr;
    if (fault) {
      std::printf("round %ld: %s %s (0x%08lx)\n", round, engine.c_str(), fault, static_cast<unsigned long>(used));
      return 1;
    }
    if (round == 1) afterFirst = testsupport::NextFreeTlsSlot();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const DWORD afterLast = testsupport::NextFreeTlsSlot();
  std::printf("rounds %ld, %.2f s, %.3f ms a round\n", rounds, seconds, seconds * 1000 / rounds);
  std::printf("next free thread-local storage slot: %lu after round 1, %lu after round %ld\n",
              static_cast<unsigned long>(afterFirst), static_cast<unsigned long>(afterLast), rounds);
  if (afterLast != afterFirst) {
    std::printf("the engine keeps thread-local storage slots\n");
    return 1;
  }
  return 0;
}
