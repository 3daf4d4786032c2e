#include "noisefilter/ProcessorFeatures.h"

#include <cpuid.h>

namespace {

// The register state the system saves on a switch (XCR0).
unsigned SavedRegisterState() {
  unsigned low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return low;
}

constexpr unsigned kVectorState = 0x6;      // XMM and YMM halves
constexpr unsigned kWideVectorState = 0xE6;  // those, the mask registers and the ZMM halves

}  // namespace

ProcessorFeatures DetectProcessorFeatures() {
  // On 32-bit processors __get_cpuid first toggles the EFLAGS identification
  // bit and answers 0 when CPUID is missing; x64 always has it.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return {false, false, false, false, false};
  ProcessorFeatures features{(edx & bit_MMX) != 0, (edx & bit_SSE) != 0, (edx & bit_SSE2) != 0, false, false};
  if (!(ecx & bit_OSXSAVE) || !(ecx & bit_AVX)) return features;
  const unsigned saved = SavedRegisterState();
  unsigned leaf7b = 0, unused = 0;
  if ((saved & kVectorState) != kVectorState || !__get_cpuid_count(7, 0, &unused, &leaf7b, &unused, &unused)) {
    return features;
  }
  features.avx2 = (leaf7b & bit_AVX2) != 0;
  features.avx512 = features.avx2 && (saved & kWideVectorState) == kWideVectorState && (leaf7b & bit_AVX512F) &&
                    (leaf7b & bit_AVX512BW);
  return features;
}
