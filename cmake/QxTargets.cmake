# Helpers that keep the build a matter of adding files: every folder's sources are globbed.

set(QX_WARNINGS -Wall -Wextra -Werror)
set(QX_PLATFORM_LIBRARIES "")

function(qx_own_code target)
    target_compile_options(${target} PRIVATE ${QX_WARNINGS})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

function(qx_sources out)
    set(files "")
    foreach(folder IN LISTS ARGN)
        file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# A platform stand-in module: static, position independent, default visibility so that a
# loaded module resolves to the host's one copy of the platform's state. Its sources are the
# folder's and its subfolders' (the run-time library keeps its catalogue data in one).
function(qx_platform_library name folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    add_library(${name} STATIC ${sources})
    qx_own_code(${name})
    target_link_libraries(${name} PUBLIC ${ARGN})
    set(QX_PLATFORM_LIBRARIES ${QX_PLATFORM_LIBRARIES} ${name} PARENT_SCOPE)
endfunction()

# The designer module's code, every source under the given folders: hidden visibility; exports
# are marked QXWS_EXPORT.
function(qx_module_core name)
    set(sources "")
    foreach(folder IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    add_library(${name} STATIC ${sources})
    qx_own_code(${name})
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# One test executable per test folder. Besides its tests one by one, ctest runs the binary whole
# in a shuffled order, so that a test that leans on what an earlier one left behind fails.
function(qx_test_folder name folder)
    qx_sources(sources ${folder})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources})
    qx_own_code(${name})
    target_link_libraries(${name} PRIVATE ${ARGN} GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    add_test(NAME ${name}.whole_shuffled COMMAND ${name} --gtest_shuffle)
endfunction()
