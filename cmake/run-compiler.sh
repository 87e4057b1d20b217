#!/bin/sh
# A compiler launcher that runs another driver of the same toolchain in place
# of the one CMake names, with CMake's arguments unchanged:
#   run-compiler.sh COMPILER CMAKES_COMPILER ARGS...
# WindowsPluginTarget.cmake uses it to build the .aex with mingw-w64's win32
# thread model inside a sub-build whose compiler is the posix one.
compiler=$1
shift 2
exec "$compiler" "$@"
