// The Qt drawing back end: fonts and images made with Qt for every Dc of the program.
#include "platform/qt/drawing.h"

#include <memory>
#include <string_view>

#include "platform/dc.h"
#include "platform/qt/painter_dc.h"

namespace platform {
namespace {

class QtDrawing final : public Drawing {
 public:
  std::unique_ptr<FontFace> MakeFont(std::string_view face, int pixelHeight, bool bold) override {
    return QtFontFace::Make(face, pixelHeight, bold);
  }
  std::unique_ptr<FontFace> MakeSystemFont() override { return QtFontFace::System(); }
  std::unique_ptr<Image> MakeImage(int width, int height, double scale) override {
    return std::make_unique<QtImage>(width, height, scale);
  }
};

}  // namespace

void UseQtDrawing() {
  static QtDrawing drawing;
  SetDrawing(&drawing);
}

}  // namespace platform
