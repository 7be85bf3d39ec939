/*
 * Packs a whole string in a single zlib call, which works because the output is first sized to
 * zlib's own bound and afterwards cut to the real length.
 */
#pragma once

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace gh::testing {

// A raw deflate stream of `bytes`, as a zip member holds it.
inline std::string Deflate(const std::string& bytes) {
    z_stream stream{};
    // Negative window bits leave out the zlib header and checksum, which a zip does not put around
    // a member.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (rc != Z_STREAM_END) {
        throw std::runtime_error("deflate");
    }
    out.resize(stream.total_out);
    return out;
}

}  // namespace gh::testing
