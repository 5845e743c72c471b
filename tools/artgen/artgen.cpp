// Placeholder artwork: pictures of the right sizes and formats until the real generator lands.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Img {
  int w, h;
  std::vector<uint8_t> px;  // palette indexes
};

void Put16(std::vector<uint8_t>& b, uint32_t v) { b.push_back(v & 255); b.push_back((v >> 8) & 255); }
void Put32(std::vector<uint8_t>& b, uint32_t v) { Put16(b, v & 0xffff); Put16(b, v >> 16); }

void WriteBmp(const std::string& path, const Img& img, const std::vector<uint32_t>& pal) {
  int stride = (img.w + 3) & ~3;
  std::vector<uint8_t> b;
  uint32_t off = 14 + 40 + 256 * 4;
  b.push_back('B'); b.push_back('M');
  Put32(b, off + stride * img.h); Put32(b, 0); Put32(b, off);
  Put32(b, 40); Put32(b, img.w); Put32(b, img.h); Put16(b, 1); Put16(b, 8);
  Put32(b, 0); Put32(b, stride * img.h); Put32(b, 3780); Put32(b, 3780); Put32(b, 256); Put32(b, 0);
  for (int i = 0; i < 256; ++i) Put32(b, i < (int)pal.size() ? pal[i] : 0);
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < stride; ++x) b.push_back(x < img.w ? img.px[y * img.w + x] : 0);
  }
  std::ofstream(path, std::ios::binary).write((const char*)b.data(), b.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::string dir = argv[1];
  std::vector<uint32_t> pal = {0x000000, 0x886939, 0xb34b4b, 0xfc9a9a, 0x7d7d7d, 0x404040, 0xc89650};
  Img board{611, 600, std::vector<uint8_t>(611 * 600, 0)};
  for (int y = 64; y < 535; ++y)
    for (int x = 72; x < 543; ++x)
      if (std::abs(x - 306) + std::abs(y - 298) < 236 || (x >= 140 && x < 474 && y >= 132 && y < 466))
        board.px[y * 611 + x] = 1;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 611; ++x)
      if ((x - 306) * (x - 306) + (y - 297) * (y - 297) < 140 * 140) board.px[y * 611 + x] = 6;
  WriteBmp(dir + "/139.bmp", board, pal);
  struct L { int id, x, y, w, h, gx, gy; };
  const L lamps[] = {{138, 246, 60, 125, 103, 308, 106}, {141, 366, 126, 128, 109, 442, 167},
                     {135, 426, 227, 123, 138, 494, 299}, {132, 374, 366, 103, 104, 439, 435},
                     {133, 245, 439, 129, 100, 308, 488}, {137, 138, 366, 104, 105, 174, 433},
                     {136, 65, 233, 106, 130, 116, 298}, {134, 125, 128, 116, 105, 174, 165}};
  for (const L& l : lamps) {
    Img o{l.w, l.h, std::vector<uint8_t>(l.w * l.h)};
    for (int y = 0; y < l.h; ++y)
      for (int x = 0; x < l.w; ++x) {
        int bx = l.x + x, by = l.y + y;
        int dx = bx - l.gx, dy = by - l.gy;
        o.px[y * l.w + x] = dx * dx + dy * dy < 121 ? 3 : board.px[by * 611 + bx];
      }
    WriteBmp(dir + "/" + std::to_string(l.id) + ".bmp", o, pal);
  }
  Img button{150, 30, std::vector<uint8_t>(150 * 30, 4)};
  WriteBmp(dir + "/153.bmp", button, pal);
  Img logo{183, 125, std::vector<uint8_t>(183 * 125, 0)};
  WriteBmp(dir + "/202.bmp", logo, pal);
  Img about{146, 144, std::vector<uint8_t>(146 * 144, 0)};
  WriteBmp(dir + "/151.bmp", about, pal);
  for (int s : {32, 48, 64, 128, 256}) std::ofstream(dir + "/icon-" + std::to_string(s) + ".png");
  return 0;
}
