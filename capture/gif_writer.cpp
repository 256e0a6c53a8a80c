#include "capture/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>

#include "capture/run_chooser.h"
#include "platform/fileopen.h"
#include "platform/shown.h"

namespace lifebench {
namespace {

GifFileType* file_of(void* p) { return static_cast<GifFileType*>(p); }

// The colour index of a later frame's pixels that stay as they were: the
// frame's transparent index, so that the picture below shows through.
constexpr std::uint8_t kUnchanged = 2;
// Four colour-table entries: black, white, the transparent index, unused.
constexpr int kColourBits = 2;
static_assert(kColourBits == GifLzw::kCodeSize, "the compressor codes the colour table's indices");

// The "loop for ever" block browsers read: NETSCAPE2.0, sub-block 1, count 0.
bool put_loop_forever(GifFileType* gif) {
  static const char kApp[] = "NETSCAPE2.0";
  static const unsigned char kLoop[3] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, 11, kApp) == GIF_OK && EGifPutExtensionBlock(gif, 3, kLoop) == GIF_OK &&
         EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Why the library failed: for a failed write the system's reason (disk
// full, file too large), which the library keeps in errno.
std::string library_reason(int code) {
  const bool write_failed =
      code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_DISK_IS_FULL || code == E_GIF_ERR_CLOSE_FAILED;
  if (write_failed && errno != 0) return std::strerror(errno);
  const char* text = GifErrorString(code);
  return text ? text : "GIF error " + std::to_string(code);
}

// The library's output: appended to the temporary file, errno kept for the
// reason when a write fails.
int write_out(GifFileType* gif, const GifByteType* data, int length) {
  const int fd = static_cast<replacement_file*>(gif->UserData)->fd();
  const std::string_view bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  return write_all(fd, bytes) ? length : 0;
}

}  // namespace

PixelRect changed_rect(const Picture& before, const Picture& after) {
  PixelRect r;
  r.left = after.width;
  r.top = after.height;
  for (int y = 0; y < after.height; ++y) {
    const std::uint8_t* a = &before.pixels[static_cast<std::size_t>(y) * after.width];
    const std::uint8_t* b = &after.pixels[static_cast<std::size_t>(y) * after.width];
    if (std::memcmp(a, b, static_cast<std::size_t>(after.width)) == 0) continue;
    int x0 = 0, x1 = after.width - 1;
    while (a[x0] == b[x0]) ++x0;
    while (a[x1] == b[x1]) --x1;
    r.left = std::min(r.left, x0);
    r.right = std::max(r.right, x1);
    r.top = std::min(r.top, y);
    r.bottom = y;
  }
  if (r.empty()) r = PixelRect{};
  return r;
}

GifWriter::~GifWriter() { abandon(); }

void GifWriter::abandon() {
  if (gif_) {
    int code = 0;
    EGifCloseFile(file_of(gif_), &code);
    gif_ = nullptr;
  }
  // Also once the library has let go of the file (a close that failed).
  file_.abandon();
}

bool GifWriter::fail(const std::string& why, std::string& error) {
  error = "cannot write " + escaped(path_) + ": " + why;
  abandon();
  return false;
}

bool GifWriter::open(const std::string& path, int width, int height, int scale, std::string& error) {
  abandon();
  path_ = path;
  width_ = width;
  height_ = height;
  scale_ = scale;
  frames_ = 0;
  previous_ = Picture{};
  int code = 0;
  if (!file_.open(path, error)) return false;
  GifFileType* gif = EGifOpen(&file_, write_out, &code);
  if (!gif) {
    file_.abandon();
    error = "cannot write " + escaped(path) + ": " + library_reason(code);
    return false;
  }
  gif_ = gif;
  EGifSetGifVersion(gif, true);
  // Index 2 is never shown: later frames mark their unchanged pixels with it.
  const GifColorType colours[4] = {{0, 0, 0}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0}};
  ColorMapObject* map = GifMakeMapObject(1 << kColourBits, colours);
  const bool ok = map && EGifPutScreenDesc(gif, width * scale, height * scale, 1, 0, map) == GIF_OK &&
                  put_loop_forever(gif);
  GifFreeMapObject(map);
  if (!ok) return fail(library_reason(gif->Error), error);
  line_.assign(static_cast<std::size_t>(width) * scale, 0);
  return true;
}

bool GifWriter::add(Picture frame, int delay_cs, std::string& error) {
  if (!gif_) {
    error = "cannot write " + escaped(path_) + ": the file is not open";
    return false;
  }
  GifFileType* gif = file_of(gif_);
  errno = 0;
  PixelRect r{0, 0, width_ - 1, height_ - 1};
  if (frames_ > 0) {
    r = changed_rect(previous_, frame);
    if (r.empty()) r = PixelRect{0, 0, 0, 0};  // a frame needs one pixel at least
  }
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = std::clamp(delay_cs, 0, 65535);
  gcb.TransparentColor = frames_ > 0 ? kUnchanged : NO_TRANSPARENT_COLOR;
  GifByteType control[4];
  const std::size_t control_size = EGifGCBToExtension(&gcb, control);
  const int w = r.right - r.left + 1;
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(control_size), control) != GIF_OK ||
      EGifPutImageDesc(gif, r.left * scale_, r.top * scale_, w * scale_, (r.bottom - r.top + 1) * scale_, false,
                       nullptr) != GIF_OK)
    return fail(library_reason(gif->Error), error);
  // The indices are chosen for the picture's own pixels; a scaled frame
  // repeats each of them `scale_` times across and down, which changes no
  // run's ends. A row that did not change is all transparent.
  std::vector<FreePixel> pixels(static_cast<std::size_t>(w));
  std::vector<std::uint8_t> chosen;
  std::uint8_t last = kUnchanged;
  lzw_.start();
  for (int y = r.top; y <= r.bottom; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * width_ + r.left;
    const std::uint8_t* row = &frame.pixels[at];
    const std::uint8_t* before = frames_ > 0 ? &previous_.pixels[at] : nullptr;
    if (before && std::memcmp(row, before, static_cast<std::size_t>(w)) == 0) {
      chosen.assign(static_cast<std::size_t>(w), kUnchanged);
      last = kUnchanged;
    } else {
      for (int x = 0; x < w; ++x)
        pixels[static_cast<std::size_t>(x)] = {static_cast<std::uint8_t>(row[x] ? 1 : 0),
                                               before && (before[x] != 0) == (row[x] != 0)};
      choose_runs(pixels, kUnchanged, &last, &chosen);
    }
    const std::uint8_t* line = chosen.data();
    if (scale_ > 1) {
      for (int x = 0; x < w; ++x)
        std::fill_n(&line_[static_cast<std::size_t>(x) * scale_], scale_, chosen[static_cast<std::size_t>(x)]);
      line = line_.data();
    }
    for (int k = 0; k < scale_; ++k) lzw_.put(line, static_cast<std::size_t>(w) * scale_);
  }
  // The compressed image through the library, which wrote its code size.
  const std::vector<std::uint8_t>& blocks = lzw_.finish();
  for (std::size_t i = 0; i < blocks.size(); i += blocks[i] + 1u) {
    const int rc = i == 0 ? EGifPutCode(gif, GifLzw::kCodeSize, &blocks[i]) : EGifPutCodeNext(gif, &blocks[i]);
    if (rc != GIF_OK) return fail(library_reason(gif->Error), error);
  }
  if (EGifPutCodeNext(gif, nullptr) != GIF_OK) return fail(library_reason(gif->Error), error);
  previous_ = std::move(frame);
  ++frames_;
  return true;
}

bool GifWriter::close(std::string& error) {
  if (!gif_) {
    error = "cannot write " + escaped(path_) + ": the file is not open";
    return false;
  }
  if (frames_ == 0) return fail("no frame was recorded", error);
  int code = 0;
  errno = 0;
  const int rc = EGifCloseFile(file_of(gif_), &code);
  gif_ = nullptr;
  if (rc != GIF_OK) return fail(errno ? std::strerror(errno) : library_reason(code), error);
  return file_.commit(error);
}

}  // namespace lifebench
