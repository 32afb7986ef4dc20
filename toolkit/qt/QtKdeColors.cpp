/*
 * Lays the colours of a kdeglobals file over a given palette. KdeGlobalsPath finds the file,
 * Entries flattens it into a table of text values, and KdePalette looks up each row of kRoles in
 * that table and parses the text with ColourOf. A colour that is absent or malformed leaves the
 * base palette's own in place, so a partial file gives a mixed palette and not an error. Nothing
 * is kept between calls.
 */
#include "toolkit/qt/QtKdeColors.h"

#include <QColor>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

namespace qt {
namespace {

// "49,54,59", or with an alpha behind.
std::optional<QColor> ColourOf(const QString& value) {
  const QStringList parts = value.split(QLatin1Char(','));
  if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
  // Alpha starts opaque, so "49,54,59" gives 49, 54, 59, 255; a fourth part overwrites it.
  int channels[4] = {0, 0, 0, 255};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    bool number = false;
    channels[i] = parts[i].trimmed().toInt(&number);
    // One bad channel rejects the whole value: "49,54,300" gives no colour, and the caller then
    // keeps the one it had.
    if (!number || channels[i] < 0 || channels[i] > 255) return std::nullopt;
  }
  return QColor(channels[0], channels[1], channels[2], channels[3]);
}

struct TRoleSource {
  QPalette::ColorRole Role;
  const char* Group;
  const char* Key;
};

// How Plasma's colour sets map onto Qt's roles.
constexpr TRoleSource kRoles[] = {
    {QPalette::Window, "Colors:Window", "BackgroundNormal"},
    {QPalette::WindowText, "Colors:Window", "ForegroundNormal"},
    {QPalette::Base, "Colors:View", "BackgroundNormal"},
    {QPalette::AlternateBase, "Colors:View", "BackgroundAlternate"},
    {QPalette::Text, "Colors:View", "ForegroundNormal"},
    {QPalette::PlaceholderText, "Colors:View", "ForegroundInactive"},
    {QPalette::Link, "Colors:View", "ForegroundLink"},
    {QPalette::LinkVisited, "Colors:View", "ForegroundVisited"},
    {QPalette::Button, "Colors:Button", "BackgroundNormal"},
    {QPalette::ButtonText, "Colors:Button", "ForegroundNormal"},
    {QPalette::Highlight, "Colors:Selection", "BackgroundNormal"},
    {QPalette::HighlightedText, "Colors:Selection", "ForegroundNormal"},
    {QPalette::ToolTipBase, "Colors:Tooltip", "BackgroundNormal"},
    {QPalette::ToolTipText, "Colors:Tooltip", "ForegroundNormal"},
};

// The file's entries as "Group/Key". Read afresh each time: the file is
// small, and a cache could miss a rewrite within the same second.
QHash<QString, QString> Entries(const QString& path) {
  QHash<QString, QString> entries;
  QFile file(path);
  // An unreadable file yields an empty table, which leaves the palette unchanged.
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return entries;
  QString group;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      // Only the outer brackets go: "[A][B]" becomes "A][B", so a nested group's keys stay apart
      // from those of "[A]".
      group = line.mid(1, line.size() - 2);
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Skips lines with no "=" (-1) and those with nothing before it (0).
    if (equals <= 0 || line.startsWith(QLatin1Char('#'))) continue;
    // The first "=" divides key from value, and a repeated key takes its last value.
    entries.insert(group + QLatin1Char('/') + line.left(equals).trimmed(),
                   line.mid(equals + 1).trimmed());
  }
  return entries;
}

}  // namespace

QPalette KdePalette(const QPalette& base, const QString& kdeglobals) {
  QPalette palette = base;
  if (kdeglobals.isEmpty()) return palette;
  const QHash<QString, QString> entries = Entries(kdeglobals);
  for (const TRoleSource& source : kRoles) {
    const auto colour = ColourOf(
        entries.value(QLatin1String(source.Group) + QLatin1Char('/') + QLatin1String(source.Key)));
    if (!colour) continue;
    palette.setColor(QPalette::Active, source.Role, *colour);
    palette.setColor(QPalette::Inactive, source.Role, *colour);
    // Disabled text is drawn as Plasma draws inactive text; grounds stay.
    const bool text = source.Role == QPalette::WindowText || source.Role == QPalette::Text ||
                      source.Role == QPalette::ButtonText;
    // The three text roles wait for ForegroundInactive below; without it their disabled colour
    // stays the base's.
    if (!text) palette.setColor(QPalette::Disabled, source.Role, *colour);
  }
  if (const auto inactive =
          ColourOf(entries.value(QStringLiteral("Colors:Window/ForegroundInactive")))) {
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(QPalette::Disabled, role, *inactive);
  }
  return palette;
}

// Empty when no such file exists, which KdePalette takes as nothing to change.
QString KdeGlobalsPath() {
  return QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                QStringLiteral("kdeglobals"));
}

}  // namespace qt
