#pragma once

#include <QObject>
#include <QPalette>
#include <QString>
#include <optional>

class QDBusMessage;

namespace qt {

// Follows the light or dark style the desktop prefers, as the XDG desktop
// portal tells it (org.freedesktop.appearance color-scheme), at start and
// whenever it changes: on "prefer dark" the application takes a dark
// palette (the desktop's own where it is dark already, a dark Fusion
// palette otherwise); on "prefer light" or "no preference", the desktop's.
// The question is asked without waiting for the answer, so the start is not
// held up; where no portal answers, the desktop's palette stays. The portal
// is started for the question only on a desktop that names itself
// (XDG_CURRENT_DESKTOP), since it chooses its backends by that name.
// On Plasma (where Qt takes the colours from kdeglobals), a colour scheme
// changed while the window is open is taken too, when Plasma says so.
// Needs the Qt application object.
class TQtColorScheme final : public QObject {
  Q_OBJECT

 public:
  TQtColorScheme();

  // What the portal's color-scheme values mean.
  enum class TPreference { None = 0, Dark = 1, Light = 2 };
  // The dark palette used where the desktop's is light.
  static QPalette DarkPalette();
  // Whether a palette draws light text on a dark ground.
  static bool IsDark(const QPalette& palette);

 private Q_SLOTS:
  void SettingChanged(const QDBusMessage& message);
  void PlasmaChanged(const QDBusMessage& message);

 private:
  void Apply();

  bool preferDark_ = false;
  QPalette qtPalette_;                  // the desktop's, as Qt read it at start
  std::optional<QPalette> desktopNow_;  // the desktop's, read since it changed
  bool applied_ = false;                // a palette of ours is the application's
};

}  // namespace qt
