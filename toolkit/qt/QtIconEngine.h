#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <string_view>
#include <vector>

namespace qt {

// An icon drawn at several sizes, each an encoded picture (PNG or XPM) that
// stays where it is, in the program's linked-in data, until a size is asked
// for: only the sizes the desktop is given are ever decoded, each once.
// Offers the sizes up to `largestOffered` pixels; the larger pictures serve
// those sizes on a scaled screen, where Qt asks for more pixels than that.
class TQtIconEngine final : public QIconEngine {
 public:
  struct TPicture {
    QSize Size;  // in pixels, from the picture's header
    std::string_view Data;
  };

  TQtIconEngine(std::vector<TPicture> pictures, int largestOffered);

  // The picture's size, read from its header without decoding it; an empty
  // size when the data is no picture Qt can read.
  static QSize SizeOf(std::string_view data);

  // `size` in device pixels: on a scaled screen Qt asks for the logical
  // size times the scale.
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
  QIconEngine* clone() const override;
  QString key() const override;
  bool isNull() override { return entries_.empty(); }

 private:
  struct TEntry {
    TPicture Picture;
    QPixmap Decoded;  // null until first asked for
  };
  // The smallest picture at least `size`, else the largest.
  TEntry* BestFor(const QSize& size);

  std::vector<TEntry> entries_;  // smallest first
  int largestOffered_;
};

}  // namespace qt
