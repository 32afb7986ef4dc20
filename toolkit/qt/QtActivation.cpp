/*
 * Copies a launcher's startup id into the variable for the activation token, unless that one is
 * already set.
 */
#include "toolkit/qt/QtActivation.h"

#include <QByteArray>
#include <QtGlobal>

namespace qt {

// The environment comes in as a function, so the choice can be made without touching the real one.
// An empty variable counts as unset.
std::optional<std::string> MissingActivationToken(const TEnvironment& environment) {
  if (!environment("XDG_ACTIVATION_TOKEN").empty()) return std::nullopt;
  const std::string startupId = environment("DESKTOP_STARTUP_ID");
  if (startupId.empty()) return std::nullopt;
  return startupId;
}

void PassOnStartupId() {
  const auto token =
      MissingActivationToken([](const char* name) { return qgetenv(name).toStdString(); });
  if (token) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(*token));
}

}  // namespace qt
