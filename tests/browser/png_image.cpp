/*
 * Reads a PNG file into plain RGB bytes. It checks the signature, then walks the chunks, taking
 * the size and pixel format from IHDR and joining every IDAT body. It inflates the joined data
 * with zlib's uncompress, undoes each scanline's filter in place, and then drops any alpha byte.
 * Each failure returns the image with only `error` set, and only 8-bit RGB or RGBA images without
 * interlace are read.
 */
#include "png_image.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace korvel::testing {

namespace {

// PNG stores lengths and sizes as four bytes, most significant first.
std::uint32_t big_endian(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

// Returns whichever of left `a`, above `b` and upper-left `c` lies nearest a+b-c, with ties going
// to a, then b; for a=10, b=20, c=15: p=15, pa=5, pb=5, pc=0, so c.
int paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the filter of each scanline in place; `bpp` bytes per pixel.
bool unfilter(std::vector<std::uint8_t>& data, int width, int height, int bpp) {
  // Each row in `data` is one filter byte followed by `stride` bytes; `prior` skips the filter
  // byte of the row above, which rows taken top down have already unfiltered.
  const std::size_t stride = std::size_t(width) * bpp;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* line = &data[y * (stride + 1)];
    const std::uint8_t* prior = y > 0 ? &data[(y - 1) * (stride + 1) + 1] : nullptr;
    const int filter = line[0];
    std::uint8_t* px = line + 1;
    for (std::size_t i = 0; i < stride; ++i) {
      // Neighbours left of the first pixel or above the first row count as 0.
      const int a = i >= std::size_t(bpp) ? px[i - bpp] : 0;
      const int b = prior != nullptr ? prior[i] : 0;
      const int c = prior != nullptr && i >= std::size_t(bpp) ? prior[i - bpp] : 0;
      switch (filter) {
        case 0: break;
        case 1: px[i] = std::uint8_t(px[i] + a); break;
        case 2: px[i] = std::uint8_t(px[i] + b); break;
        // The sum is taken in int, so a+b up to 510 is halved without wrapping before the byte
        // cast.
        case 3: px[i] = std::uint8_t(px[i] + (a + b) / 2); break;
        case 4: px[i] = std::uint8_t(px[i] + paeth(a, b, c)); break;
        // A filter type above 4 fails the whole decode.
        default: return false;
      }
    }
  }
  return true;
}

}  // namespace

PngImage read_png(const std::string& path) {
  PngImage image;
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> file((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
  static const std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
  if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin())) {
    image.error = "not a PNG file";
    return image;
  }
  int bpp = 0;
  std::vector<std::uint8_t> compressed;
  // A chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, which is not checked; a
  // chunk running past the file's end stops the walk.
  for (std::size_t at = 8; at + 8 <= file.size();) {
    const std::uint32_t length = big_endian(&file[at]);
    const std::string type(file.begin() + at + 4, file.begin() + at + 8);
    if (at + 12 + length > file.size()) break;
    const std::uint8_t* body = &file[at + 8];
    if (type == "IHDR") {
      image.width = int(big_endian(body));
      image.height = int(big_endian(body + 4));
      const int depth = body[8], colour = body[9], interlace = body[12];
      // Colour type 6 is RGBA and 2 is RGB; any other type leaves bpp at 0 and is refused.
      bpp = colour == 6 ? 4 : colour == 2 ? 3 : 0;
      if (depth != 8 || bpp == 0 || interlace != 0) {
        image.error = "only 8-bit RGB or RGBA images without interlace are read";
        return image;
      }
    } else if (type == "IDAT") {
      compressed.insert(compressed.end(), body, body + length);
    }
    at += 12 + length;
  }
  if (bpp == 0) {
    image.error = "no image header";
    return image;
  }
  // The exact inflated size; uncompress fails when the data would overflow it, and the size check
  // rejects data that comes out short.
  std::vector<std::uint8_t> data(std::size_t(image.height) * (std::size_t(image.width) * bpp + 1));
  uLongf size = data.size();
  if (uncompress(data.data(), &size, compressed.data(), compressed.size()) != Z_OK ||
      size != data.size() || !unfilter(data, image.width, image.height, bpp)) {
    image.error = "the image data do not decode";
    return image;
  }
  image.rgb.reserve(std::size_t(image.width) * image.height * 3);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* px = &data[y * (std::size_t(image.width) * bpp + 1) + 1];
    // Copies the first three bytes of each pixel, so an RGBA alpha byte is dropped.
    for (int x = 0; x < image.width; ++x) image.rgb.insert(image.rgb.end(), px + x * bpp, px + x * bpp + 3);
  }
  return image;
}

}  // namespace korvel::testing
