# Build helpers shared by every subsystem folder.

set(KIVO_THIRD_PARTY Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Concurrent Qt6::Core5Compat
    ${OpenCV_LIBS} QuaZip::QuaZip ZLIB::ZLIB)

# kivo_add_library(<folder> [<link>...]): one static library per folder, named
# kivo_<folder>, built from every source file in that folder. Headers are
# included from src/, e.g. #include "app/IniMng.h". The library links the
# given targets, or every third-party library when none are given.
function(kivo_add_library folder)
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(kivo_${folder} STATIC ${sources})
  target_include_directories(kivo_${folder} PUBLIC ${CMAKE_SOURCE_DIR}/src ${OpenCV_INCLUDE_DIRS})
  if(ARGN)
    target_link_libraries(kivo_${folder} PUBLIC ${ARGN})
  else()
    target_link_libraries(kivo_${folder} PUBLIC ${KIVO_THIRD_PARTY})
  endif()
endfunction()

# The subsystem libraries call each other in both directions (the item factory
# creates items of every family, the families use the core), so executables link
# them as one group that the linker rescans.
function(kivo_link_all target)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${KIVO_LIBS}>" ${KIVO_THIRD_PARTY})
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
