/*
 * Turns away data that is_gzip refuses, has the page's script inflate the rest into WebAssembly
 * memory, then copies that into a string or turns the result code into an error text.
 */
#include "host/web/web_gzip.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "platform/byte_size.h"
#include "platform/gzip.h"

namespace lifebench {
namespace {

// The script below returns these as bare numbers, so both must change together.
enum GunzipResult { kOk = 0, kDamaged = 1, kEndsEarly = 2, kTooLarge = 3 };

// Inflates `size` bytes at `data`; on kOk the result is in memory from
// malloc at *out, *out_size bytes.
EM_JS(int, page_inflate, (const std::uint8_t* data, int size, double limit, std::uint8_t** out, int* out_size), {
  const chunks = [];
  let total = 0;
  try {
    const inflater = new pako.Inflate();
    // Throwing leaves push midway: with limit 100, chunks of 60 and 40 pass, and one byte more
    // gives 3.
    inflater.onData = (chunk) => {
      total += chunk.length;
      if (total > limit) throw new RangeError('limit');
      chunks.push(chunk);
    };
    inflater.push(HEAPU8.slice(data, data + size), true);
    if (inflater.err) return 1;
    if (!inflater.ended) return 2;
  } catch (e) {
    // The message tells the throw above from any other RangeError, which counts as damage.
    return e instanceof RangeError && e.message === 'limit' ? 3 : 1;
  }
  const p = _malloc(total || 1);
  let at = p;
  for (const chunk of chunks) {
    HEAPU8.set(chunk, at);
    at += chunk.length;
  }
  HEAP32[out >> 2] = p;
  HEAP32[out_size >> 2] = total;
  return 0;
});

}  // namespace

std::optional<std::string> page_gunzip(std::string_view data, std::size_t limit, std::string& error) {
  if (!is_gzip(data)) {
    error = "not gzip data";
    return std::nullopt;
  }
  std::uint8_t* bytes = nullptr;
  int size = 0;
  switch (page_inflate(reinterpret_cast<const std::uint8_t*>(data.data()), static_cast<int>(data.size()),
                      static_cast<double>(limit), &bytes, &size)) {
    case kOk: {
      std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
      // The string has its own copy; even an empty result has a block to free, since at least one
      // byte is allocated.
      std::free(bytes);
      return text;
    }
    case kEndsEarly:
      error = "gzip data ends early";
      return std::nullopt;
    case kTooLarge:
      error = "more than " + byte_size(limit) + " when uncompressed";
      return std::nullopt;
    default:
      error = "damaged gzip data";
      return std::nullopt;
  }
}

}  // namespace lifebench
