# Build conventions of the engine: one static library per source folder, all of
# them linked whole into every program so that classes registering themselves
# from static initialisers are never dropped by the linker.

include(${CMAKE_CURRENT_LIST_DIR}/Floors.cmake)

function(kelvo_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(KELVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

if(KELVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Every test program carries the whole sanitized engine: position-dependent
  # programs drop the dynamic relocations of its instrumentation data, and
  # compressed line tables shrink them further (each program about 40% smaller).
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie;-Wl,--compress-debug-sections=zlib>")
  add_compile_definitions(KELVO_SANITIZED=1)
endif()

# The build stays lean as the engine grows: sources compile in unity batches of
# one folder each. (A precompiled header bought little on top of the batches
# and kept the compiler cache from serving a second checkout.)
option(KELVO_UNITY_BUILD "Compile each folder's sources in unity batches" ON)
set(KELVO_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

# Files (or whole folders) that clash with a file before them in their batch
# when compiled as one unit: a helper of the same name in an anonymous
# namespace, or a name that a using-declaration before them brought in. They
# compile on their own. A new clash shows as a redefinition in a
# unity/<target>/*.cpp of the build folder; list the file it names here.
set(KELVO_NO_UNITY
  core/engine/CurveManager.cpp           # kSplineType, as in Curve.cpp
  tests/core/engine/ResourceFilesTest.cpp # MockSoundManager, as in MeskDoubles.h
  tests/window                           # the driver's Xlib macros; each case's own names of the demo's places
)

# Puts a target's sources in unity batches, in name order. The batch files are
# our own, not CMake's: they include each source by its path below the
# checkout's root, so that their text, and with it the compiler cache's key, is
# the same in every checkout.
#
# Engine libraries take KELVO_UNITY_BATCH sources of one folder a batch. Test
# programs (BYTES min max) take batches of about a size across their folders:
# parsing the standard library, GoogleTest and the engine's headers is most of
# what a test source costs, and larger batches pay it less often. A batch ends
# past min bytes at a source whose path hashes to a cut, or at max bytes, and is
# named after its first source: adding or removing a test changes its own batch
# (rarely a neighbour's) and leaves the others, and their cache entries, alone.
function(kelvo_unity_batches target)
  if(NOT KELVO_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "BYTES")
  get_target_property(srcs ${target} SOURCES)
  set(batches)
  set(name "")
  set(bytes 0)
  foreach(src IN LISTS srcs)
    get_filename_component(dir ${src} DIRECTORY)
    if(src IN_LIST KELVO_NO_UNITY OR dir IN_LIST KELVO_NO_UNITY)
      continue()
    endif()
    if(arg_BYTES)
      list(GET arg_BYTES 0 min)
      list(GET arg_BYTES 1 max)
      if(name STREQUAL "")
        string(REGEX REPLACE "\\.cpp$" "" stem ${src})
        string(MAKE_C_IDENTIFIER ${stem} name)
        set(bytes 0)
      endif()
      file(SIZE ${PROJECT_SOURCE_DIR}/${src} size)
      math(EXPR bytes "${bytes} + ${size}")
    else()
      string(MAKE_C_IDENTIFIER ${dir} folder)
      if(NOT DEFINED count_${folder})
        set(count_${folder} 0)
      endif()
      math(EXPR batch "${count_${folder}} / ${KELVO_UNITY_BATCH}")
      set(name ${folder}_${batch})
      math(EXPR count_${folder} "${count_${folder}} + 1")
    endif()
    if(NOT DEFINED text_${name})
      set(text_${name} "// Made by the build: one unity batch of ${target}.\n")
      list(APPEND batches ${name})
    endif()
    string(APPEND text_${name} "#include \"${src}\"\n")
    set_source_files_properties(${src} PROPERTIES HEADER_FILE_ONLY ON)
    if(arg_BYTES)
      # One path in four is a cut: batches of min bytes and a few sources more.
      string(MD5 hash ${src})
      string(SUBSTRING ${hash} 0 1 digit)
      if(bytes GREATER_EQUAL max OR (bytes GREATER_EQUAL min AND digit MATCHES "[0-3]"))
        set(name "")
      endif()
    endif()
  endforeach()
  foreach(name IN LISTS batches)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/unity/${target}/${name}.cpp)
    # Written only when it changes, so a reconfigure rebuilds nothing.
    file(CONFIGURE OUTPUT ${file} CONTENT "${text_${name}}" @ONLY)
    target_sources(${target} PRIVATE ${file})
  endforeach()
endfunction()

# Collects every .cpp below the given top folders (entry points named main.cpp
# excepted), makes one static library per folder and one interface target,
# kelvo_engine, that links them all whole. Each library compiles in unity
# batches.
function(kelvo_add_engine_libraries)
  kelvo_check_floors(${ARGN})

  set(all_sources)
  foreach(top IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${top}/*.cpp)
    list(APPEND all_sources ${found})
  endforeach()
  list(FILTER all_sources EXCLUDE REGEX "(^|/)main\\.cpp$")

  set(folders)
  foreach(src IN LISTS all_sources)
    get_filename_component(dir ${src} DIRECTORY)
    list(APPEND folders ${dir})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)

  add_library(kelvo_engine INTERFACE)
  foreach(dir IN LISTS folders)
    string(REPLACE "/" "_" lib ${dir})
    set(lib "kelvo_${lib}")
    set(srcs ${all_sources})
    list(FILTER srcs INCLUDE REGEX "^${dir}/[^/]+\\.cpp$")
    add_library(${lib} STATIC ${srcs})
    kelvo_target_options(${lib})
    target_link_libraries(${lib} PUBLIC kelvo_external)
    target_link_libraries(kelvo_engine INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    kelvo_unity_batches(${lib})
  endforeach()
  target_link_libraries(kelvo_engine INTERFACE kelvo_external)
  target_include_directories(kelvo_engine INTERFACE ${PROJECT_SOURCE_DIR})
endfunction()

# Test code compiles without optimisation: GoogleTest's assertions expand to
# much code that the optimiser would spend most of the test build on, and the
# tests run fast enough without it. The sanitizers and line tables stay.
function(kelvo_test_code_options target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()

# A test program's unity batch: at least the first bytes of sources, at most
# the second (see kelvo_unity_batches).
set(KELVO_TEST_UNITY_BYTES 90000 160000 CACHE STRING "Least and most bytes of sources per unity batch of a test program")

# One test program per top folder below tests/, named <top>_tests. CTest runs
# each program as a few GoogleTest shards, not one process per case: a process
# pays for the sanitizer runtime and the engine's static set-up, which cost far
# more than most tests. A shard's output names every case that failed; to run
# one case, filter it (README).
# tests/support holds doubles that several programs share: its sources make
# one static library, from which each program takes what it uses.
function(kelvo_add_test_suites)
  file(GLOB_RECURSE support_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  add_library(kelvo_test_support STATIC ${support_srcs})
  # Only this file knows the checkout's path: compiles elsewhere stay equal
  # between checkouts, which lets them share the compiler cache.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/SourceDir.cpp
    PROPERTIES COMPILE_DEFINITIONS KELVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  kelvo_target_options(kelvo_test_support)
  kelvo_test_code_options(kelvo_test_support)
  # The sound and movie writers encode Vorbis and Theora; the engine itself only decodes them.
  target_link_libraries(kelvo_test_support PUBLIC kelvo_external GTest::gmock PkgConfig::VORBISENC PkgConfig::THEORAENC
    rapidcheck rapidcheck_gtest)

  # The minigames' play support: the minigame fixture, the play table's
  # runner and the drawn boards' harness. The game module's minigames play on
  # it too, so it is a library of its own, linked into both programs (the game
  # module sits above the minigames; nothing below the game module uses it).
  # Its play table holds the rows of the program it is linked into.
  set(play_support_srcs
    tests/minigames/framework/MinigameTestSupport.cpp
    tests/minigames/framework/MinigamePlaySupport.cpp
    tests/minigames/framework/BoardPlays.cpp
    tests/minigames/framework/DrawnBoards.cpp
    tests/minigames/framework/DrawnDials.cpp)
  add_library(kelvo_minigame_play_support STATIC ${play_support_srcs})
  kelvo_target_options(kelvo_minigame_play_support)
  kelvo_test_code_options(kelvo_minigame_play_support)
  target_link_libraries(kelvo_minigame_play_support PUBLIC kelvo_test_support GTest::gtest)
  kelvo_unity_batches(kelvo_minigame_play_support BYTES ${KELVO_TEST_UNITY_BYTES})
  set(play_support_tests minigames game_module)

  file(GLOB tops RELATIVE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/*)
  foreach(top IN LISTS tops)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/${top} OR top STREQUAL "support")
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests/${top}/*.cpp)
    if(NOT srcs)
      continue()
    endif()
    list(REMOVE_ITEM srcs ${play_support_srcs})
    set(exe ${top}_tests)
    add_executable(${exe} ${srcs})
    kelvo_target_options(${exe})
    kelvo_test_code_options(${exe})
    if(top IN_LIST play_support_tests)
      target_link_libraries(${exe} PRIVATE kelvo_minigame_play_support)
    endif()
    target_link_libraries(${exe} PRIVATE kelvo_test_support kelvo_engine GTest::gtest_main GTest::gmock)
    kelvo_unity_batches(${exe} BYTES ${KELVO_TEST_UNITY_BYTES})
    kelvo_add_test_shards(${exe} ${srcs})
  endforeach()

  # The window cases start the built program (with its demo) under an X server
  # of their own and drive it through XTEST, reading its cursor through XFIXES.
  # Each entry keeps a test process, Xvfb and the program busy.
  if(TARGET window_tests)
    pkg_check_modules(WINDOW_X REQUIRED IMPORTED_TARGET x11 xtst xfixes)
    target_link_libraries(window_tests PRIVATE PkgConfig::WINDOW_X)
    add_dependencies(window_tests kelvo kelvo_demo)
    get_property(entries DIRECTORY PROPERTY TESTS)
    list(FILTER entries INCLUDE REGEX "^window_tests/")
    set_tests_properties(${entries} PROPERTIES TIMEOUT 600 PROCESSORS 2)
  endif()
endfunction()

# The property tests' draws in CI: a fixed seed and a few boards each, so a
# run is small and repeats; scripts/boards draws many more.
set(KELVO_TEST_RC_PARAMS "seed=20261217 max_success=24" CACHE STRING "RapidCheck's settings for the test shards")

set(KELVO_TEST_FILES_PER_SHARD 8 CACHE STRING "Test sources per CTest shard of a test program")
set(KELVO_TEST_SHARDS_MAX 8 CACHE STRING "Most CTest shards of one test program")

# A shard per KELVO_TEST_FILES_PER_SHARD source files, at most
# KELVO_TEST_SHARDS_MAX: enough entries for CTest to keep every core busy,
# few enough that starting the processes stays a small part of the run.
function(kelvo_add_test_shards exe)
  list(LENGTH ARGN files)
  math(EXPR shards "(${files} + ${KELVO_TEST_FILES_PER_SHARD} - 1) / ${KELVO_TEST_FILES_PER_SHARD}")
  if(shards GREATER KELVO_TEST_SHARDS_MAX)
    set(shards ${KELVO_TEST_SHARDS_MAX})
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(name ${exe}/${number}of${shards})
    add_test(NAME ${name} COMMAND ${exe} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # LeakSanitizer's record of dynamic TLS (the blocks __tls_get_addr hands
    # out for dlopen'd libraries, Mesa's among them) misreads Debian 12's
    # glibc now and then and crashes the leak check at exit ("Tracer caught
    # signal 11") after every case passed; without it leaks are still found
    # through heaps, stacks and static TLS.
    # The replay of the fuzzers' kept inputs fills fresh heap memory with 255,
    # as the fuzz runs do: a reader that uses bytes it never wrote then shows,
    # where the default fill of 0 often passes.
    set(asan intercept_tls_get_addr=0)
    if(exe STREQUAL "fuzz_tests")
      string(APPEND asan ":malloc_fill_byte=255:max_malloc_fill_size=1048576")
    endif()
    set_tests_properties(${name} PROPERTIES
      TIMEOUT 900
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;ASAN_OPTIONS=${asan};RC_PARAMS=${KELVO_TEST_RC_PARAMS}")
  endforeach()
endfunction()

# Each bench/*.cpp is one Google Benchmark program. The XML benchmark also
# needs pugixml and the PNG benchmark libpng, the libraries they compare with
# (never linked into the engine); each is left out when pkg-config does not
# find its library.
function(kelvo_add_benchmarks)
  find_package(PkgConfig QUIET)
  if(PkgConfig_FOUND)
    pkg_check_modules(PUGIXML QUIET IMPORTED_TARGET pugixml)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/*.cpp)
  foreach(src IN LISTS srcs)
    get_filename_component(name ${src} NAME_WE)
    if(name STREQUAL "xml_parse" AND NOT PUGIXML_FOUND)
      message(STATUS "bench_xml_parse is left out: pugixml not found")
      continue()
    endif()
    if(name STREQUAL "png_decode" AND NOT LIBPNG_FOUND)
      message(STATUS "bench_png_decode is left out: libpng not found")
      continue()
    endif()
    add_executable(bench_${name} ${src})
    kelvo_target_options(bench_${name})
    target_link_libraries(bench_${name} PRIVATE kelvo_engine benchmark::benchmark_main)
  endforeach()
  if(TARGET bench_xml_parse)
    target_link_libraries(bench_xml_parse PRIVATE PkgConfig::PUGIXML)
  endif()
  if(TARGET bench_menu_frame)
    target_compile_definitions(bench_menu_frame PRIVATE KELVO_DEMO_FOLDER="${PROJECT_SOURCE_DIR}/demo")
  endif()
  if(TARGET bench_png_decode)
    target_link_libraries(bench_png_decode PRIVATE PkgConfig::LIBPNG)
    target_compile_definitions(bench_png_decode PRIVATE KELVO_PNG_BENCH_IMAGES="${PROJECT_SOURCE_DIR}/testdata/png_bench")
  endif()
endfunction()

# The bundled demo game lives next to the program, where it looks for its data.
# Copied on every build, so that a change to the demo alone reaches the program.
function(kelvo_copy_demo target)
  add_custom_target(${target}_demo ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/demo $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
