# Fake module libraries for tests, each built from a table of its exports
# (format in fake_journal.h beside this file).
#
# qz_fake_module(NAME TABLE): NAME.so in QZ_FAKE_DIR with exactly the exports
#   the table lists, each journaling its calls and answering from the answers
#   file or the table's default.
# qz_use_fakes(TARGET): a test program that loads the fakes: they are built
#   before it, and it finds them through QZ_FAKE_DIR.
include_guard(GLOBAL)

set(QZ_FAKE_KIT_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QZ_FAKE_DIR ${PROJECT_BINARY_DIR}/modules/fakes)

if(QZ_BUILD_TESTS)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  # The journal and the answers, shared by every fake.
  add_library(qz_fake_runtime OBJECT ${QZ_FAKE_KIT_DIR}/fake_runtime.cpp)
  target_include_directories(qz_fake_runtime PUBLIC ${PROJECT_SOURCE_DIR})
endif()

function(qz_fake_module name table)
  if(NOT QZ_BUILD_TESTS)
    return()
  endif()
  cmake_path(ABSOLUTE_PATH table BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set(exports ${CMAKE_CURRENT_BINARY_DIR}/${name}_exports.cpp)
  add_custom_command(OUTPUT ${exports}
    COMMAND Python3::Interpreter ${QZ_FAKE_KIT_DIR}/gen_fake.py ${table} ${exports}
    DEPENDS ${table} ${QZ_FAKE_KIT_DIR}/gen_fake.py
    COMMENT "Exports of the fake module ${name}"
    VERBATIM)
  add_library(${name} MODULE ${exports})
  set_target_properties(${name} PROPERTIES PREFIX "" OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${QZ_FAKE_DIR})
  target_link_libraries(${name} PRIVATE qz_fake_runtime)
  # As a module library: only the C exports are visible, so it unloads for real.
  target_link_options(${name} PRIVATE
    "LINKER:--version-script=${PROJECT_SOURCE_DIR}/cmake/module.map")
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/module.map)
  set_property(GLOBAL APPEND PROPERTY QZ_FAKE_MODULES ${name})
endfunction()

function(qz_use_fakes target)
  if(NOT TARGET ${target})
    return()
  endif()
  get_property(fakes GLOBAL PROPERTY QZ_FAKE_MODULES)
  add_dependencies(${target} ${fakes})
  target_compile_definitions(${target} PRIVATE QZ_FAKE_DIR="${QZ_FAKE_DIR}")
endfunction()
