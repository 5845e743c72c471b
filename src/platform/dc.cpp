// The fonts and images of a drawing context, made by the drawing back end installed.
#include "platform/dc.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace platform {
namespace {
std::atomic<Drawing*> g_drawing{nullptr};
}  // namespace

Drawing* SetDrawing(Drawing* drawing) { return g_drawing.exchange(drawing); }

Drawing& GetDrawing() {
  Drawing* drawing = g_drawing.load();
  if (!drawing) {
    // A program that draws and installed no back end is wrong from its first frame on.
    std::fputs("glowtrace: no drawing back end installed\n", stderr);
    std::abort();
  }
  return *drawing;
}

Font::Font(std::unique_ptr<FontFace> face) : face_(std::move(face)) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

Font Font::CreatePointFont(int tenthsOfPoint, std::string_view face) {
  constexpr std::string_view kBoldSuffix = " Bold";
  bool bold = false;
  if (face.size() > kBoldSuffix.size() && face.ends_with(kBoldSuffix)) {
    face.remove_suffix(kBoldSuffix.size());
    bold = true;
  }
  return Font(GetDrawing().MakeFont(face, tenthsOfPoint * kScreenDpi / 720, bold));
}

Font Font::SystemFont() { return Font(GetDrawing().MakeSystemFont()); }

ImageDc::ImageDc(int width, int height, double scale) : image_(GetDrawing().MakeImage(width, height, scale)) {}
ImageDc::~ImageDc() = default;

}  // namespace platform
