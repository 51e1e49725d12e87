# Writes the linker's dynamic list of what a loaded module takes from its host: every symbol the
# module leaves undefined, so that the host exports those and nothing else of its own.
#   cmake -DNM=nm -DMODULE=libX.so -DOUTPUT=imports.list -P ModuleImports.cmake
execute_process(COMMAND ${NM} -D --undefined-only --format=posix ${MODULE}
    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${NM} cannot list what ${MODULE} imports")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(text "{\n")
foreach(line IN LISTS lines)
    # "NAME U" or "NAME@VERSION U": the name without its version
    string(REGEX MATCH "^[^ @]+" name "${line}")
    if(name)
        string(APPEND text "  ${name};\n")
    endif()
endforeach()
string(APPEND text "};\n")
file(WRITE ${OUTPUT}.new "${text}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
