# Cross toolchain for i686-w64-mingw32.
set(OSTREL_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
# The gcc runtime DLL, named after its unwinding (DWARF-2).
set(OSTREL_LIBGCC_DLL libgcc_s_dw2-1.dll)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-common.cmake)
