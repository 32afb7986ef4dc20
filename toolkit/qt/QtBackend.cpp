#include "toolkit/qt/QtBackend.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/LinkedResources.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtIconEngine.h"
#include "toolkit/qt/QtLineEdit.h"
#include "toolkit/qt/QtScrollBar.h"
#include "toolkit/qt/QtSwatch.h"
#include "toolkit/qt/QtText.h"
#include "toolkit/qt/QtWindow.h"

namespace qt {
namespace {

TQtWindow& WindowOf(TFormPeer& parent) {
  return dynamic_cast<TQtWindow&>(parent);
}

// The largest window icon offered, in logical pixels. Window managers draw a
// window's icon (title bar, task bar, switcher) within it, and xcb decodes and
// sends every size an icon offers as each window is made; the larger drawings
// serve the offered sizes on a scaled screen (64 at scale 2 is the 128 one).
constexpr int kOfferedIconSize = 64;

}  // namespace

std::unique_ptr<TFormPeer> TQtBackend::CreatePeer(TForm& form) {
  return std::make_unique<TQtWindow>(form);
}

std::unique_ptr<TEditPeer> TQtBackend::CreatePeer(TEdit& edit, TFormPeer& parent) {
  return std::make_unique<TQtLineEdit>(edit, WindowOf(parent));
}

std::unique_ptr<TScrollBarPeer> TQtBackend::CreatePeer(TScrollBar& bar, TFormPeer& parent) {
  return std::make_unique<TQtScrollBar>(bar, WindowOf(parent));
}

std::unique_ptr<TLabelPeer> TQtBackend::CreatePeer(TLabel& label, TFormPeer& parent) {
  return std::make_unique<TQtSwatch>(label, WindowOf(parent));
}

int TQtBackend::ScreenPixelsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : 96;
}

int TQtBackend::TextHeight(const TFont& font, std::string_view /*text*/) {
  // The cell height, as the platform measures a line of text.
  return QFontMetrics(ToQFont(font)).height();
}

std::uint32_t TQtBackend::SystemColor(TSystemColor color) {
  const QPalette colours = QApplication::palette();
  switch (color) {
    case TSystemColor::Window:
      return ToRGB(colours.color(QPalette::Base));
    case TSystemColor::WindowText:
      return ToRGB(colours.color(QPalette::Text));
    case TSystemColor::BtnFace:
      // The ground of dialogs and forms: Qt's window colour. Most palettes
      // give buttons the same; where one differs, a form looks like the
      // desktop's other windows, not like a button.
      return ToRGB(colours.color(QPalette::Window));
    case TSystemColor::BtnText:
      return ToRGB(colours.color(QPalette::ButtonText));
  }
  return 0;
}

std::optional<std::string> TQtBackend::FindResource(std::string_view name) {
  if (auto data = FindLinkedResource(name)) return std::string(*data);
  return std::nullopt;
}

std::string TQtBackend::ExecutableName() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return path.string();
  return ToUtf8(QCoreApplication::applicationFilePath());
}

std::vector<std::string> TQtBackend::UiLanguages() {
  std::vector<std::string> languages;
  for (const QString& language : QLocale().uiLanguages())
    languages.push_back(language.toStdString());
  return languages;
}

void TQtBackend::ShowErrorBox(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);  // a message is never markup
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void TQtBackend::RunMessageLoop() {
  if (Application != nullptr) QCoreApplication::setApplicationName(ToQString(Application->Title()));
  QApplication::exec();
}

void TQtBackend::QuitMessageLoop() {
  QCoreApplication::exit(0);
}

QIcon TQtBackend::LoadIcon(const std::string& resourceName) {
  // One icon per resource for the process: the application's and the
  // window's are the same, and each size is decoded once.
  if (const auto known = icons_.find(resourceName); known != icons_.end()) return known->second;
  // The resource itself, and the same picture drawn at other sizes under
  // "<name>@<pixels>"; none is decoded until Qt asks for its size.
  const std::string sized = resourceName + "@";
  std::vector<TQtIconEngine::TPicture> pictures;
  for (const TLinkedResource& resource : LinkedResources()) {
    if (resource.Name != resourceName && !resource.Name.starts_with(sized)) continue;
    pictures.push_back({TQtIconEngine::SizeOf(resource.Data), resource.Data});
  }
  QIcon icon;
  if (!pictures.empty()) icon = QIcon(new TQtIconEngine(std::move(pictures), kOfferedIconSize));
  icons_.emplace(resourceName, icon);
  return icon;
}

TQtBackend& QtBackend() {
  static TQtBackend backend;
  return backend;
}

}  // namespace qt

TBackend& Backend() {
  return qt::QtBackend();
}
