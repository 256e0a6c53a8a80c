/*
 * Moves one-bit pictures between packed screen memory, Picture and PNG files. A screen is first
 * unpacked to one byte per pixel, and write_png packs it again into one-bit rows that libpng
 * encodes into a string. The file is touched only after the encoding has succeeded. Reading goes
 * through libpng's simplified interface and reduces grey levels to 0 or 1.
 */
#include "capture/png.h"

#include <png.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/screen.h"
#include "platform/shown.h"
#include "platform/textfile.h"

namespace lifebench {
namespace {

// Each byte of packed pixels as its eight pixels, leftmost first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kUnpacked = [] {
  std::array<std::array<std::uint8_t, 8>, 256> t{};
  // The top bit is the leftmost pixel, so 0x81 becomes 1, 0, 0, 0, 0, 0, 0, 1.
  for (unsigned v = 0; v < 256; ++v)
    for (unsigned k = 0; k < 8; ++k) t[v][k] = static_cast<std::uint8_t>((v >> (7 - k)) & 1);
  return t;
}();

}  // namespace

// Expects kScreenStride * height readable bytes. Each byte yields eight pixels with no row
// handling, so the stride has to be exactly kScreenWidth / 8; padding at the row ends would shift
// the picture and overrun the output.
Picture packed_picture(const std::uint8_t* bits, int height) {
  static_assert(kScreenWidth % 8 == 0);
  Picture p;
  p.width = kScreenWidth;
  p.height = height;
  p.pixels.resize(static_cast<std::size_t>(kScreenWidth) * static_cast<std::size_t>(height));
  std::uint8_t* out = p.pixels.data();
  for (std::size_t i = 0, n = static_cast<std::size_t>(kScreenStride) * static_cast<std::size_t>(height); i < n;
       ++i, out += 8)
    std::memcpy(out, kUnpacked[bits[i]].data(), 8);
  return p;
}

Picture screen_picture() { return packed_picture(framebuffer(), kScreenHeight); }

namespace {

// libpng's output into a string.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void flush_nothing(png_structp) {}

}  // namespace

bool write_png(const std::string& path, const Picture& picture, std::string& error) {
  // Made in memory (a screen is a few kB), then written beside the target
  // and renamed over it once complete.
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + escaped(path) + ": out of memory";
    return false;
  }
  std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width + 7) / 8);
  // With no error handlers given, libpng reports an error by jumping back here. The string and the
  // row buffer are constructed before this point, so they are still destroyed normally on return.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + escaped(path);
    return false;
  }
  png_set_write_fn(png, &bytes, append_bytes, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    // Pixels are ORed into the row, so bits of the row before must be cleared. Pixel x = 10, for
    // example, sets mask 0x20 in byte 1.
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < picture.width; ++x)
      if (picture.at(x, y)) row[static_cast<std::size_t>(x >> 3)] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return write_file_atomically(path, bytes, error);
}

bool write_screen_png(const std::string& path, std::string& error) {
  return write_png(path, screen_picture(), error);
}

// The reason goes both to stderr and to the caller; error is left alone on success.
bool save_picture(const std::string& path, const Picture& picture, std::string& error) {
  std::string why;
  if (write_png(path, picture, why)) return true;
  std::fprintf(stderr, "lifebench: %s\n", why.c_str());
  error = why;
  return false;
}

bool save_screen(const std::string& path, std::string& error) {
  return save_picture(path, screen_picture(), error);
}

bool read_png(const std::string& path, Picture* picture, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = "cannot read " + path + ": " + image.message;
    return false;
  }
  // Set after the header is read, which fills in the file's own format; libpng then converts
  // whatever the file holds to one grey byte per pixel.
  image.format = PNG_FORMAT_GRAY;
  std::vector<std::uint8_t> grey(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr)) {
    error = "cannot read " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  picture->width = static_cast<int>(image.width);
  picture->height = static_cast<int>(image.height);
  picture->pixels.resize(grey.size());
  // Written pixels come back as 0 or 255, so the threshold restores them exactly; in other images,
  // greys from 128 up count as lit.
  for (std::size_t i = 0; i < grey.size(); ++i) picture->pixels[i] = grey[i] >= 128 ? 1 : 0;
  return true;
}

}  // namespace lifebench
