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

# The PNG pictures of a folder's pictures/ subfolder, compiled into the target: the build writes
# generated/FOLDER/embedded_pictures.h, which defines in NAMESPACE one qxwin::EmbeddedPicture per
# file, named after the file (pane_buttons.png gives NAMESPACE::pane_buttons). A changed or new
# picture makes the build configure again.
function(qx_embed_pictures target folder namespace)
    file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/pictures/*.png)
    set(text "// Made by the build from ${folder}/pictures/*.png: do not edit.\n#pragma once\n\n")
    string(APPEND text "#include \"platform/win32/resource_registry.h\"\n\nnamespace ${namespace} {\n")
    foreach(picture IN LISTS pictures)
        get_filename_component(stem ${picture} NAME_WE)
        get_filename_component(file ${picture} NAME)
        file(READ ${picture} bytes HEX)
        string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
        string(APPEND text "\ninline constexpr BYTE ${stem}_bytes[] = {${bytes}};\n")
        string(APPEND text "inline constexpr qxwin::EmbeddedPicture ${stem}{\"${file}\", ${stem}_bytes};\n")
    endforeach()
    string(APPEND text "\n}  // namespace ${namespace}\n")
    set(header ${CMAKE_BINARY_DIR}/generated/${folder}/embedded_pictures.h)
    file(CONFIGURE OUTPUT ${header} CONTENT "${text}" @ONLY)
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated)
endfunction()

# The host's form style windows: each platform/host/styles/NAME.srw becomes an entry of the
# generated StyleTexts() table.
function(qx_embed_style_texts target)
    file(GLOB texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/host/styles/*.srw)
    set(source "// Made by the build from platform/host/styles/*.srw: do not edit.\n")
    string(APPEND source "#include \"platform/host/style_library.h\"\n\nnamespace qxhost {\nnamespace {\nconstexpr StyleText kStyleTexts[] = {\n")
    foreach(text_file IN LISTS texts)
        get_filename_component(stem ${text_file} NAME_WE)
        file(READ ${text_file} text)
        string(APPEND source "    {\"${stem}\", R\"qxstyle(${text})qxstyle\"},\n")
    endforeach()
    string(APPEND source "};\n}  // namespace\n\nstd::span<const StyleText> StyleTexts() { return kStyleTexts; }\n\n}  // namespace qxhost\n")
    set(output ${CMAKE_BINARY_DIR}/generated/platform/host/style_texts.cpp)
    file(CONFIGURE OUTPUT ${output} CONTENT "${source}" @ONLY)
    target_sources(${target} PRIVATE ${output})
endfunction()
