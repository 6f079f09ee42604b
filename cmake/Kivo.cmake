# Build helpers shared by every subsystem folder.

set(KIVO_THIRD_PARTY Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Concurrent Qt6::Core5Compat
    ${OpenCV_LIBS} QuaZip::QuaZip ZLIB::ZLIB OpenSSL::Crypto)

# kivo_add_library(<folder> [PUBLIC <link>...] [PRIVATE <link>...]): one static
# library per folder, named kivo_<folder>, built from every source file in that
# folder. Headers are included from src/, e.g. #include "app/IniMng.h". A library
# links what it includes: PUBLIC what its headers include, PRIVATE what only its
# sources do (links before any keyword are PUBLIC). The test kivo_link_check
# compares the lists with the #include lines. A folder without a list builds
# with every third-party library, but the check fails and tells what its list
# should be.
function(kivo_add_library folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC;PRIVATE;SUBFOLDERS")
  set(public ${arg_UNPARSED_ARGUMENTS} ${arg_PUBLIC})
  set(private ${arg_PRIVATE})
  set(listed TRUE)
  if(NOT public AND NOT private)
    set(public ${KIVO_THIRD_PARTY})
    set(listed FALSE)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  # A library may keep parts of itself in sub-folders (one per mode family).
  foreach(sub ${arg_SUBFOLDERS})
    file(GLOB subsources CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${sub}/*.h)
    list(APPEND sources ${subsources})
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(kivo_${folder} STATIC ${sources})
  target_include_directories(kivo_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(kivo_${folder} PUBLIC ${public} PRIVATE ${private})
  # A static library needs nothing of the libraries it links to be built first
  # (none generates a header another one includes), so its moc run and its
  # sources go in parallel with theirs.
  set_target_properties(kivo_${folder} PROPERTIES OPTIMIZE_DEPENDENCIES ON AUTOGEN_ORIGIN_DEPENDS OFF)
  string(REPLACE ";" " " public "${public}")
  string(REPLACE ";" " " private "${private}")
  set_property(GLOBAL APPEND_STRING PROPERTY KIVO_LINK_LISTS
               "set(KIVO_LINKS_PUBLIC_${folder} ${public})\nset(KIVO_LINKS_PRIVATE_${folder} ${private})\nset(KIVO_LINKS_LISTED_${folder} ${listed})\n")
endfunction()

# kivo_add_link_check(): after every library is added, registers the test
# kivo_link_check, which fails when a library includes a header of a Qt module,
# a third-party library or another kivo library that it does not link, or
# links a kivo library that does not come before it in KIVO_LIB_FOLDERS.
function(kivo_add_link_check)
  get_target_property(qt_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  list(FILTER qt_dirs INCLUDE REGEX "/QtCore$")
  if(NOT qt_dirs)
    message(STATUS "Qt's headers not found by module: no kivo_link_check")
    return()
  endif()
  list(GET qt_dirs 0 qt_core_dir)
  get_filename_component(qt_headers ${qt_core_dir} DIRECTORY)
  get_property(lists GLOBAL PROPERTY KIVO_LINK_LISTS)
  set(file ${CMAKE_BINARY_DIR}/KivoLinkLists.cmake)
  file(WRITE ${file} "set(KIVO_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\")\n"
       "set(KIVO_QT_HEADERS \"${qt_headers}\")\nset(KIVO_LIB_FOLDERS ${ARGN})\n${lists}")
  add_test(NAME kivo_link_check
           COMMAND ${CMAKE_COMMAND} -DKIVO_LINK_LISTS=${file} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLinks.cmake)
endfunction()

# Every executable links all libraries, the highest layer first. No library
# links upwards (kivo_link_check), so each one's own link list brings the
# libraries below it after it on the link line.
function(kivo_link_all target)
  set(libs ${KIVO_LIBS})
  list(REVERSE libs)
  target_link_libraries(${target} PRIVATE ${libs} ${KIVO_THIRD_PARTY})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
endfunction()

# kivo_add_test(<name> <sources...>): a Qt Test executable registered with CTest,
# run on the offscreen platform by RunTest.cmake in a temporary folder of its
# own (HOME, temp folder, working folder and program folder), which is removed
# after the run.
function(kivo_add_test name)
  add_executable(${name} ${ARGN})
  kivo_link_all(${name})
  target_link_libraries(${name} PRIVATE Qt6::Test)
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DTEST_PROGRAM=$<TARGET_FILE:${name}> -DTEST_NAME=${name}
                   -P ${CMAKE_SOURCE_DIR}/cmake/RunTest.cmake)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;KIVO_TEST_DATA=${CMAKE_SOURCE_DIR}/tests/data;KIVO_BIN=$<TARGET_FILE:kivo>"
    TIMEOUT 300)
endfunction()

# kivo_add_bench(<name> <sources...>): a benchmark program, built but not run by CTest.
function(kivo_add_bench name)
  add_executable(${name} ${ARGN})
  kivo_link_all(${name})
endfunction()
