/*
 * Packs bytes into raw deflate streams, so that zip members can be put together by hand from real
 * compressed data and any header. A given string is packed by one call into a buffer sized
 * beforehand, while a run of zeros is fed in pieces and collected block by block.
 */
#pragma once

#include <zlib.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gh::testing {

// A raw deflate stream of `bytes`, as a zip member holds it.
inline std::string Deflate(const std::string& bytes) {
    z_stream stream{};
    // Negative window bits leave out the zlib header and checksum; 15 stands for a 32 KiB window.
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    // deflateBound covers the worst case, so a single Z_FINISH call can reach the end of the
    // stream.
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

// A raw deflate stream of `size` zero bytes, made without holding them all.
inline std::string DeflateZeros(std::size_t size) {
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2");
    }
    const std::string zeros(1u << 20, '\0');
    std::string out;
    std::string block(1u << 16, '\0');
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        const std::size_t piece = std::min(size, zeros.size());
        size -= piece;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(piece);
        do {
            stream.next_out = reinterpret_cast<Bytef*>(block.data());
            stream.avail_out = static_cast<uInt>(block.size());
            // `size` is already what remains after this piece, so the last piece finishes the
            // stream. Z_BUF_ERROR, when nothing was left to write, is not fatal and passes.
            rc = deflate(&stream, size == 0 ? Z_FINISH : Z_NO_FLUSH);
            if (rc == Z_STREAM_ERROR) {
                deflateEnd(&stream);
                throw std::runtime_error("deflate");
            }
            out.append(block.data(), block.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

}  // namespace gh::testing
