#include "toolkit/qt/QtIconEngine.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace qt {
namespace {

// The format of a picture, told by its first bytes. Unless it is told the
// format and to keep to it, Qt loads every image plugin to ask each whether
// it knows the data.
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

const char* ImageFormat(std::string_view data) {
  if (data.starts_with("/* XPM */")) return "XPM";
  if (data.starts_with(kPngSignature)) return "PNG";
  return nullptr;
}

// Reads `data` in place, with no copy of it.
template <typename Read>
auto WithReader(std::string_view data, Read read) {
  QByteArray bytes = QByteArray::fromRawData(data.data(), static_cast<qsizetype>(data.size()));
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  const char* format = ImageFormat(data);
  QImageReader reader(&buffer, format);
  reader.setAutoDetectImageFormat(format == nullptr);
  return read(reader);
}

int Area(const QSize& size) {
  return size.width() * size.height();
}

}  // namespace

TQtIconEngine::TQtIconEngine(std::vector<TPicture> pictures, int largestOffered)
    : largestOffered_(largestOffered) {
  for (TPicture& picture : pictures) {
    if (!picture.Size.isEmpty()) entries_.push_back({picture, QPixmap()});
  }
  std::stable_sort(entries_.begin(), entries_.end(), [](const TEntry& a, const TEntry& b) {
    return Area(a.Picture.Size) < Area(b.Picture.Size);
  });
}

QSize TQtIconEngine::SizeOf(std::string_view data) {
  // A PNG's size is in its first chunk; read there, it costs nothing, where
  // an image reader costs as much as a small picture's decoding.
  if (data.starts_with(kPngSignature) && data.size() >= 24 && data.substr(12, 4) == "IHDR") {
    const auto number = [&](std::size_t at) {
      std::uint32_t value = 0;
      for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(data[at + i]);
      return static_cast<int>(std::min<std::uint32_t>(value, 1u << 16));
    };
    return QSize(number(16), number(20));
  }
  return WithReader(data, [](QImageReader& reader) { return reader.size(); });
}

TQtIconEngine::TEntry* TQtIconEngine::BestFor(const QSize& size) {
  if (entries_.empty()) return nullptr;
  for (TEntry& entry : entries_) {
    if (entry.Picture.Size.width() >= size.width() && entry.Picture.Size.height() >= size.height())
      return &entry;
  }
  return &entries_.back();
}

QSize TQtIconEngine::actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) {
  const TEntry* best = BestFor(size);
  if (best == nullptr) return {};
  QSize actual = best->Picture.Size;
  // As Qt's own icons: a larger picture is scaled down, a smaller one kept.
  if (actual.width() > size.width() || actual.height() > size.height())
    actual.scale(size, Qt::KeepAspectRatio);
  return actual;
}

QPixmap TQtIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
  TEntry* best = BestFor(size);
  if (best == nullptr) return {};
  if (best->Decoded.isNull()) {
    best->Decoded = QPixmap::fromImage(
        WithReader(best->Picture.Data, [](QImageReader& reader) { return reader.read(); }));
  }
  QPixmap shown = best->Decoded;
  const QSize actual = actualSize(size, mode, state);
  if (!shown.isNull() && shown.size() != actual)
    shown = shown.scaled(actual, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  if (mode != QIcon::Normal && !shown.isNull()) {
    // Disabled or selected: as the style draws such icons.
    QStyleOption option;
    option.palette = QApplication::palette();
    shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
  }
  return shown;
}

QList<QSize> TQtIconEngine::availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) {
  QList<QSize> sizes;
  for (const TEntry& entry : entries_) {
    const QSize& size = entry.Picture.Size;
    if (size.width() <= largestOffered_ && size.height() <= largestOffered_) sizes.push_back(size);
  }
  return sizes;
}

void TQtIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
  const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
  QPixmap picture = pixmap(rect.size() * scale, mode, state);
  picture.setDevicePixelRatio(scale);
  const QSize shown = picture.deviceIndependentSize().toSize();
  const QRect target(rect.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
  painter->drawPixmap(target, picture);
}

QIconEngine* TQtIconEngine::clone() const {
  return new TQtIconEngine(*this);
}

QString TQtIconEngine::key() const {
  return QStringLiteral("TQtIconEngine");
}

}  // namespace qt
