# Shared build rules: warnings, the staged deliverable tree, plug-ins and tests.

# The compiler cache, when installed (scripts/setup installs it; scripts/env.sh
# places its store outside the clone).
find_program(OSTREL_CCACHE ccache)
if(OSTREL_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${OSTREL_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${OSTREL_CCACHE}")
endif()

add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
add_compile_options(-Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)

# Release: optimised, and every program and DLL stripped, since Wine maps the
# debug sections of each module it loads and the start of the host slows
# with them.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_link_options($<$<CONFIG:Release>:-s>)
# Sections start on page boundaries in the file too: Wine then maps a module's
# pages from the file as they are used, where it would otherwise read every
# section of every DLL into private memory at load (8 MB for the host and its
# plug-ins).
add_link_options(-Wl,--file-alignment,0x1000)

# Deliverables are staged in one folder per DLL type, so that a program or test
# loads them by their built names through DllLoader, as the host does.
set(OSTREL_STAGE "${CMAKE_BINARY_DIR}/stage")
set(OSTREL_STAGE_TESTS "${OSTREL_STAGE}/tests")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${OSTREL_STAGE}/bin")

# GoogleTest from Debian's source package, built with this toolchain.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${CMAKE_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)

# expat, built by scripts/setup for each toolchain.
set(OSTREL_EXPAT_DIR "${CMAKE_SOURCE_DIR}/third_party/build/expat-${OSTREL_TRIPLET}")
add_library(expat STATIC IMPORTED GLOBAL)
set_target_properties(expat PROPERTIES
  IMPORTED_LOCATION "${OSTREL_EXPAT_DIR}/lib/libexpat.a"
  INTERFACE_INCLUDE_DIRECTORIES "${OSTREL_EXPAT_DIR}/include"
  INTERFACE_COMPILE_DEFINITIONS XML_STATIC)

# The module folders of the system. A folder not yet begun is only noted; one
# that exists without a CMakeLists.txt would silently build nothing, so it warns.
function(ostrel_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory(${dir})
    elseif(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${dir}")
      message(WARNING "${dir} is listed but has no CMakeLists.txt: nothing in it is built")
    else()
      message(STATUS "${dir} is listed but does not exist yet")
    endif()
  endforeach()
  # Last, when every test is known: ctest reads this folder's tests after all
  # others (ALONE below).
  if(OSTREL_RUN_TESTS AND CMAKE_CURRENT_SOURCE_DIR STREQUAL CMAKE_SOURCE_DIR)
    add_subdirectory("${CMAKE_SOURCE_DIR}/cmake/lanes" "${CMAKE_BINARY_DIR}/test-lanes")
  endif()
endfunction()

# ostrel_add_dll(target FILE ostc3201 TYPE Plugins DEF file.def SOURCES ... LIBS ...)
# Builds a DLL under its deliverable file name into the staged folder of its
# DLL type (Plugins, Codecs, EncSDK, Common, Update_OB, Factorium, VYNPlugins,
# bin for the host's own folder, tests for test-only DLLs).
function(ostrel_add_dll target)
  cmake_parse_arguments(A "" "FILE;TYPE;DEF" "SOURCES;LIBS" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES} ${A_DEF})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME "${A_FILE}"
    RUNTIME_OUTPUT_DIRECTORY "${OSTREL_STAGE}/${A_TYPE}")
endfunction()

# ostrel_add_plugin(target FILE <name> [TYPE <folder>] [OWN_LIBRARY] SOURCES ... [LIBS ...])
# A plug-in DLL with the three exports of every plug-in and their .def
# (framework/startup/plugin). Its sources define kPluginDefinition
# (startup/PluginModule.h), from which its library object is made; with
# OWN_LIBRARY they define PluginLibraryCache() (startup/LibraryCache.h) over
# a library object of their own instead. TYPE defaults to Plugins.
function(ostrel_add_plugin target)
  cmake_parse_arguments(A "OWN_LIBRARY" "FILE;TYPE" "SOURCES;LIBS" ${ARGN})
  if(NOT A_TYPE)
    set(A_TYPE Plugins)
  endif()
  set(library $<TARGET_OBJECTS:ostrel_plugin_library>)
  if(A_OWN_LIBRARY)
    set(library)
  endif()
  ostrel_add_dll(${target} FILE ${A_FILE} TYPE ${A_TYPE}
    DEF "${CMAKE_SOURCE_DIR}/framework/startup/plugin/Plugin.def"
    SOURCES ${A_SOURCES} $<TARGET_OBJECTS:ostrel_plugin_entry> ${library}
    LIBS ostrel_startup ${A_LIBS})
endfunction()

# The shared C++, gcc and threads runtimes (cmake/toolchain-common.cmake) are
# staged into every folder that holds a program, where the loader finds them
# for the program and for each DLL it loads from the other folders (the DLL
# types' folders need no copy). The program imports them, so they stay loaded
# for its whole life while the project's DLLs come and go. Called last, when
# every program exists; each program depends on the copies, so that building
# one program alone stages them as well.
function(ostrel_stage_runtime_dlls)
  set(dlls)
  foreach(name IN ITEMS libstdc++-6.dll ${OSTREL_LIBGCC_DLL} libwinpthread-1.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${name}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no runtime DLL ${name}")
    endif()
    file(REAL_PATH "${path}" path)
    list(APPEND dlls "${path}")
  endforeach()
  set_property(GLOBAL PROPERTY OSTREL_PROGRAM_FOLDERS)
  set_property(GLOBAL PROPERTY OSTREL_PROGRAMS)
  ostrel_for_each_target(ostrel_note_program_folder)
  get_property(folders GLOBAL PROPERTY OSTREL_PROGRAM_FOLDERS)
  get_property(programs GLOBAL PROPERTY OSTREL_PROGRAMS)
  list(REMOVE_DUPLICATES folders)
  set(staged)
  foreach(folder IN LISTS folders)
    set(copies)
    foreach(dll IN LISTS dlls)
      get_filename_component(name "${dll}" NAME)
      list(APPEND copies "${folder}/${name}")
    endforeach()
    add_custom_command(OUTPUT ${copies}
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${dlls} "${folder}"
      DEPENDS ${dlls} VERBATIM)
    list(APPEND staged ${copies})
  endforeach()
  add_custom_target(ostrel_runtime_dlls ALL DEPENDS ${staged})
  foreach(program IN LISTS programs)
    add_dependencies(${program} ostrel_runtime_dlls)
  endforeach()
endfunction()

function(ostrel_note_program_folder target)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    return()
  endif()
  get_target_property(folder ${target} RUNTIME_OUTPUT_DIRECTORY)
  set_property(GLOBAL APPEND PROPERTY OSTREL_PROGRAM_FOLDERS "${folder}")
  set_property(GLOBAL APPEND PROPERTY OSTREL_PROGRAMS ${target})
endfunction()

# Public headers are proven self-contained in one of the two build trees
# (scripts/build turns this off for x86_64): there each is compiled alone, in
# a small source of its own. Within a group of sources
# (ostrel_group_library_sources) a header follows the others of its group and
# would not show a missing include.
option(OSTREL_CHECK_HEADERS "Compile every public header alone" ON)

# ostrel_check_headers(target DIRS <include folders> LIBS <libraries>)
# Every public header compiles when included first: each gets one small
# source of its own, compiled with the settings of LIBS.
function(ostrel_check_headers target)
  if(NOT OSTREL_CHECK_HEADERS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS A_DIRS)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${dir}" "${dir}/*.h")
    foreach(header IN LISTS headers)
      string(MAKE_C_IDENTIFIER "${header}" name)
      set(source "${CMAKE_CURRENT_BINARY_DIR}/${target}/${name}.cpp")
      file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n")
      list(APPEND sources "${source}")
    endforeach()
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_library(${target} OBJECT ${sources})
  target_link_libraries(${target} PRIVATE ${A_LIBS})
  set_target_properties(${target} PROPERTIES OSTREL_KEEP_SOURCES ON)
endfunction()

# The libraries, DLLs and programs compile their sources in groups as the
# test programs do (a source alone spent most of its compile on the system
# and standard headers). Called last, when every target exists. A target that
# says OSTREL_KEEP_SOURCES (the test programs, which group their own, and the
# header checks) is left as it is; so is a source with options or definitions
# of its own, one that says SKIP_UNITY_BUILD_INCLUSION, and what is not a C++
# source.
function(ostrel_group_library_sources)
  ostrel_for_each_target(ostrel_group_target_sources)
endfunction()

function(ostrel_group_target_sources target)
  get_target_property(type ${target} TYPE)
  get_target_property(keep ${target} OSTREL_KEEP_SOURCES)
  if(keep OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(plain)
  set(kept)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.cpp$")
      list(APPEND kept "${source}")
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    get_source_file_property(options "${path}" DIRECTORY "${source_dir}" COMPILE_OPTIONS)
    get_source_file_property(definitions "${path}" DIRECTORY "${source_dir}" COMPILE_DEFINITIONS)
    get_source_file_property(alone "${path}" DIRECTORY "${source_dir}" SKIP_UNITY_BUILD_INCLUSION)
    if(options OR definitions OR alone)
      list(APPEND kept "${path}")
    else()
      list(APPEND plain "${path}")
    endif()
  endforeach()
  list(LENGTH plain count)
  if(count LESS 2)
    return()
  endif()
  ostrel_source_groups(groups "${binary_dir}/${target}_groups" ${plain})
  set_property(TARGET ${target} PROPERTY SOURCES ${groups} ${kept})
endfunction()

# Calls `function` with each target defined in the project's own folders.
function(ostrel_for_each_target function)
  set(dirs "${CMAKE_SOURCE_DIR}")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
      cmake_path(IS_PREFIX CMAKE_SOURCE_DIR "${subdir}" NORMALIZE inside)
      if(inside)
        list(APPEND dirs "${subdir}")
      endif()
    endforeach()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      cmake_language(CALL ${function} ${target})
    endforeach()
  endwhile()
endfunction()

# Sources compile in groups, one generated source including the sources of
# a group: alone, a test source spent about four fifths of its compile on the
# headers and templates it shares with its neighbours. The group source names
# its members by paths relative to itself, so that it reads the same, and hits
# the compiler cache, in a clone in another folder. Sources other than C++
# (resource scripts) are passed through.
set(OSTREL_GROUP_SIZE 8)
function(ostrel_source_groups out_var dir)
  set(result)
  set(members)
  set(count 0)
  foreach(source IN LISTS ARGN)
    if(NOT source MATCHES "\\.cpp$")
      list(APPEND result "${source}")
      continue()
    endif()
    get_filename_component(source "${source}" ABSOLUTE)
    file(RELATIVE_PATH relative "${dir}" "${source}")
    list(APPEND members "#include \"${relative}\"")
    list(LENGTH members size)
    if(size EQUAL OSTREL_GROUP_SIZE)
      ostrel_write_source_group(group "${dir}" ${count} ${members})
      list(APPEND result "${group}")
      math(EXPR count "${count} + 1")
      set(members)
    endif()
  endforeach()
  if(members)
    ostrel_write_source_group(group "${dir}" ${count} ${members})
    list(APPEND result "${group}")
  endif()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

function(ostrel_write_source_group out_var dir index)
  list(JOIN ARGN "\n" lines)
  set(group "${dir}/group${index}.cpp")
  file(CONFIGURE OUTPUT "${group}" CONTENT "${lines}\n" @ONLY)
  set(${out_var} "${group}" PARENT_SCOPE)
endfunction()

# ostrel_add_test(target [ALONE] SOURCES ... LIBS ... [ENVIRONMENT ...] [ARGS ...] [ELSEWHERE filter ...])
# One GoogleTest program is one ctest test: a Wine process is slow to start.
# ALONE: the program checks the activation, the keyboard focus or real input,
# which another test program's window on the same display would take, so
# ctest runs it with no other test beside it; or, under scripts/test, beside
# the others in a lane of its own (a display, Wine prefix and stage that no
# other program uses meanwhile: scripts/lane-test). ARGS are the program's
# arguments in its ctest test. ELSEWHERE names the tests (GoogleTest filters)
# that run elsewhere: in entries of their own (ostrel_add_test_run: a locale,
# a process that has loaded nothing yet, a lane of its own) or in a process a
# test starts. The program's own
# entry leaves them out, where they would only skip, and every entry fails on
# a skipped test. The others run through
# scripts/lane-test as well: under scripts/test they share the main display,
# prefix and a stage of the run's own, so that what they write there (the
# preferences, the window places) is never the user's.
function(ostrel_add_test target)
  cmake_parse_arguments(A "ALONE" "" "SOURCES;LIBS;ENVIRONMENT;ARGS;ELSEWHERE" ${ARGN})
  ostrel_source_groups(sources "${CMAKE_CURRENT_BINARY_DIR}/${target}_groups" ${A_SOURCES})
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES OSTREL_KEEP_SOURCES ON)
  target_link_libraries(${target} PRIVATE ${A_LIBS} gmock gtest_main)
  # A test program holds only test code: what it tests is in the libraries
  # and DLLs it links, built as shipped. Optimising the test code itself was
  # about 40% of its compile time and bought nothing.
  target_compile_options(${target} PRIVATE -O0)
  # Included by its group's source, a test source counts as a header for
  # GCC, which then warns about every test class of a fixture kept in the
  # source's anonymous namespace: sound in a source of its own.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${OSTREL_STAGE_TESTS}")
  if(OSTREL_RUN_TESTS)
    set(alone)
    if(A_ALONE)
      set(alone ALONE)
    endif()
    set(arguments ${A_ARGS})
    if(A_ELSEWHERE)
      list(JOIN A_ELSEWHERE ":" elsewhere)
      list(APPEND arguments "--gtest_filter=-${elsewhere}")
    endif()
    ostrel_add_test_run(${target} ${target} ${alone} ${arguments})
    if(A_ENVIRONMENT)
      set_tests_properties(${target} PROPERTIES ENVIRONMENT "${A_ENVIRONMENT}")
    endif()
  endif()
endfunction()

# ostrel_add_test_run(name target [ALONE] [arguments ...])
# A ctest test that runs the test program `target`, with arguments of its own
# (a filter, say), through scripts/lane-test as ostrel_add_test's do; it
# fails on a crash. ALONE as for ostrel_add_test: a lane of its own, or no
# other test beside it.
function(ostrel_add_test_run name target)
  cmake_parse_arguments(A "ALONE" "" "" ${ARGN})
  add_test(NAME ${name} COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/lane-test" $<TARGET_FILE:${target}>
           ${A_UNPARSED_ARGUMENTS})
  ostrel_fail_on_faults(${name})
  if(A_ALONE)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE RESOURCE_GROUPS lanes:1)
    set_property(GLOBAL APPEND PROPERTY OSTREL_ALONE_TESTS ${name})
  endif()
endfunction()

# ostrel_add_session(name SCRIPT script [ARGS ...])
# A demo or session script as a test: it starts the real programs, drives
# them with real input on a display and checks the files and exit codes they
# leave. Like an ALONE test program it has a lane of its own under
# scripts/test (scripts/lane-script), or runs with no other test beside it.
function(ostrel_add_session name)
  cmake_parse_arguments(A "" "SCRIPT" "ARGS" ${ARGN})
  if(NOT OSTREL_RUN_TESTS)
    return()
  endif()
  get_filename_component(script "${A_SCRIPT}" ABSOLUTE)
  add_test(NAME ${name} COMMAND bash "${CMAKE_SOURCE_DIR}/scripts/lane-script" "${script}" ${A_ARGS})
  set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE RESOURCE_GROUPS lanes:1 LABELS session)
  set_property(GLOBAL APPEND PROPERTY OSTREL_ALONE_TESTS ${name})
  ostrel_fail_on_faults(${name})
endfunction()

# The compiler cache serves a clone in another folder only when no command
# line holds the clone's own path where ccache cannot make it relative: a
# definition such as FOLDER="Z:/path/of/clone" makes every source of its
# target miss. Such a path goes into one source's properties instead (as
# testsupport/SourceTree.cpp does); a target's definitions stop the configure.
function(ostrel_check_cacheable_definitions)
  ostrel_for_each_target(ostrel_check_cacheable_target)
endfunction()

function(ostrel_check_cacheable_target target)
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  foreach(root IN ITEMS "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}")
    string(FIND "${definitions}" "${root}" at)
    if(at GREATER -1)
      message(FATAL_ERROR "${target}: a compile definition holds the path ${root}: ${definitions}")
    endif()
  endforeach()
endfunction()

# Under Wine a crashed test program prints the debugger's backtrace and can
# still end with exit code 0, and ctest then counts it passed: the tests fail
# on the debugger's words or a failed GoogleTest case in their output,
# whatever their exit code. A skipped case fails its entry too: it exits 0
# having checked nothing, as a row whose entry lacks its locale would. Call it
# beside every add_test.
function(ostrel_fail_on_faults)
  set_tests_properties(${ARGN} PROPERTIES FAIL_REGULAR_EXPRESSION
                       "Unhandled exception;Unhandled page fault;\\[  FAILED  \\];\\[  SKIPPED \\]")
endfunction()
