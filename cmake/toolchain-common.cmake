# Shared part of the MinGW-w64 cross toolchains; the per-target files set
# OSTREL_TRIPLET and include this. The -posix threading model is needed by
# std::thread and std::mutex. The runtimes are linked statically so that every
# DLL and program runs without MinGW runtime DLLs beside it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${OSTREL_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${OSTREL_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER  ${OSTREL_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${OSTREL_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
set(CMAKE_EXE_LINKER_FLAGS_INIT    "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
