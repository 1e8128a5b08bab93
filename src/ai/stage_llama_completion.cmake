# Places a llama.cpp llama-completion tool where Morvale looks for it:
#
#   cmake -DTOOL=/path/to/llama-completion -DDESTINATION=<libexec/morvale>/llm -P stage_llama_completion.cmake
#
# DESTINATION/bin gets the tool with every shared library it loads from outside the system's library
# directories (llama.cpp's libllama, libggml, ...) and ggml's backend modules that lie beside it;
# DESTINATION/llama-completion is a small launcher that runs it with those libraries. The result does
# not depend on the llama.cpp build it came from.

if(NOT TOOL OR NOT DESTINATION)
    message(FATAL_ERROR "usage: cmake -DTOOL=<llama-completion> -DDESTINATION=<dir> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
file(REAL_PATH "${TOOL}" tool)
get_filename_component(tool_dir "${tool}" DIRECTORY)

file(REMOVE_RECURSE "${DESTINATION}")
file(MAKE_DIRECTORY "${DESTINATION}/bin")

file(READ "${tool}" magic LIMIT 4 HEX)
set(libraries "")
if(magic STREQUAL "7f454c46")
    # ggml built with GGML_BACKEND_DL loads its backends at run time from the tool's own folder.
    file(GLOB modules "${tool_dir}/libggml-*.so")
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM "linux+elf")
    set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL "objdump")
    file(GET_RUNTIME_DEPENDENCIES
        EXECUTABLES "${tool}"
        MODULES ${modules}
        DIRECTORIES "${tool_dir}"
        RESOLVED_DEPENDENCIES_VAR resolved
        UNRESOLVED_DEPENDENCIES_VAR unresolved
        POST_EXCLUDE_REGEXES "^/lib/" "^/lib64/" "^/usr/lib/" "^/usr/lib64/" "^/usr/libexec/")
    if(unresolved)
        message(FATAL_ERROR "llama-completion needs libraries that cannot be found: ${unresolved}")
    endif()
    list(APPEND libraries ${resolved} ${modules})
    list(REMOVE_DUPLICATES libraries)
endif()

file(COPY "${tool}" DESTINATION "${DESTINATION}/bin" USE_SOURCE_PERMISSIONS)
get_filename_component(tool_name "${tool}" NAME)
if(NOT tool_name STREQUAL "llama-completion")
    file(RENAME "${DESTINATION}/bin/${tool_name}" "${DESTINATION}/bin/llama-completion")
endif()
foreach(library IN LISTS libraries)
    file(COPY "${library}" DESTINATION "${DESTINATION}/bin" FOLLOW_SYMLINK_CHAIN)
endforeach()

file(WRITE "${DESTINATION}/llama-completion"
"#!/bin/sh
# Runs llama.cpp's llama-completion with the libraries that were copied beside it.
bin=\"\${0%/*}/bin\"
LD_LIBRARY_PATH=\"\$bin\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}\"
export LD_LIBRARY_PATH
exec \"\$bin/llama-completion\" \"\$@\"
")
file(CHMOD "${DESTINATION}/llama-completion"
     PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
list(LENGTH libraries count)
message(STATUS "llama-completion placed in ${DESTINATION} with ${count} shared libraries")
