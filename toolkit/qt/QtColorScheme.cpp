#include "toolkit/qt/QtColorScheme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QVariant>

#include "toolkit/qt/QtKdeColors.h"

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

TQtColorScheme::TQtColorScheme() : qtPalette_(QGuiApplication::palette()) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // QtDBus finds a slot by its normalised signature only.
  const QByteArray slot = QMetaObject::normalizedSignature(SLOT(SettingChanged(QDBusMessage)));
  bus.connect(kService, kPath, kInterface, "SettingChanged", this, slot.constData());
  // Qt's KDE theme, which reads kdeglobals, is used where Plasma says which
  // version it is; Plasma tells a new colour scheme by either signal.
  if (!qEnvironmentVariableIsEmpty("KDE_SESSION_VERSION")) {
    const QByteArray plasma = QMetaObject::normalizedSignature(SLOT(PlasmaChanged(QDBusMessage)));
    bus.connect(QString(), "/KGlobalSettings", "org.kde.KGlobalSettings", "notifyChange", this,
                plasma.constData());
    bus.connect(QString(), "/kdeglobals", "org.kde.kconfig.notify", "ConfigChanged", this,
                plasma.constData());
  }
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
    preferDark_ = PreferenceOf(reply.argumentAt(0)) == TPreference::Dark;
    Apply();
  });
}

void TQtColorScheme::SettingChanged(const QDBusMessage& message) {
  const QList<QVariant> arguments = message.arguments();
  if (arguments.size() != 3 || arguments[0].toString() != QLatin1String(kGroup) ||
      arguments[1].toString() != QLatin1String(kKey))
    return;
  preferDark_ = PreferenceOf(arguments[2]) == TPreference::Dark;
  Apply();
}

void TQtColorScheme::PlasmaChanged(const QDBusMessage& message) {
  // notifyChange(type, argument): type 0 is a new palette; ConfigChanged
  // names the groups of kdeglobals that changed, the colours among them.
  const QList<QVariant> arguments = message.arguments();
  if (message.member() == QLatin1String("notifyChange") &&
      (arguments.isEmpty() || arguments[0].toInt() != 0))
    return;
  desktopNow_ = KdePalette(desktopNow_ ? *desktopNow_ : qtPalette_, KdeGlobalsPath());
  Apply();
}

void TQtColorScheme::Apply() {
  // The desktop's palette: Qt's own while nothing changed it and none of
  // ours stands in its place.
  const QPalette desktop =
      desktopNow_ ? *desktopNow_ : (applied_ ? qtPalette_ : QGuiApplication::palette());
  const bool dark = preferDark_ && !IsDark(desktop);
  if (!dark && !desktopNow_) {
    // An empty palette resolves every role against Qt's own again.
    if (applied_) QApplication::setPalette(QPalette());
    applied_ = false;
    return;
  }
  const QPalette wanted = dark ? DarkPalette() : desktop;
  if (applied_ && QGuiApplication::palette() == wanted) return;
  QApplication::setPalette(wanted);
  applied_ = true;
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
