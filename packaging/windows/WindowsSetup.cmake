# The setup for Windows players, brakmoor2-VERSION-setup.exe, beside the zip in the windows build
# folder: `cmake --build --preset windows --target setup`. It holds the zip's files (installed,
# stripped, into a folder of its own) and is made by makensis from Setup.nsi beside this file.
find_program(BM2_MAKENSIS makensis)
if(NOT BM2_MAKENSIS)
    message(STATUS "makensis not found (apt-get install nsis): no target \"setup\"")
    return()
endif()

# The publisher the programs name in their version resources.
file(STRINGS ${CMAKE_SOURCE_DIR}/installer/ui/AppInfo.h bm2_organization
     REGEX "kOrganization = \"[^\"]*\"")
string(REGEX REPLACE ".*kOrganization = \"([^\"]*)\".*" "\\1" bm2_publisher "${bm2_organization}")

set(bm2_setup_stage ${CMAKE_BINARY_DIR}/setup-files)
set(bm2_setup_file ${CMAKE_BINARY_DIR}/brakmoor2-${PROJECT_VERSION}-setup.exe)
add_custom_target(setup
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${bm2_setup_stage}
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${bm2_setup_stage} --strip
    COMMAND ${BM2_MAKENSIS} -V2 -NOCD
            -DVERSION=${PROJECT_VERSION} -DVERSION4=${PROJECT_VERSION}.0
            "-DPUBLISHER=${bm2_publisher}" -DSTAGE=${bm2_setup_stage}
            -DOUTFILE=${bm2_setup_file} ${CMAKE_CURRENT_LIST_DIR}/Setup.nsi
    DEPENDS brakmoor2 gearhoard_exe gearhoard-cli
    BYPRODUCTS ${bm2_setup_file}
    COMMENT "Making brakmoor2-${PROJECT_VERSION}-setup.exe"
    VERBATIM)
