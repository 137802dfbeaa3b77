# One helper per kind of target. Every target gets the same language level, warnings and Qt
# defines here, never through the global compiler flags.

function(kelvara_target_defaults target)
  set_target_properties(${target} PROPERTIES
    CXX_STANDARD 20
    CXX_STANDARD_REQUIRED ON
    CXX_EXTENSIONS OFF
    AUTOMOC ON)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
  target_compile_definitions(${target} PRIVATE
    QT_NO_URL_CAST_FROM_STRING QT_NO_FOREACH QT_DISABLE_DEPRECATED_BEFORE=0x060400)
endfunction()

# kelvara_add_library(<name> [LINKS <targets...>])
# Builds every .cpp and .h of the calling folder (not its sub-folders) into a static library
# whose headers are included as "<folder>/<file>.h" relative to the kelvara/ folder.
function(kelvara_add_library name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${sources})
  kelvara_target_defaults(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/kelvara")
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# kelvara_add_test(<name> DIR <folder> [LINKS <targets...>] [GUI])
# One GoogleTest executable from every .cpp in <folder>, registered with ctest. GUI tests get a
# QApplication, the others a QCoreApplication; all run on the offscreen platform in en_US.
function(kelvara_add_test name)
  cmake_parse_arguments(ARG "GUI" "DIR" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp" "${ARG_DIR}/*.h")
  add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp")
  kelvara_target_defaults(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/kelvara" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock Qt6::Test)
  target_compile_options(${name} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/printers.h")
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_compile_definitions(${name} PRIVATE KELVARA_TEST_GUI=1)
  endif()
  target_compile_definitions(${name} PRIVATE
    KELVARA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LANG=C.UTF-8")
endfunction()

# kelvara_add_benchmark(<name> SOURCES <files...> [LINKS <targets...>])
function(kelvara_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kelvara_target_defaults(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/kelvara")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
endfunction()
