// The JPEG decoder of Bitmap: pictures made here with libjpeg come back with
// their size and colours; what is not a whole JPEG is refused.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ui/graphics.h"

namespace ui = plat::ui;

namespace {

// A w x h picture, left half red and right half blue (or grey halves), as JPEG.
std::string Jpeg(int w, int h, bool grey, bool progressive = false) {
  jpeg_compress_struct c;
  jpeg_error_mgr e;
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &out, &size);
  c.image_width = w;
  c.image_height = h;
  c.input_components = grey ? 1 : 3;
  c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(std::size_t(w) * c.input_components);
  for (int x = 0; x < w; ++x) {
    if (grey) {
      row[x] = x < w / 2 ? 40 : 200;
    } else {
      row[x * 3] = x < w / 2 ? 255 : 0;
      row[x * 3 + 2] = x < w / 2 ? 0 : 255;
    }
  }
  while (c.next_scanline < c.image_height) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  std::string bytes(reinterpret_cast<char*>(out), size);
  jpeg_destroy_compress(&c);
  std::free(out);
  return bytes;
}

// Near: JPEG is lossy even at quality 100.
void ExpectNear(ui::Color got, int r, int g, int b) {
  EXPECT_NEAR(got & 0xFF, r, 8);
  EXPECT_NEAR((got >> 8) & 0xFF, g, 8);
  EXPECT_NEAR((got >> 16) & 0xFF, b, 8);
}

}  // namespace

TEST(Jpeg, DecodesSizeAndColours) {
  struct Case {
    bool grey, progressive;
  } cases[] = {{false, false}, {false, true}, {true, false}};
  for (const Case& c : cases) {
    ui::Bitmap b;
    ASSERT_TRUE(b.LoadFromJpegData(Jpeg(32, 16, c.grey, c.progressive)));
    EXPECT_EQ(b.Width(), 32);
    EXPECT_EQ(b.Height(), 16);
    if (c.grey) {
      ExpectNear(b.Pixel(2, 8), 40, 40, 40);
      ExpectNear(b.Pixel(29, 8), 200, 200, 200);
    } else {
      ExpectNear(b.Pixel(2, 3), 255, 0, 0);
      ExpectNear(b.Pixel(29, 12), 0, 0, 255);
    }
  }
}

TEST(Jpeg, RefusesWhatIsNoWholeJpeg) {
  const std::string good = Jpeg(16, 16, false);
  for (const std::string& bad : {std::string(), std::string("BM"), std::string(200, 'x'), good.substr(0, 40),
                                 good.substr(0, good.size() - 40)}) {
    ui::Bitmap b(4, 4);
    EXPECT_FALSE(b.LoadFromJpegData(bad));
    EXPECT_TRUE(b.Empty());
  }
}
