# Header-only libraries installed for the build machine (Debian's /usr/include) serve a cross build
# too, but /usr/include itself must not be on the target's include path (its C library headers
# would shadow the target's). Each library's folder is linked into a folder of its own instead.
function(gh_host_header_library target folder)
    if(TARGET ${target})
        return()
    endif()
    set(staging ${CMAKE_BINARY_DIR}/host-headers/${folder})
    if(NOT EXISTS /usr/include/${folder})
        message(FATAL_ERROR "/usr/include/${folder} not found: install the library's Debian -dev package")
    endif()
    if(NOT EXISTS ${staging}/${folder})
        file(MAKE_DIRECTORY ${staging})
        file(CREATE_LINK /usr/include/${folder} ${staging}/${folder} SYMBOLIC)
    endif()
    add_library(${target} INTERFACE IMPORTED GLOBAL)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${staging}
                                               INTERFACE_SYSTEM_INCLUDE_DIRECTORIES ${staging})
endfunction()
