#pragma once
// What the processor offers the kernel's packed path, read with CPUID.

struct ProcessorFeatures {
  bool mmx;
  bool sse;
  bool sse2;
  bool avx2;    // with the system saving the wide registers
  bool avx512;  // foundation and byte/word instructions, with the system saving their registers
};

// All false on a processor without CPUID.
ProcessorFeatures DetectProcessorFeatures();
