# Cross toolchain for x86_64-w64-mingw32.
set(OSTREL_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The gcc runtime DLL, named after its unwinding (SEH).
set(OSTREL_LIBGCC_DLL libgcc_s_seh-1.dll)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-common.cmake)
