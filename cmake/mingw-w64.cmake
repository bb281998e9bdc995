# Cross-compiling for Windows with MinGW-w64, for the processor that the
# including toolchain file names (K58627_MINGW_TRIPLET, CMAKE_SYSTEM_PROCESSOR):
# the posix thread model (std::thread and std::mutex), static C and C++
# runtimes so that what we build imports only system DLLs. Programs built here
# run under Wine (CMAKE_CROSSCOMPILING_EMULATOR, set by the top CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${K58627_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${K58627_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${K58627_MINGW_TRIPLET}-windres)
find_program(K58627_WIDL NAMES ${K58627_MINGW_TRIPLET}-widl widl REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${K58627_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static: an exception thrown in one module and caught in another
# ends the process when each carries its own runtime.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
