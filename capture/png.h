// PNG files of one-bit pictures (the framebuffer, or any packed picture).
#pragma once

#include <cstdint>
#include <string>

#include "capture/picture.h"

namespace lifebench {

// A picture 720 pixels wide and `height` rows high, packed as the
// framebuffer is (platform/screen.h).
Picture packed_picture(const std::uint8_t* bits, int height);
// The framebuffer as a picture.
Picture screen_picture();
// Writes a picture as a 1-bit greyscale PNG. On failure answers false and
// says why in error.
bool write_png(const std::string& path, const Picture& picture, std::string& error);
// Writes the screen. Same contract as write_png.
bool write_screen_png(const std::string& path, std::string& error);
// Writes a picture; when that fails, says why on standard error
// ("lifebench: ..."), puts the reason in error and answers
// false. For pictures the user asked for, which must not stop the program.
bool save_picture(const std::string& path, const Picture& picture, std::string& error);
// save_picture of the screen.
bool save_screen(const std::string& path, std::string& error);
// Reads any PNG; a pixel is lit when its grey level is at least half.
bool read_png(const std::string& path, Picture* picture, std::string& error);

}  // namespace lifebench
