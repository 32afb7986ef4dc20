#include "toolkit/qt/QtColorScheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariant>

namespace qt {
namespace {

const char* const kService = "org.freedesktop.portal.Desktop";
const char* const kPath = "/org/freedesktop/portal/desktop";
const char* const kInterface = "org.freedesktop.portal.Settings";
const char* const kGroup = "org.freedesktop.appearance";
const char* const kKey = "color-scheme";

// A portal that must first be started by the bus can take seconds; the
// answer is taken whenever it comes, and none after this is waited for.
constexpr int kReadTimeoutMs = 10000;

// Read() wraps the value in one variant more than the signal does (an old
// mistake of the interface, kept for compatibility): unwrap them all.
QVariant Unwrapped(QVariant value) {
  while (value.userType() == qMetaTypeId<QDBusVariant>())
    value = qvariant_cast<QDBusVariant>(value).variant();
  return value;
}

TQtColorScheme::TPreference PreferenceOf(const QVariant& value) {
  bool number = false;
  const uint scheme = Unwrapped(value).toUInt(&number);
  if (number && scheme == 1) return TQtColorScheme::TPreference::Dark;
  if (number && scheme == 2) return TQtColorScheme::TPreference::Light;
  return TQtColorScheme::TPreference::None;
}

}  // namespace

TQtColorScheme::TQtColorScheme() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // QtDBus finds the slot by its normalised signature only.
  const QByteArray slot = QMetaObject::normalizedSignature(SLOT(SettingChanged(QDBusMessage)));
  bus.connect(kService, kPath, kInterface, "SettingChanged", this, slot.constData());
  QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, "Read");
  read << QString::fromLatin1(kGroup) << QString::fromLatin1(kKey);
  // The portal picks its backends by the desktop's name: where none is
  // named it has none to ask, and only one already running is asked.
  read.setAutoStartService(!qEnvironmentVariableIsEmpty("XDG_CURRENT_DESKTOP"));
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read, kReadTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QDBusVariant> reply = *call;
    call->deleteLater();
    // No portal, or one without this setting: the desktop's palette stays.
    if (reply.isError()) return;
    Prefer(PreferenceOf(reply.argumentAt(0)));
  });
}

void TQtColorScheme::SettingChanged(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() != 3 || arguments[0].toString() != QLatin1String(kGroup) ||
      arguments[1].toString() != QLatin1String(kKey))
    return;
  Prefer(PreferenceOf(arguments[2]));
}

void TQtColorScheme::Prefer(TPreference preference) {
  const bool dark = preference == TPreference::Dark;
  if (dark == ownPalette_) return;
  if (!dark) {
    // An empty palette resolves every role against the desktop's again.
    QApplication::setPalette(QPalette());
    ownPalette_ = false;
    return;
  }
  // The desktop's own palette, while the application has none of its own.
  if (IsDark(QGuiApplication::palette())) return;
  QApplication::setPalette(DarkPalette());
  ownPalette_ = true;
}

QPalette TQtColorScheme::DarkPalette() {
  const QColor window(0x35, 0x35, 0x35);
  const QColor base(0x2a, 0x2a, 0x2a);
  const QColor text(0xf0, 0xf0, 0xf0);
  const QColor dimmed(0x80, 0x80, 0x80);
  const QColor highlight(0x2a, 0x82, 0xda);
  // The shades of bevels and frames follow from the button and window colours.
  QPalette palette(window, window);
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::BrightText, Qt::white);
  palette.setColor(QPalette::ToolTipBase, window);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::PlaceholderText, dimmed);
  palette.setColor(QPalette::Highlight, highlight);
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, highlight.lighter(130));
  palette.setColor(QPalette::LinkVisited, highlight.lighter(110));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText})
    palette.setColor(QPalette::Disabled, role, dimmed);
  palette.setColor(QPalette::Disabled, QPalette::Base, window);
  palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x50, 0x50, 0x50));
  return palette;
}

bool TQtColorScheme::IsDark(const QPalette& palette) {
  return palette.color(QPalette::Window).lightness() <
         palette.color(QPalette::WindowText).lightness();
}

}  // namespace qt
