// A bare Qt 6 window with the mixer's twelve widgets and none of its logic
// or toolkit, as a yardstick for the program's start-up.
#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create("Windows"));
  QFont::insertSubstitution(QString::fromUtf8("ＭＳ Ｐゴシック"), "IPAPGothic");
  QFont font(QString::fromUtf8("ＭＳ Ｐゴシック"));
  font.setPixelSize(12);

  QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint);
  window.setWindowTitle("Bare");
  window.setFont(font);
  window.setFixedSize(316, 117);
  window.move(233, 118);
  for (int row = 0; row < 3; ++row) {
    const int top = 11 + row * 25;
    auto* bar = new QScrollBar(Qt::Horizontal, &window);
    bar->setGeometry(38, top, 217, 16);
    bar->setRange(0, 255);
    bar->setPageStep(16);
    bar->setFocusPolicy(Qt::StrongFocus);
    auto* marker = new QWidget(&window);
    marker->setGeometry(5, top, 22, 16);
    marker->setAutoFillBackground(true);
    auto* field = new QLineEdit("0", &window);
    field->setGeometry(265, top - 3, 39, 21);
    field->setMaxLength(3);
  }
  auto* swatch = new QWidget(&window);
  swatch->setGeometry(5, 87, 109, 21);
  swatch->setAutoFillBackground(true);
  auto* hex = new QLineEdit("000000", &window);
  hex->setGeometry(125, 87, 59, 21);
  hex->setReadOnly(true);
  auto* value = new QLineEdit("0", &window);
  value->setGeometry(195, 87, 60, 21);
  value->setReadOnly(true);
  window.show();
  return QApplication::exec();
}
