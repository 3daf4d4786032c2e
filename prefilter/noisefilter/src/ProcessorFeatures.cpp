#include "noisefilter/ProcessorFeatures.h"

#include <cpuid.h>

ProcessorFeatures DetectProcessorFeatures() {
  // On 32-bit processors __get_cpuid first toggles the EFLAGS identification
  // bit and answers 0 when CPUID is missing; x64 always has it.
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return {false, false, false};
  return {(edx & bit_MMX) != 0, (edx & bit_SSE) != 0, (edx & bit_SSE2) != 0};
}
