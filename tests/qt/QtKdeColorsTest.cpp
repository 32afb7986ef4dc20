// A Plasma colour scheme read from kdeglobals as Plasma writes it: the
// colours it gives, over the palette before for those it does not give.

#include "toolkit/qt/QtKdeColors.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The file is closed, and so flushed, when the function returns; the reader then finds the whole
// text.
QString Written(const QTemporaryDir& folder, const QByteArray& text) {
  const QString path = folder.filePath(QStringLiteral("kdeglobals"));
  QFile file(path);
  // An ASSERT returns without a value, so it cannot be used in a function that returns a string.
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
  return path;
}

TEST(KdeColorsTest, TakesTheSchemesColoursAndKeepsTheRest) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Mixes good entries with spaces round the equals sign, a fourth number for alpha, a value that
  // is no colour and one with 300, beyond the 255 a channel can hold.
  const QString path = Written(folder,
                               "[General]\n"
                               "ColorScheme=BreezeDark\n"
                               "\n"
                               "[Colors:Window]\n"
                               "BackgroundNormal=49,54,59\n"
                               "ForegroundNormal = 252,252,252\n"
                               "ForegroundInactive=161,169,177\n"
                               "\n"
                               "[Colors:View]\n"
                               "BackgroundNormal=35,38,41,128\n"
                               "ForegroundNormal=not a colour\n"
                               "\n"
                               "[Colors:Selection]\n"
                               "BackgroundNormal=61,174,233\n"
                               "ForegroundNormal=300,0,0\n");
  QPalette before(Qt::white, Qt::white);
  // Colours found nowhere in the file, so that a kept one cannot be mistaken for one read from it.
  before.setColor(QPalette::Text, QColor(1, 2, 3));
  before.setColor(QPalette::HighlightedText, QColor(4, 5, 6));
  const QPalette after = qt::KdePalette(before, path);

  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    EXPECT_EQ(after.color(group, QPalette::Window), QColor(49, 54, 59));
    EXPECT_EQ(after.color(group, QPalette::WindowText), QColor(252, 252, 252));
    EXPECT_EQ(after.color(group, QPalette::Base), QColor(35, 38, 41, 128));
    EXPECT_EQ(after.color(group, QPalette::Highlight), QColor(61, 174, 233));
    // What the file does not give, or gives in no colour's form, stays.
    EXPECT_EQ(after.color(group, QPalette::Text), QColor(1, 2, 3));
    // The 300 makes the whole entry void; it is not clamped to 255.
    EXPECT_EQ(after.color(group, QPalette::HighlightedText), QColor(4, 5, 6));
    EXPECT_EQ(after.color(group, QPalette::Button), before.color(group, QPalette::Button));
  }
  EXPECT_EQ(after.color(QPalette::Disabled, QPalette::Window), QColor(49, 54, 59));
  // Disabled text takes ForegroundInactive, while the disabled background is the same as the
  // active one.
  EXPECT_EQ(after.color(QPalette::Disabled, QPalette::WindowText), QColor(161, 169, 177));
}

// An empty path and a path to no file both give back the palette passed in, equal in full.
TEST(KdeColorsTest, NoFileChangesNothing) {
  const QPalette before(Qt::darkGray, Qt::gray);
  EXPECT_EQ(qt::KdePalette(before, QString()), before);
  EXPECT_EQ(qt::KdePalette(before, QStringLiteral("/nonexistent/kdeglobals")), before);
}

}  // namespace
