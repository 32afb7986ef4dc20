#include "toolkit/qt/QtLanguage.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace qt {

void UseUserLanguage() {
  // Set before any translator: a direction set by the program is kept when
  // a catalogue arrives, which would otherwise choose it.
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  const QLocale locale;
  const QStringList languages = locale.uiLanguages();
  // Qt's words are English already: no catalogue is looked for.
  if (languages.isEmpty()) return;
  const QString& first = languages.first();
  if (first == QLatin1String("C") || first == QLatin1String("en") ||
      first.startsWith(QLatin1String("en-"))) {
    return;
  }
  // Owned by the application object, and gone with it.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace qt
