# Each folder's sources are its *.cpp files; its tests are its *_test.cpp files,
# built into one test binary per folder.

# vantry_folder_library(NAME [DEPS lib...])
function(vantry_folder_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "_test\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# vantry_test(NAME LABEL label SOURCES src... [DEPS lib...])
function(vantry_test name)
  if(VANTRY_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "LABEL" "SOURCES;DEPS" ${ARGN})
  if(NOT A_LABEL)
    set(A_LABEL unit)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_DEPS} vantry_test_main)
  # Race tests are built and run on their own in the ThreadSanitizer tree.
  if(A_LABEL STREQUAL "tsan")
    add_dependencies(tsan_tests ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    # The build root: compilers run there, so relative source paths in __FILE__ resolve from it.
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    PROPERTIES LABELS ${A_LABEL})
endfunction()

# vantry_folder_tests(NAME [LABEL label] [DEPS lib...])
function(vantry_folder_tests name)
  cmake_parse_arguments(A "" "LABEL" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(srcs)
    vantry_test(${name} LABEL "${A_LABEL}" SOURCES ${srcs} DEPS ${A_DEPS})
  endif()
endfunction()

# vantry_screen_tests(NAME DEPS lib...): a screen folder's tests, on the engine's test kit with
# the desktop platform and the generated assets; the pictures they write go to VANTRY_GALLERY_DIR.
function(vantry_screen_tests name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  vantry_folder_tests(${name} LABEL unit
    DEPS ${A_DEPS} engine_testing torvi_tools vantry_platform_desktop vantry_assets)
  if(TARGET ${name})
    target_compile_definitions(${name} PRIVATE VANTRY_GALLERY_DIR="${CMAKE_BINARY_DIR}/out/gallery")
  endif()
endfunction()
