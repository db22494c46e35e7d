/*
 * Turns the host's application icon into the bytes of a BMP image and passes them to a loaded
 * module through the call routines of the base binding. The log set-up runs in the same sequence,
 * with the icon last, and each step does nothing when the module lacks its export.
 */
#include "library/modules/QzDllFrm.h"

#include <cstdint>

namespace {

void PutLE(std::string& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

}  // namespace

// An empty picture yields a bare 54-byte header (14 for the file, 40 for the image) with both
// sizes zero. For w = 5 the pixels take 15 bytes and row becomes 18 / 4 * 4 = 16, so one padding
// byte follows each row.
std::string TQzDllFrm::IconBytes(const plat::ui::Bitmap& icon) {
  // 24-bit BMP, rows bottom-up, each padded to four bytes.
  const int w = icon.Empty() ? 0 : icon.Width(), h = icon.Empty() ? 0 : icon.Height();
  const std::uint32_t row = std::uint32_t((w * 3 + 3) / 4 * 4);
  const std::uint32_t image = row * std::uint32_t(h);
  std::string out;
  out.reserve(54 + image);
  out += "BM";
  PutLE(out, 54 + image, 4);
  PutLE(out, 0, 4);
  PutLE(out, 54, 4);
  PutLE(out, 40, 4);
  PutLE(out, std::uint32_t(w), 4);
  PutLE(out, std::uint32_t(h), 4);
  PutLE(out, 1, 2);
  PutLE(out, 24, 2);
  PutLE(out, 0, 4);
  PutLE(out, image, 4);
  PutLE(out, 2835, 4);
  PutLE(out, 2835, 4);
  PutLE(out, 0, 4);
  PutLE(out, 0, 4);
  for (int y = h - 1; y >= 0; --y) {
    std::uint32_t n = 0;
    for (int x = 0; x < w; ++x, n += 3) {
      plat::ui::Color c = icon.Pixel(x, y);  // 0x00BBGGRR
      out.push_back(char((c >> 16) & 0xFF));
      out.push_back(char((c >> 8) & 0xFF));
      out.push_back(char(c & 0xFF));
    }
    for (; n < row; ++n) out.push_back('\0');
  }
  return out;
}

void TQzDllFrm::AppIconDefine(const plat::ui::Bitmap& icon) {
  if (Handle == nullptr) return;
  const char* name = ProcExists("AppIconDefine") ? "AppIconDefine" : "ApplicationDefineIcon";
  auto f = reinterpret_cast<void (*)(const QzIconData*)>(Proc(name));
  if (!f) return;
  // The structure passed to the module only points into this string, so it must outlive the call.
  std::string bytes = IconBytes(icon);
  QzIconData data{reinterpret_cast<const unsigned char*>(bytes.data()), std::int32_t(bytes.size())};
  Called(f, &data);
}

void TQzDllFrm::IconDefine(const plat::ui::Bitmap& icon) { AppIconDefine(icon); }

void TQzDllFrm::SetUpLog(const std::string& logFolder, std::int32_t logLevel, const plat::ui::Bitmap& icon) {
  LogPathSet(logFolder);
  LogLevelSet(logLevel);
  LogDefine();
  LogEnable();
  AppIconDefine(icon);
}
