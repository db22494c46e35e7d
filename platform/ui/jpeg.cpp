// The JPEG decoder of Bitmap, beside the BMP loader: libjpeg, with its errors
// brought back here instead of ending the process.
#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "platform/ui/graphics.h"

namespace plat::ui {

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf back;
};

[[noreturn]] void ErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->back, 1); }

void NoOutput(j_common_ptr) {}

// Everything libjpeg needs cleared lives here, so the jump skips no destructor.
struct Decoder {
  jpeg_decompress_struct info{};
  ErrorManager error{};
};

}  // namespace

bool Bitmap::LoadFromJpegData(std::string_view data) {
  SetSize(0, 0);
  if (data.size() < 4) return false;
  Decoder d;
  std::vector<unsigned char> row;  // declared before the jump point, freed on every way out
  d.info.err = jpeg_std_error(&d.error.pub);
  d.error.pub.error_exit = ErrorExit;
  d.error.pub.output_message = NoOutput;
  if (setjmp(d.error.back)) {
    jpeg_destroy_decompress(&d.info);
    SetSize(0, 0);
    return false;
  }
  jpeg_create_decompress(&d.info);
  jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(data.data()), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&d.info, TRUE);
  d.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d.info);
  const int w = static_cast<int>(d.info.output_width), h = static_cast<int>(d.info.output_height);
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || d.info.output_components != 3) {
    jpeg_destroy_decompress(&d.info);
    return false;
  }
  SetSize(w, h);
  row.resize(static_cast<std::size_t>(w) * 3);
  while (d.info.output_scanline < d.info.output_height) {
    const int y = static_cast<int>(d.info.output_scanline);
    JSAMPROW rows[1] = {row.data()};
    jpeg_read_scanlines(&d.info, rows, 1);
    for (int x = 0; x < w; ++x) SetPixel(x, y, Rgb(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]));
  }
  jpeg_finish_decompress(&d.info);
  // a picture cut short decodes with a warning, its rest made up: refused
  const bool whole = d.error.pub.num_warnings == 0;
  jpeg_destroy_decompress(&d.info);
  if (!whole) SetSize(0, 0);
  return whole;
}

}  // namespace plat::ui
