// The desktop icons, rendered at build time from huebrook.svg, must show the
// picture of huebrook.xpm, the icon the program carries: at whole multiples
// of its 32 pixels every pixel is the XPM's, at other sizes the size holds.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>

namespace {
QImage Load(const QString& path) {
  QImage image(path);
  return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32);
}

// Fully transparent pixels are equal whatever colour they carry.
QRgb Normalized(QRgb pixel) {
  return qAlpha(pixel) == 0 ? 0 : pixel;
}
}  // namespace

TEST(DesktopIconTest, EachSizeShowsTheProgramsIcon) {
  const QImage xpm = Load(HUEBROOK_ICON_XPM);
  ASSERT_FALSE(xpm.isNull());
  ASSERT_EQ(xpm.size(), QSize(32, 32));
  for (const int size : {16, 32, 48, 256}) {
    SCOPED_TRACE(size);
    const QImage png =
        Load(QStringLiteral(HUEBROOK_ICON_DIR "/%1/io.github.huebrook.Huebrook.png").arg(size));
    ASSERT_FALSE(png.isNull());
    ASSERT_EQ(png.size(), QSize(size, size));
    if (size % 32 != 0) continue;
    const int scale = size / 32;
    int differing = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (Normalized(png.pixel(x, y)) != Normalized(xpm.pixel(x / scale, y / scale))) {
          ++differing;
        }
      }
    }
    EXPECT_EQ(differing, 0);
  }
}
