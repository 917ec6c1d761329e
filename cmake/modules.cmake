function(twinroad_add_subdirectories)
  foreach(dir IN LISTS ARGN)
    # TWINROAD_SKIP (a ;-list of folders) leaves modules out while they are being written.
    if(dir IN_LIST TWINROAD_SKIP)
      continue()
    endif()
    if(EXISTS "${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt")
      add_subdirectory("${dir}")
    endif()
  endforeach()
endfunction()

# twinroad_module(NAME folder-relative sources are globbed; DEPS linked publicly)
function(twinroad_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE twinroad_warnings ${ARG_PRIVATE_DEPS})
endfunction()

# twinroad_test(NAME sources... LIBS libs...): one gtest executable registered with ctest.
function(twinroad_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main twinroad_warnings)
  target_compile_definitions(${name} PRIVATE
    TWINROAD_ASSET_DIR="${TWINROAD_ASSET_DIR}" TWINROAD_SOURCE_DIR="${TWINROAD_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

function(twinroad_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main twinroad_warnings)
  target_compile_definitions(${name} PRIVATE
    TWINROAD_ASSET_DIR="${TWINROAD_ASSET_DIR}" TWINROAD_SOURCE_DIR="${TWINROAD_SOURCE_DIR}")
endfunction()
