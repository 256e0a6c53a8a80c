// Test program: a GIF's frames as pictures, decoded by the tests' own GIF
// reader (tests/support/gif_decode.h). Writes each frame as the whole
// canvas shows it after that frame, PREFIX-N.png from N = 0, and prints a
// line "WIDTH HEIGHT FRAMES", then one line per frame with its delay in
// hundredths of a second.
//
//   gifframes IN.gif PREFIX
#include <cstdio>
#include <string>

#include "capture/png.h"
#include "support/gif_decode.h"

int main(int argc, char** argv) {
  using namespace lifebench;
  if (argc != 3) {
    std::fprintf(stderr, "usage: gifframes IN.gif PREFIX\n");
    return 2;
  }
  testing::GifFile gif;
  std::string error;
  if (!testing::decode_gif(argv[1], &gif, error)) {
    std::fprintf(stderr, "gifframes: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::printf("%d %d %zu\n", gif.width, gif.height, gif.frames.size());
  for (std::size_t i = 0; i < gif.frames.size(); ++i) {
    const std::string path = std::string(argv[2]) + "-" + std::to_string(i) + ".png";
    if (!write_png(path, gif.frames[i].shown, error)) {
      std::fprintf(stderr, "gifframes: %s\n", error.c_str());
      return 1;
    }
    std::printf("%d\n", gif.frames[i].delay_cs);
  }
  return 0;
}
