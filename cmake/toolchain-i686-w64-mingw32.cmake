# Cross toolchain for i686-w64-mingw32.
set(OSTREL_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-common.cmake)
