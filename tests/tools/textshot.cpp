// Test program: the window's text screen as a picture. Writes standard input
// on a fresh text screen as the program's text output would be written
// (host/common/text_screen.h) and saves the screen, without its cursor, as a PNG.
//
//   textshot OUT.png < text
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "capture/png.h"
#include "host/common/text_screen.h"
#include "platform/screen.h"

int main(int argc, char** argv) {
  using namespace lifebench;
  if (argc != 2) {
    std::fprintf(stderr, "usage: textshot OUT.png < text\n");
    return 2;
  }
  const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  TextScreen screen;
  screen.write(text);
  std::vector<std::uint8_t> bits(std::size_t{kTextScreenHeight} * kScreenStride);
  screen.render(bits.data(), false);
  std::string error;
  if (!write_png(argv[1], packed_picture(bits.data(), kTextScreenHeight), error)) {
    std::fprintf(stderr, "textshot: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
