// Animated GIF files of one-bit pictures.
//
// The file is a GIF89a in two colours (index 0 black, 1 white) that loops
// for ever. The first frame is the whole picture; every later frame is only
// the rectangle in which it differs from the frame before, laid over it
// (frames are never disposed), and within that rectangle the pixels that
// did not change are transparent (index 2, the colour table's third entry,
// which is never shown), so a frame where little changed costs little.
// Each frame carries its own delay. The file is written to a fresh
// temporary file beside PATH and renamed over PATH only once it is complete
// (platform/fileopen.h, replacement_file: PATH must be a regular file the
// user may write, or nothing yet), so a recording that fails (no such
// directory, disk full) leaves no half file and destroys nothing that was
// there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "capture/gif_lzw.h"
#include "capture/picture.h"
#include "platform/fileopen.h"

namespace lifebench {

class GifWriter {
 public:
  GifWriter() = default;
  // An unfinished file is abandoned: its temporary file is removed.
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Starts a file of pictures `width` x `height`, each pixel written as a
  // `scale` x `scale` square (abandoning one still open). False, with "cannot write PATH: why" in
  // error, when the file cannot be created.
  bool open(const std::string& path, int width, int height, int scale, std::string& error);
  // Appends a frame of the size given to open(), shown for `delay_cs`
  // hundredths of a second (0 to 65535). False, with the reason, when the
  // file could not be written; the writer is then closed and the temporary
  // file removed.
  bool add(Picture frame, int delay_cs, std::string& error);
  // Completes the file and renames it into place. False, with the reason,
  // when that failed (nothing is left behind then), or when no frame was
  // added (a GIF needs one).
  bool close(std::string& error);
  bool is_open() const { return gif_ != nullptr; }
  // Frames added so far.
  int frames() const { return frames_; }

 private:
  bool fail(const std::string& why, std::string& error);
  // Closes the library's file, if open, and removes the temporary file.
  void abandon();

  void* gif_ = nullptr;  // the library's file, while open
  replacement_file file_;
  std::string path_;
  int width_ = 0, height_ = 0, scale_ = 1, frames_ = 0;
  Picture previous_;
  std::vector<std::uint8_t> line_;
  GifLzw lzw_;
};

// The rectangle of pixels in which two pictures of one size differ, bounds
// inclusive; empty (right < left) when they are equal.
struct PixelRect {
  int left = 0, top = 0, right = -1, bottom = -1;
  bool empty() const { return right < left; }
};
PixelRect changed_rect(const Picture& before, const Picture& after);

}  // namespace lifebench
