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
  # An optimised build with debug information keeps line tables only (-g1, after the build type's
  # -g): backtraces, sanitizer reports and profiles still name files, lines and functions, and a
  # whole cold build takes about a fifth less time. A Debug build keeps full debug information.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  if(KELVARA_SANITIZE)
    kelvara_sanitize(${target})
  endif()
endfunction()

# With KELVARA_SANITIZE every target is built with the address and undefined-behaviour sanitizers,
# at -O1 with line tables only (-g1) whatever the build type: about a third quicker to compile than
# with full debug information, and the reports still name files, lines and functions;
# undefined behaviour stops the program like an address fault does. Each executable carries the
# sanitizers' default options (kelvara_sanitizer_options.cpp), so a test run straight from the
# build tree and ctest's test discovery see the same options as scripts/test.
set(KELVARA_SANITIZER_FLAGS
  -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
set(KELVARA_SANITIZER_DIR "${CMAKE_CURRENT_LIST_DIR}/sanitizers")

function(kelvara_sanitize target)
  target_compile_options(${target} PRIVATE ${KELVARA_SANITIZER_FLAGS} -O1 -g1)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE ${KELVARA_SANITIZER_FLAGS})
    target_sources(${target} PRIVATE "${KELVARA_SANITIZER_DIR}/kelvara_sanitizer_options.cpp")
    target_compile_definitions(${target} PRIVATE
      KELVARA_LSAN_SUPPRESSIONS="${KELVARA_SANITIZER_DIR}/lsan.supp")
  endif()
endfunction()

# kelvara_expose_headers(<target> <folders...>)
# Gives <target> an include root of its own, in the build tree, that holds links to the headers
# of the given folders (relative to kelvara/) and nothing else, and puts it on the target's public
# include path. A target thus sees its own headers and those of what it links, each as
# "<folder>/<file>.h"; a header of a library it does not link (a screen's header in a logic
# library) is not found at all.
function(kelvara_expose_headers target)
  set(root "${PROJECT_BINARY_DIR}/include/${target}")
  file(REMOVE_RECURSE "${root}")
  foreach(folder IN LISTS ARGN)
    file(GLOB headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/kelvara/${folder}/*.h")
    file(MAKE_DIRECTORY "${root}/${folder}")
    foreach(header IN LISTS headers)
      get_filename_component(name "${header}" NAME)
      file(CREATE_LINK "${header}" "${root}/${folder}/${name}" SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# kelvara_add_library(<name> [FOLDERS <sub-folders...>] [LINKS <targets...>])
# Builds every .cpp and .h of the calling folder (and of the named sub-folders, not the others)
# into a static library whose headers are included as "<folder>/<file>.h" relative to the kelvara/
# folder. Only its own headers and those of the libraries it links are on its include path.
function(kelvara_add_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;LINKS" ${ARGN})
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/kelvara" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(folders "${folder}")
  set(sources)
  foreach(sub IN ITEMS "" ${ARG_FOLDERS})
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}")
    if(sub)
      set(dir "${dir}/${sub}")
      list(APPEND folders "${folder}/${sub}")
    endif()
    file(GLOB found CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  kelvara_target_defaults(${name})
  kelvara_expose_headers(${name} ${folders})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
endfunction()

# kelvara_add_test(<name> DIR <folder> [LINKS <targets...>] [GUI] [SCREEN <file in tests/fixtures>])
# One GoogleTest executable from every .cpp in <folder>, registered with ctest. GUI tests get a
# QApplication, the others a QCoreApplication; all run on the offscreen platform in en_US.
function(kelvara_add_test name)
  cmake_parse_arguments(ARG "GUI" "DIR;SCREEN" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp" "${ARG_DIR}/*.h")
  add_executable(${name} ${sources} "${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp")
  kelvara_target_defaults(${name})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock Qt6::Test)
  target_compile_options(${name} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/printers.h")
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE Qt6::Widgets)
    target_compile_definitions(${name} PRIVATE KELVARA_TEST_GUI=1)
  endif()
  target_compile_definitions(${name} PRIVATE
    KELVARA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
  # The offscreen platform's screens, from tests/fixtures: offscreen_screen.json unless named.
  # Programs built from one folder for several screens tell their tests apart by their name.
  set(prefix "")
  if(ARG_SCREEN)
    target_compile_definitions(${name} PRIVATE KELVARA_TEST_SCREEN="${ARG_SCREEN}")
    set(prefix TEST_PREFIX "${name}.")
  endif()
  # Each test carries its program's name as a label (ctest -L selects programs). The discovered
  # tests' properties are one flat list, so each property holds a single value: two variables go
  # into two properties.
  gtest_discover_tests(${name} ${prefix}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "LANG=C.UTF-8" ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen"
      LABELS ${name})
endfunction()

# kelvara_add_benchmark(<name> SOURCES <files...> [LINKS <targets...>])
function(kelvara_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  kelvara_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark)
endfunction()
