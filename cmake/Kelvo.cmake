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
  add_compile_definitions(KELVO_SANITIZED=1)
endif()

# Collects every .cpp below the given top folders (entry points named main.cpp
# excepted), makes one static library per folder and one interface target,
# kelvo_engine, that links them all whole.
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
  endforeach()
  target_link_libraries(kelvo_engine INTERFACE kelvo_external)
  target_include_directories(kelvo_engine INTERFACE ${PROJECT_SOURCE_DIR})
endfunction()

# One test executable per top folder below tests/, named <top>_tests.
# tests/support holds doubles that several programs share: its sources make
# one static library, from which each program takes what it uses.
function(kelvo_add_test_suites)
  include(GoogleTest)
  file(GLOB_RECURSE support_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/support/*.cpp)
  add_library(kelvo_test_support STATIC ${support_srcs})
  # Only this file knows the checkout's path: compiles elsewhere stay equal
  # between checkouts, which lets them share the compiler cache.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/SourceDir.cpp
    PROPERTIES COMPILE_DEFINITIONS KELVO_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  kelvo_target_options(kelvo_test_support)
  target_link_libraries(kelvo_test_support PUBLIC kelvo_external GTest::gmock)

  file(GLOB tops RELATIVE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/tests/*)
  foreach(top IN LISTS tops)
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/tests/${top} OR top STREQUAL "support")
      continue()
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/${top}/*.cpp)
    if(NOT srcs)
      continue()
    endif()
    set(exe ${top}_tests)
    add_executable(${exe} ${srcs})
    kelvo_target_options(${exe})
    target_link_libraries(${exe} PRIVATE kelvo_test_support kelvo_engine GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      PROPERTIES TIMEOUT 120
        ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  endforeach()
endfunction()

# Each bench/*.cpp is one Google Benchmark program. The XML benchmark also
# needs pugixml, the library it compares with (never linked into the engine),
# and is left out when pkg-config does not find it.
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
    add_executable(bench_${name} ${src})
    kelvo_target_options(bench_${name})
    target_link_libraries(bench_${name} PRIVATE kelvo_engine benchmark::benchmark_main)
  endforeach()
  if(TARGET bench_xml_parse)
    target_link_libraries(bench_xml_parse PRIVATE PkgConfig::PUGIXML)
  endif()
endfunction()

# The bundled demo game lives next to the program, where it looks for its data.
# Copied on every build, so that a change to the demo alone reaches the program.
function(kelvo_copy_demo target)
  add_custom_target(${target}_demo ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/demo $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
