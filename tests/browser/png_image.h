// A minimal PNG reader for the browser test: 8-bit RGB or RGBA images, not
// interlaced, as a headless browser writes its screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvel::testing {

struct PngImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top down
  std::string error;              // empty when the file was decoded
};

PngImage read_png(const std::string& path);

}  // namespace korvel::testing
