#include "capture/gif_lzw.h"

#include <algorithm>

namespace lifebench {
namespace {

constexpr int kClear = 1 << GifLzw::kCodeSize;  // 4
constexpr int kEnd = kClear + 1;                // 5
constexpr int kFirstFree = kClear + 2;          // 6
constexpr int kMaxCodes = 4096;                 // codes have 12 bits at most
constexpr int kMaxWidth = 12;

}  // namespace

void GifLzw::clear_table() {
  std::fill(next_.begin(), next_.end(), std::uint16_t{0});
  next_code_ = kFirstFree;
  width_ = kCodeSize + 1;
}

void GifLzw::start() {
  out_.clear();
  out_.push_back(0);  // the first sub-block's length, set when it is full or ends
  block_start_ = 0;
  bits_ = 0;
  bit_count_ = 0;
  current_ = -1;
  clear_table();
  emit(kClear);
}

void GifLzw::byte(std::uint8_t b) {
  if (out_.size() - block_start_ == 256) {  // length byte and 255 bytes: full
    out_[block_start_] = 255;
    block_start_ = out_.size();
    out_.push_back(0);
  }
  out_.push_back(b);
}

void GifLzw::emit(int code) {
  bits_ |= static_cast<std::uint64_t>(code) << bit_count_;
  bit_count_ += width_;
  while (bit_count_ >= 8) {
    byte(static_cast<std::uint8_t>(bits_));
    bits_ >>= 8;
    bit_count_ -= 8;
  }
}

void GifLzw::put(const std::uint8_t* indices, std::size_t n) {
  std::size_t i = 0;
  if (current_ < 0 && n > 0) current_ = indices[i++];
  int current = current_;
  for (; i < n; ++i) {
    const unsigned index = indices[i];
    std::uint16_t& follower = next_[static_cast<std::size_t>(current) * 4 + index];
    if (follower != 0) {
      current = follower;
      continue;
    }
    emit(current);
    if (next_code_ < kMaxCodes) {
      // The decoder, one code behind, widens its codes as it reaches the
      // same count.
      if (next_code_ == 1 << width_) ++width_;
      follower = static_cast<std::uint16_t>(next_code_++);
    } else {
      emit(kClear);
      clear_table();
    }
    current = static_cast<int>(index);
  }
  current_ = current;
}

const std::vector<std::uint8_t>& GifLzw::finish() {
  if (current_ >= 0) {
    emit(current_);
    // The decoder adds a code for this one too before it reads the end code.
    if (next_code_ == 1 << width_ && width_ < kMaxWidth) ++width_;
  }
  emit(kEnd);
  if (bit_count_ > 0) byte(static_cast<std::uint8_t>(bits_));
  bits_ = 0;
  bit_count_ = 0;
  const std::size_t length = out_.size() - block_start_ - 1;
  if (length == 0) {
    out_.pop_back();
  } else {
    out_[block_start_] = static_cast<std::uint8_t>(length);
  }
  return out_;
}

}  // namespace lifebench
