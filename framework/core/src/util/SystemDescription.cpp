/*
 * Describes the Windows version, processor and floating-point support as numeric classes.
 * GetSystemDescription reads the version once and passes it to PlatformClass and ProcessorClass; a
 * null description asks for the platform class alone.
 */
#include "core/util/SystemDescription.h"

namespace {

long PlatformClass(const OSVERSIONINFOA& version) {
  if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) return kPlatformWindowsNT;
  if (version.dwMajorVersion < 4) return kPlatformWindows3;
  if (version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS) return kPlatformUnknown;
  // Version 4.0 counts as 95, while 4.10 and 4.90 both fall through to 98.
  if (version.dwMajorVersion == 4 && version.dwMinorVersion < 10) return kPlatformWindows95;
  return kPlatformWindows98;
}

long ProcessorClass(const SYSTEM_INFO& system, const OSVERSIONINFOA& version) {
  switch (system.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_INTEL: {
      // The processor level is used only from NT 3.50 on: NT 3.1 and the platforms other than NT
      // go by dwProcessorType, NT 3.51 by level.
      const bool byType = version.dwPlatformId != VER_PLATFORM_WIN32_NT ||
                          version.dwMajorVersion < 3 || (version.dwMajorVersion == 3 && version.dwMinorVersion < 50);
      if (byType) {
        switch (system.dwProcessorType) {
          case PROCESSOR_INTEL_486: return 1;
          case PROCESSOR_INTEL_PENTIUM: return 2;
          case PROCESSOR_INTEL_386: return -2;
          default: return -1;
        }
      }
      const WORD level = system.wProcessorLevel;
      if (level <= 3) return -2;
      if (level == 4) return 1;
      if (level == 5) return 2;
      // Classes do not follow the level: 4 gives 1, 5 gives 2, 6 gives 4, and a higher level such
      // as 15 gives -1.
      if (level == 6) return 4;
      return -1;
    }
    case PROCESSOR_ARCHITECTURE_MIPS: return 64;
    case PROCESSOR_ARCHITECTURE_ALPHA: return 32;
    case PROCESSOR_ARCHITECTURE_PPC: return 8;
    default: return -1;
  }
}

}  // namespace

long HasFloatingPointProcessor() {
  if ((GetVersion() & 0x7FFFFFFF) == 0) return 0;
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  // Any other architecture, x64 included, answers 1 without a look at the registry; on 32-bit
  // Intel the existence of the key is the answer.
  if (system.wProcessorArchitecture != PROCESSOR_ARCHITECTURE_INTEL) return 1;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\FloatingPointProcessor", 0, KEY_READ,
                    &key) != ERROR_SUCCESS) {
    return 0;
  }
  RegCloseKey(key);
  return 1;
}

long GetSystemDescription(SystemDescription* description) {
  OSVERSIONINFOA version{};
  // GetVersionExA goes by this size to tell which structure it was given, and fails if it is not
  // set.
  version.dwOSVersionInfoSize = sizeof(version);
  // On failure the description is left as the caller passed it.
  if (!GetVersionExA(&version)) return kPlatformUnknown;
  const long platform = PlatformClass(version);
  if (!description) return platform;
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  description->majorVersion = static_cast<WORD>(version.dwMajorVersion);
  description->minorVersion = static_cast<WORD>(version.dwMinorVersion);
  description->platformClass = platform;
  description->processorClass = ProcessorClass(system, version);
  description->hasFloatingPoint = HasFloatingPointProcessor();
  description->buildNumber = version.dwBuildNumber;
  description->platformId = version.dwPlatformId;
  return platform;
}
