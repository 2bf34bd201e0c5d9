/*
 * Decodes PNG and JPEG bytes into RGBA pixels and reduces such a picture to black and white dots.
 * Both decoders check the signature first and the side lengths before they allocate pixel memory,
 * and report failure as an empty optional. JPEG decoding runs in two stages: a C-style stage that
 * libjpeg errors may jump out of, then a C++ stage that converts its malloc'ed samples to RGBA.
 * The dot conversion reads `width`, `height` and `rgba` together, so they must agree.
 */
#include "platform/escpos/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// clang-format off
#include <jpeglib.h>  // after <cstdio>: it uses FILE
// clang-format on

namespace escpos {

Image Image::filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  Image img;
  img.width = width;
  img.height = height;
  img.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = r;
    img.rgba[i + 1] = g;
    img.rgba[i + 2] = b;
    img.rgba[i + 3] = a;
  }
  return img;
}

// Has no bounds check: x and y must lie inside the picture. In a picture 10 wide, pixel (3, 2)
// starts at byte (2 * 10 + 3) * 4 = 92.
void Image::set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
  rgba[i] = r;
  rgba[i + 1] = g;
  rgba[i + 2] = b;
  rgba[i + 3] = a;
}

std::optional<Image> decodePng(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
  if (png.width == 0 || png.height == 0 || png.width > kMaxImageSide || png.height > kMaxImageSide) {
    png_image_free(&png);
    return std::nullopt;
  }
  // Asking for RGBA makes libpng convert palette, grey and 16-bit files. It must be set before
  // PNG_IMAGE_SIZE, which computes the buffer size from it.
  png.format = PNG_FORMAT_RGBA;
  Image img;
  img.width = static_cast<int>(png.width);
  img.height = static_cast<int>(png.height);
  img.rgba.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) {
    png_image_free(&png);
    return std::nullopt;
  }
  return img;
}

namespace {

// `mgr` must stay the first member: libjpeg hands back a pointer to it, which jpegErrorExit casts
// to the whole struct.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// libjpeg requires that this handler never returns; its default one ends the process. The jump
// lands in decodeJpegRaw's setjmp branch.
void jpegErrorExit(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegError*>(info->err);
  std::longjmp(err->jump, 1);
}

void jpegSilence(j_common_ptr, int) {}
void jpegNoOutput(j_common_ptr) {}

// The decoding proper, free of C++ objects with destructors between setjmp
// and a possible longjmp. Returns false on any error; *pixels is malloc'ed.
bool decodeJpegRaw(const unsigned char* data, unsigned long size, int* width, int* height, int* components,
                   bool* inverted, unsigned char** pixels) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.emit_message = jpegSilence;
  err.mgr.output_message = jpegNoOutput;
  *pixels = nullptr;
  // Zero on the direct call; a libjpeg error in any later step comes back here with 1. `*pixels`
  // is null until the malloc, so the free is harmless for early errors.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    std::free(*pixels);
    *pixels = nullptr;
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, size);
  jpeg_read_header(&info, TRUE);
  // libjpeg turns YCCK into CMYK but neither into RGB, so these files leave here with four
  // components and decodeJpeg does the rest.
  const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  *inverted = cmyk && info.saw_Adobe_marker;
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxImageSide ||
      info.image_height > kMaxImageSide) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_start_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  *components = info.output_components;
  const std::size_t stride = static_cast<std::size_t>(*width) * *components;
  *pixels = static_cast<unsigned char*>(std::malloc(stride * *height));
  if (!*pixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = *pixels + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
  int width = 0, height = 0, components = 0;
  bool inverted = false;
  unsigned char* pixels = nullptr;
  if (!decodeJpegRaw(bytes.data(), static_cast<unsigned long>(bytes.size()), &width, &height, &components,
                     &inverted, &pixels))
    return std::nullopt;
  Image img;
  img.width = width;
  img.height = height;
  img.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  const std::size_t count = static_cast<std::size_t>(width) * height;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* p = pixels + i * components;
    std::uint8_t r, g, b;
    if (components == 4) {
      // CMYK (Adobe files store it inverted).
      int c = p[0], m = p[1], y = p[2], k = p[3];
      // From here on the values mean light, not ink: plain c = 0, k = 55 become 255 and 200, and r
      // = 255 * 200 / 255 = 200.
      if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
      }
      r = static_cast<std::uint8_t>(c * k / 255);
      g = static_cast<std::uint8_t>(m * k / 255);
      b = static_cast<std::uint8_t>(y * k / 255);
    } else if (components == 3) {
      r = p[0];
      g = p[1];
      b = p[2];
    } else {
      r = g = b = p[0];
    }
    img.rgba[i * 4] = r;
    img.rgba[i * 4 + 1] = g;
    img.rgba[i * 4 + 2] = b;
    img.rgba[i * 4 + 3] = 255;
  }
  std::free(pixels);
  return img;
}

MonoImage toMono(const Image& image, int maxWidth) {
  MonoImage mono;
  if (image.width <= 0 || image.height <= 0) return mono;
  int tw = image.width, th = image.height;
  if (maxWidth > 0 && tw > maxWidth) {
    tw = maxWidth;
    // Adding half the width rounds to the nearest row: 1000 × 300 at 576 dots gives 173 (172.8). A
    // 2000 × 1 strip would give 0, hence the minimum of 1.
    th = static_cast<int>((static_cast<long long>(image.height) * maxWidth + image.width / 2) / image.width);
    if (th < 1) th = 1;
  }
  // Average the grey of every source pixel into its target dot.
  std::vector<double> sum(static_cast<std::size_t>(tw) * th, 0.0);
  std::vector<int> count(sum.size(), 0);
  for (int y = 0; y < image.height; ++y) {
    const int ty = static_cast<int>(static_cast<long long>(y) * th / image.height);
    for (int x = 0; x < image.width; ++x) {
      const int tx = static_cast<int>(static_cast<long long>(x) * tw / image.width);
      const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
      const double a = image.rgba[i + 3] / 255.0;
      const double lum = 0.299 * image.rgba[i] + 0.587 * image.rgba[i + 1] + 0.114 * image.rgba[i + 2];
      const std::size_t t = static_cast<std::size_t>(ty) * tw + tx;
      // Blends with white paper by alpha: black at alpha 128 counts as 127 and prints, at alpha
      // 100 as 155 and stays blank.
      sum[t] += lum * a + 255.0 * (1.0 - a);
      ++count[t];
    }
  }
  mono.width = tw;
  mono.height = th;
  mono.dark.resize(sum.size());
  // An average of exactly 128 stays white.
  for (std::size_t t = 0; t < sum.size(); ++t) mono.dark[t] = count[t] > 0 && sum[t] / count[t] < 128.0;
  return mono;
}

}  // namespace escpos
