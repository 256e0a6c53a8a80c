// GIF's LZW compression of a picture's colour indices, written into the
// file through giflib's EGifPutCode (capture/gif_writer.h). giflib's own
// compressor looks every pixel up in a hash table; this one, made for the
// four indices of the writer's colour table, follows a table of each
// code's four successors, a few instructions a pixel.
//
// The output is what a GIF decoder expects after an image's LZW minimum
// code size byte (2): a clear code first, codes of 3 to 12 bits packed from
// the least significant bit, a clear code whenever all 4096 codes are used,
// and the end code; cut into data sub-blocks, each a length byte (1 to 255)
// and that many bytes. The terminating empty sub-block is not part of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lifebench {

class GifLzw {
 public:
  // The LZW minimum code size of the images: indices 0 to 3.
  static constexpr int kCodeSize = 2;

  // Starts an image.
  void start();
  // Appends n indices, each below 4.
  void put(const std::uint8_t* indices, std::size_t n);
  // Ends the image and answers its sub-blocks (valid until the next start).
  const std::vector<std::uint8_t>& finish();

 private:
  void emit(int code);
  void byte(std::uint8_t b);
  void clear_table();

  std::vector<std::uint16_t> next_ = std::vector<std::uint16_t>(4096 * 4);  // [code * 4 + index], 0: none yet
  int current_ = -1;  // the code of the indices read and not yet emitted; -1 none
  int next_code_ = 0;
  int width_ = 0;
  std::uint64_t bits_ = 0;
  int bit_count_ = 0;
  std::vector<std::uint8_t> out_;
  std::size_t block_start_ = 0;  // where the length byte of the sub-block being filled stands
};

}  // namespace lifebench
