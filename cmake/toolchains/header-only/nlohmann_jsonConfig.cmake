include(${CMAKE_CURRENT_LIST_DIR}/HostHeaders.cmake)
gh_host_header_library(nlohmann_json::nlohmann_json nlohmann)
