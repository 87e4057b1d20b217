# The .aex of the current mingw-w64 toolchain (see cmake/toolchains/): the
# plug-in core, one export, the property list and the manifest, and no DLL
# beyond what Windows itself provides. The native build (WindowsPlugins.cmake)
# runs this twice and passes in the generated property list.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Windows")
  message(FATAL_ERROR "TAVRELIO_WINDOWS_PLUGIN_ONLY needs a toolchain file from cmake/toolchains/")
endif()
set(TAVRELIO_PIPL_FILE "" CACHE FILEPATH "The property list bytes for this build (from tavrelio_pipl_generator)")
set(TAVRELIO_VERSION_RC_FILE "" CACHE FILEPATH "The version resource statement for this build (from tavrelio_pipl_generator)")
foreach(generated TAVRELIO_PIPL_FILE TAVRELIO_VERSION_RC_FILE)
  if(NOT EXISTS "${${generated}}")
    message(FATAL_ERROR "${generated} must name a file the property-list generator wrote; "
                        "the native build's WindowsPlugins.cmake provides it")
  endif()
endforeach()

enable_language(RC)

# windres understands none of the compiler's warning options, which the top
# level sets for every language; keep them for C++ only.
get_directory_property(tavrelio_global_options COMPILE_OPTIONS)
set(tavrelio_cxx_options "")
foreach(option IN LISTS tavrelio_global_options)
  list(APPEND tavrelio_cxx_options "$<$<COMPILE_LANGUAGE:CXX>:${option}>")
endforeach()
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${tavrelio_cxx_options}")

# The variant follows the target's pointer size, so a toolchain cannot pair
# the 32-bit code with the 64-bit name or the other way round.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(tavrelio_variant 64)
  set(tavrelio_aex_name "Tavrelio(64bit)")
else()
  set(tavrelio_variant 32)
  set(tavrelio_aex_name "Tavrelio")
endif()

tavrelio_add_plugin_core(tavrelio_aex_core ${tavrelio_variant})
# Each function and object in its own section, so the linker can drop what
# the statically linked runtime brings along but nothing calls.
target_compile_options(tavrelio_aex_core PRIVATE -ffunction-sections -fdata-sections)

# Reproducible: the same sources give the same bytes in any folder at any
# time. No source or build folder in the objects (file names in macros and
# debug information are made relative), and no link time stamp in the PE
# header or the export directory.
file(REAL_PATH ${CMAKE_SOURCE_DIR} tavrelio_real_source_root)
set(tavrelio_prefix_maps
  -ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${tavrelio_real_source_root}/=
  -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
target_compile_options(tavrelio_aex_core PRIVATE ${tavrelio_prefix_maps})

# The plug-in starts no thread, so it is built with mingw-w64's win32 thread
# model: the posix model links the winpthread runtime into every module, and
# with it thread suspension and thread-context imports that nothing here
# calls. The sub-build's own compiler stays the posix driver, which the
# Windows test programs need (MingwCommon.cmake); these targets hand their
# compile and link steps to the win32 driver of the same toolchain.
set(tavrelio_win32_launcher
  sh ${TAVRELIO_SOURCE_ROOT}/cmake/run-compiler.sh ${TAVRELIO_MINGW_WIN32_CXX_COMPILER})

set(TAVRELIO_MANIFEST_FILE ${TAVRELIO_SOURCE_ROOT}/resources/Tavrelio.manifest)
configure_file(${TAVRELIO_SOURCE_ROOT}/resources/Tavrelio.rc.in
               ${CMAKE_CURRENT_BINARY_DIR}/Tavrelio.rc @ONLY)
# windres leaves no dependency record; name the embedded and included files
# here so an edit to any of them rebuilds the resources.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/Tavrelio.rc PROPERTIES
  OBJECT_DEPENDS "${TAVRELIO_PIPL_FILE};${TAVRELIO_VERSION_RC_FILE};${TAVRELIO_MANIFEST_FILE}")

set(tavrelio_exports_def ${TAVRELIO_SOURCE_ROOT}/resources/exports.def)
add_library(tavrelio_aex MODULE
  ${TAVRELIO_SOURCE_ROOT}/shell/ExportAnchor.cc ${CMAKE_CURRENT_BINARY_DIR}/Tavrelio.rc)
target_link_libraries(tavrelio_aex PRIVATE
  -Wl,--whole-archive tavrelio_aex_core -Wl,--no-whole-archive)
target_compile_options(tavrelio_aex PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${tavrelio_prefix_maps}>")
# i386 unwinds with DWARF tables, which the start-up code may hand to a
# libgcc DLL in the host instead of our own unwinder (see the file).
if(tavrelio_variant EQUAL 32)
  target_sources(tavrelio_aex PRIVATE ${TAVRELIO_SOURCE_ROOT}/shell/OwnUnwinderTables.cc)
endif()
# The .def lists the one export by its plain name: on i386 the cdecl entry
# point would otherwise carry the leading underscore of its C symbol.
# Static runtime libraries, so the host needs no libstdc++, libgcc or
# winpthread DLL next to the plug-in.
# Shipped plug-ins carry no symbol tables or debug information: users load
# them, nobody debugs them from the installed file.
# The linker's map names the runtime objects that went into the plug-in,
# which the notices shipped with the release must cover (tests/release/);
# writing it leaves the plug-in's bytes as they are.
target_link_options(tavrelio_aex PRIVATE
  ${tavrelio_exports_def} -static -static-libgcc -static-libstdc++ -Wl,--no-undefined -Wl,--gc-sections -s
  -Wl,--no-insert-timestamp -Wl,-Map=${CMAKE_CURRENT_BINARY_DIR}/tavrelio-link-${tavrelio_variant}.map)
set_target_properties(tavrelio_aex PROPERTIES
  PREFIX "" OUTPUT_NAME "${tavrelio_aex_name}" SUFFIX ".aex"
  LINK_DEPENDS ${tavrelio_exports_def})
set_target_properties(tavrelio_aex_core tavrelio_aex PROPERTIES
  CXX_COMPILER_LAUNCHER "${tavrelio_win32_launcher}"
  CXX_LINKER_LAUNCHER "${tavrelio_win32_launcher}")

install(TARGETS tavrelio_aex LIBRARY DESTINATION . RUNTIME DESTINATION .)
