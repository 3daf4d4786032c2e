#pragma once
// What the operating system and the processor are, in the framework's classes.
#include <windows.h>

// Platform classes.
enum : long {
  kPlatformWindows3 = 2,       // a Windows before 4.0 that is not NT
  kPlatformWindows95 = 4,      // Windows 4.0-4.9, not NT
  kPlatformWindows98 = 1024,   // 4.10 and later of that family
  kPlatformWindowsNT = 8,
  kPlatformUnknown = -1,
};

struct SystemDescription {
  WORD majorVersion;
  WORD minorVersion;
  long platformClass;
  // x86: 1 for a 486, 2 for a Pentium, 4 for a Pentium Pro or later of that
  // line, -2 for a 386 or older, -1 otherwise; 64 MIPS, 32 Alpha, 8 PowerPC;
  // -1 for any other architecture.
  long processorClass;
  long hasFloatingPoint;
  DWORD buildNumber;
  DWORD platformId;
};

// Fills the record when it is not null; returns the platform class.
long GetSystemDescription(SystemDescription* description);

// 1 when a floating-point processor is present, else 0.
long HasFloatingPointProcessor();
