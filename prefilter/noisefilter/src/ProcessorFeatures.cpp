#include "noisefilter/ProcessorFeatures.h"

#include <cpuid.h>

namespace {

bool WideRegistersSaved() {
  unsigned low = 0, high = 0;
  __asm__("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (low & 6) == 6;
}

}  // namespace

ProcessorFeatures DetectProcessorFeatures() {
  // On 32-bit processors __get_cpuid first toggles the EFLAGS identification
  // bit and answers 0 when CPUID is missing; x64 always has it.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return {false, false, false, false};
  ProcessorFeatures features{(edx & bit_MMX) != 0, (edx & bit_SSE) != 0, (edx & bit_SSE2) != 0, false};
  if ((ecx & bit_OSXSAVE) && (ecx & bit_AVX) && WideRegistersSaved()) {
    unsigned leaf7b = 0, unused = 0;
    if (__get_cpuid_count(7, 0, &unused, &leaf7b, &unused, &unused)) features.avx2 = (leaf7b & bit_AVX2) != 0;
  }
  return features;
}
