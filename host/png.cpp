/*
 * Writes pictures as one-bit grey PNG files and reads them back. In memory a Picture has a byte
 * for each pixel, 0 or 1, while the framebuffer and the rows given to libpng pack eight into a
 * byte. save_screen() goes the whole way: it unpacks the framebuffer, and write_png() packs it
 * again into a temporary file that takes the target's name when complete.
 */
#include "host/png.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/screen.h"

namespace lifebench {
namespace {

// unique_ptr calls this only for a file that was opened, so a failed fopen() needs no check here.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

namespace {

// Each byte of packed pixels as its eight pixels, leftmost first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kUnpacked = [] {
  std::array<std::array<std::uint8_t, 8>, 256> t{};
  // The top bit is the leftmost pixel: 0x81 becomes 1, 0, 0, 0, 0, 0, 0, 1.
  for (unsigned v = 0; v < 256; ++v)
    for (unsigned k = 0; k < 8; ++k) t[v][k] = static_cast<std::uint8_t>((v >> (7 - k)) & 1);
  return t;
}();

}  // namespace

Picture packed_picture(const std::uint8_t* bits, int height) {
  // Whole bytes are unpacked, eight pixels at a time, so a row must end on a byte boundary.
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

bool write_png(const std::string& path, const Picture& picture, std::string& error) {
  // Written next to the target and renamed over it once complete.
  std::string tmp = path + ".part";
  File f(std::fopen(tmp.c_str(), "wb"));
  if (!f) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path + ": out of memory";
    return false;
  }
  // Made before setjmp(): libpng leaves by longjmp() on an error, which runs no destructors of
  // objects made after that point.
  std::vector<std::uint8_t> row(static_cast<std::size_t>(picture.width + 7) / 8);
  // Errors in the libpng calls below come back here, where the unfinished file is closed and
  // removed; an older file at the path stays as it was.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    f.reset();
    std::remove(tmp.c_str());
    error = "cannot write " + path;
    return false;
  }
  png_init_io(png, f.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 1,
               PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    // The loop only sets bits, so the row before must be cleared away. Pixel 10 sets 0x20 in byte
    // 1.
    std::fill(row.begin(), row.end(), 0);
    for (int x = 0; x < picture.width; ++x)
      if (picture.at(x, y)) row[static_cast<std::size_t>(x >> 3)] |= static_cast<std::uint8_t>(0x80u >> (x & 7));
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Forces the buffered bytes out, so that a full disk shows before the rename replaces the
  // target.
  bool ok = std::fflush(f.get()) == 0 && !std::ferror(f.get());
  f.reset();
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

bool write_screen_png(const std::string& path, std::string& error) {
  return write_png(path, screen_picture(), error);
}

bool save_picture(const std::string& path, const Picture& picture, std::string& error) {
  std::string why;
  if (write_png(path, picture, why)) return true;
  // The message is printed here and also handed back, so a caller that prints it too would tell it
  // twice.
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
  // Must be set before PNG_IMAGE_SIZE, which depends on it; libpng converts any colour picture to
  // one grey byte per pixel.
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
  // Cuts grey to two values: 127 gives 0 and 128 gives 1.
  for (std::size_t i = 0; i < grey.size(); ++i) picture->pixels[i] = grey[i] >= 128 ? 1 : 0;
  return true;
}

}  // namespace lifebench
