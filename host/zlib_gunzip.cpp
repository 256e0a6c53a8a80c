#include "host/zlib_gunzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "platform/byte_size.h"
#include "platform/gzip.h"

namespace lifebench {
namespace {

// A zlib inflate stream, ended when it goes.
class Inflater {
 public:
  Inflater() {
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    ok_ = inflateInit2(&z_, 16 + MAX_WBITS) == Z_OK;
  }
  ~Inflater() {
    if (ok_) inflateEnd(&z_);
  }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;
  bool ok() const { return ok_; }
  z_stream& z() { return z_; }

 private:
  z_stream z_{};
  bool ok_ = false;
};

constexpr std::size_t kOutChunk = 64 * 1024;

}  // namespace

std::optional<std::string> zlib_gunzip(std::string_view data, std::size_t limit, std::string& error) {
  if (!is_gzip(data)) {
    error = "not gzip data";
    return std::nullopt;
  }
  std::string out;
  char chunk[kOutChunk];
  // Each pass reads one member; a member that ends with bytes left over is
  // followed by another (zlib reads one member per stream).
  while (!data.empty()) {
    Inflater inflater;
    if (!inflater.ok()) {
      error = "cannot start zlib";
      return std::nullopt;
    }
    z_stream& z = inflater.z();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(std::min<std::size_t>(data.size(), UINT_MAX));
    std::size_t fed = z.avail_in;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
      if (z.avail_in == 0 && fed < data.size()) {
        const std::size_t more = std::min<std::size_t>(data.size() - fed, UINT_MAX);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data() + fed));
        z.avail_in = static_cast<uInt>(more);
        fed += more;
      }
      z.next_out = reinterpret_cast<Bytef*>(chunk);
      z.avail_out = sizeof chunk;
      rc = inflate(&z, Z_NO_FLUSH);
      const std::size_t got = sizeof chunk - z.avail_out;
      if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
        error = "damaged gzip data";
        return std::nullopt;
      }
      if (got > limit - out.size()) {
        error = "more than " + byte_size(limit) + " when uncompressed";
        return std::nullopt;
      }
      out.append(chunk, got);
      // No progress with all input given: the stream stops before its end.
      if (rc == Z_BUF_ERROR || (rc == Z_OK && got == 0 && z.avail_in == 0 && fed == data.size())) {
        error = "gzip data ends early";
        return std::nullopt;
      }
    }
    data.remove_prefix(fed - z.avail_in);
    // What follows a member is another member, or padding of zero bytes
    // that some writers (tape blocks) leave; anything else is damage.
    if (!data.empty() && !is_gzip(data)) {
      if (std::all_of(data.begin(), data.end(), [](char c) { return c == '\0'; })) break;
      error = "damaged gzip data";
      return std::nullopt;
    }
  }
  return out;
}

}  // namespace lifebench
