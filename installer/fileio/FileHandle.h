#pragma once

#include <cstdint>

namespace gh::sys {

// An open file as the system knows it. Apart from the system-call layer, files only hold one.
#ifdef _WIN32
using Handle = void*;  // a Win32 HANDLE
constexpr Handle kNoHandle = nullptr;
#else
using Handle = int;
constexpr Handle kNoHandle = -1;
#endif

// A file size the system did not tell.
inline constexpr std::uint64_t kUnknownSize = ~std::uint64_t{0};

}  // namespace gh::sys
