# Shared part of the MinGW-w64 cross toolchains; the per-target files set
# OSTREL_TRIPLET and OSTREL_LIBGCC_DLL and include this. The -posix threading
# model is needed by std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${OSTREL_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OSTREL_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${OSTREL_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${OSTREL_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
# Every program and DLL uses one shared copy of the C++, gcc and threads
# runtimes (libstdc++-6.dll, the libgcc DLL and libwinpthread-1.dll), which
# the build stages beside each program (Ostrel.cmake) and which the program
# keeps loaded for its whole life. A copy linked into each DLL took a
# thread-local storage slot for the DLL's first thread record (a stream, a
# locale, a guarded static, call_once, a throw, a thread) and never gave it
# back at unload: a DLL loaded again and again used up the process's slots
# after about a thousand loads, and the process aborted.
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-shared-libgcc")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-shared-libgcc")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-shared-libgcc")
