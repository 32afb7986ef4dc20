// The window icon over linked-in pictures: which sizes it offers the
// desktop, which picture serves each size asked for, on plain and scaled
// screens, and that a picture is decoded only when its size is asked for.

#include "toolkit/qt/QtIconEngine.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <string_view>
#include <vector>

#include "toolkit/qt/QtBackend.h"

namespace {

// A picture of `pixels` square, its colour told by its size, as a PNG.
QByteArray Png(int pixels) {
  QImage image(pixels, pixels, QImage::Format_ARGB32);
  image.fill(QColor(pixels % 256, 255 - pixels % 256, 128, 255));
  image.setPixelColor(0, 0, Qt::transparent);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

std::string_view View(const QByteArray& bytes) {
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QImage Pixels(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage Pixels(const QByteArray& png) {
  return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
}

class QtIconEngineTest : public ::testing::Test {
 protected:
  QtIconEngineTest() {
    for (int size : {64, 16, 256, 24, 32, 128})
      pngs_.push_back(Png(size));
  }

  // The pictures above, offering sizes up to `largest`.
  QIcon Icon(int largest) const {
    std::vector<qt::TQtIconEngine::TPicture> pictures;
    for (const QByteArray& png : pngs_)
      pictures.push_back({qt::TQtIconEngine::SizeOf(View(png)), View(png)});
    return QIcon(new qt::TQtIconEngine(std::move(pictures), largest));
  }

  const QByteArray& PngOf(int size) const {
    for (const QByteArray& png : pngs_) {
      if (QImage::fromData(png).width() == size) return png;
    }
    ADD_FAILURE() << "no picture of " << size;
    return pngs_.front();
  }

  std::vector<QByteArray> pngs_;
};

TEST_F(QtIconEngineTest, APicturesSizeIsReadFromItsHeader) {
  EXPECT_EQ(qt::TQtIconEngine::SizeOf(View(PngOf(24))), QSize(24, 24));
  const char* const xpm =
      "/* XPM */\nstatic const char* const x[] = {\n\"3 2 1 1\",\n\". c #FF0000\",\n\"...\",\n"
      "\"...\"};\n";
  EXPECT_EQ(qt::TQtIconEngine::SizeOf(xpm), QSize(3, 2));
  EXPECT_FALSE(qt::TQtIconEngine::SizeOf("no picture").isValid());
}

TEST_F(QtIconEngineTest, OffersTheSizesUpToTheLargestOfferedSmallestFirst) {
  EXPECT_EQ(Icon(64).availableSizes(),
            (QList<QSize>{QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(64, 64)}));
  EXPECT_EQ(Icon(1000).availableSizes().size(), 6);
}

TEST_F(QtIconEngineTest, EachOfferedSizeIsItsOwnPicturePixelForPixel) {
  const QIcon icon = Icon(64);
  for (const QSize& size : icon.availableSizes()) {
    SCOPED_TRACE(size.width());
    EXPECT_EQ(Pixels(icon.pixmap(size, 1.0)), Pixels(PngOf(size.width())));
  }
}

TEST_F(QtIconEngineTest, OnAScaledScreenAnOfferedSizeIsThePictureWithTheScreensPixels) {
  const QIcon icon = Icon(64);
  const QPixmap twice = icon.pixmap(QSize(64, 64), 2.0);
  EXPECT_EQ(twice.size(), QSize(128, 128));
  EXPECT_EQ(twice.devicePixelRatio(), 2.0);
  EXPECT_EQ(Pixels(twice), Pixels(PngOf(128)));
  EXPECT_EQ(Pixels(icon.pixmap(QSize(16, 16), 1.5)), Pixels(PngOf(24)));
}

TEST_F(QtIconEngineTest, ASizeWithNoPictureIsTheNextLargerScaledDownAndNothingIsScaledUp) {
  const QIcon icon = Icon(64);
  EXPECT_EQ(icon.pixmap(QSize(20, 20), 1.0).size(), QSize(20, 20));
  EXPECT_EQ(icon.actualSize(QSize(20, 20)), QSize(20, 20));
  EXPECT_EQ(icon.pixmap(QSize(512, 512), 1.0).size(), QSize(256, 256));
}

TEST_F(QtIconEngineTest, APictureIsDecodedWhenItsSizeIsFirstAskedForAndOnlyThen) {
  // The 128 picture's body is blank while the icon is made, and whole again
  // before its size is asked for: only a picture read late shows.
  const QByteArray whole = pngs_[5];
  ASSERT_EQ(QImage::fromData(whole).width(), 128);
  char* body = pngs_[5].data() + 33;  // after the signature and the header chunk
  std::fill(body, pngs_[5].data() + pngs_[5].size(), '\0');
  const QIcon icon = Icon(64);
  std::copy(whole.constData() + 33, whole.constData() + whole.size(), body);

  const QPixmap small = icon.pixmap(QSize(32, 32), 1.0);
  EXPECT_FALSE(small.isNull());
  EXPECT_EQ(icon.pixmap(QSize(32, 32), 1.0).cacheKey(), small.cacheKey());  // decoded once
  EXPECT_EQ(Pixels(icon.pixmap(QSize(128, 128), 1.0)), Pixels(whole));
}

TEST(QtIconResourceTest, TheProgramsIconIsMadeOnceAndAMissingOneIsEmpty) {
  const QIcon first = qt::QtBackend().LoadIcon("MAINICON");
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first.availableSizes(), QList<QSize>{QSize(32, 32)});
  EXPECT_EQ(qt::QtBackend().LoadIcon("MAINICON").cacheKey(), first.cacheKey());
  EXPECT_TRUE(qt::QtBackend().LoadIcon("NO_SUCH_ICON").isNull());
}

}  // namespace
