# qz_test(NAME DIR LIBS...): one GoogleTest program from every *_test.cpp of DIR.
function(qz_test name dir)
  qz_test_dirs(${name} "${dir}" ${ARGN})
endfunction()

# qz_test_dirs(NAME "DIR;DIR..." LIBS...): the same over several folders.
function(qz_test_dirs name dirs)
  if(NOT QZ_BUILD_TESTS)
    return()
  endif()
  set(srcs)
  foreach(dir IN LISTS dirs)
    file(GLOB dir_srcs CONFIGURE_DEPENDS ${dir}/*_test.cpp)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    QZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QZ_BINARY_DIR="${PROJECT_BINARY_DIR}"
    QZ_CMAKE="${CMAKE_COMMAND}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# qz_module(NAME SOURCES...): a module library <NAME>.so over the application
# library, built with hidden symbols so only its named exports are visible.
function(qz_module name)
  add_library(${name} MODULE ${ARGN})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/dll)
  target_link_libraries(${name} PRIVATE qzlib)
  target_link_options(${name} PRIVATE
    "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/module.map")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/module.map)
endfunction()

# qz_frame_module(NAME SOURCES...): a module library of the suite: the module
# frame and its start linked in.
function(qz_frame_module name)
  qz_module(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE qzframe qzframe_start)
endfunction()

# qz_install_to(TARGET FOLDER): installs a program or library of the build
# into its folder of the installed tree, one of WinOrvel, WinOrvel/Dll,
# SysDll, Bestor, Bestor/Dll, Tiral10, Tiral10/Dll, Ulmar, System (a trailing "/" may be
# written). Call it again for a second folder. The installed file finds the
# platform layer in SysDll/.
#   qz_install_to(Karsen16a WinOrvel/Dll)
#   qz_install_to(Orvel WinOrvel)
function(qz_install_to target folder)
  string(REGEX REPLACE "/+$" "" folder "${folder}")
  set(folders WinOrvel WinOrvel/Dll SysDll Bestor Bestor/Dll Tiral10 Tiral10/Dll Ulmar System)
  if(NOT folder IN_LIST folders)
    message(FATAL_ERROR "qz_install_to(${target} ${folder}): not a folder of the installed tree: ${folders}")
  endif()
  # the platform layer lies in SysDll/, found from the file's own folder
  string(REGEX REPLACE "[^/]+" ".." up "${folder}")
  if(folder STREQUAL "SysDll")
    set(rpath "$ORIGIN")
  else()
    set(rpath "$ORIGIN/${up}/SysDll")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY INSTALL_RPATH "${rpath}")
  install(TARGETS ${target} RUNTIME DESTINATION ${folder} LIBRARY DESTINATION ${folder})
endfunction()
