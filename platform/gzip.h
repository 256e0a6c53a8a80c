// Reading gzip-compressed data (RFC 1952), as Golly's pattern collection
// ships many of its files (".rle.gz"). Only reading: the program writes its
// files uncompressed. The reader is the build's choice
// (platform/build_choices.h): zlib natively (host/zlib_gunzip.h), the
// browser's inflater in the page, which has no zlib (host/web/web_gzip.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lifebench {

// Whether `data` begins with the gzip magic, bytes 0x1F 0x8B.
inline bool is_gzip(std::string_view data) {
  return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1F && static_cast<unsigned char>(data[1]) == 0x8B;
}

// The data that the gzip stream `data` holds; members written one after
// another (as `cat a.gz b.gz` makes) are all read. Refused, with a one-line
// reason in `error` ("not gzip data", "damaged gzip data", "gzip data ends
// early", "more than 256 MiB when uncompressed": the limit as byte_size,
// platform/byte_size.h, tells it), when the stream is broken or would hold
// more than `limit` bytes: the work stops there, so a small file that
// inflates without end costs at most `limit` bytes of memory.
std::optional<std::string> gunzip(std::string_view data, std::size_t limit, std::string& error);

}  // namespace lifebench
