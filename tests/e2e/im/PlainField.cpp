// A window with one plain QLineEdit, which takes input-method text as any
// Qt field does. The input-method test types into it beside the mixer to
// show that the engine composes in that session.
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Plain field");
  auto* layout = new QVBoxLayout(&window);
  auto* field = new QLineEdit(&window);
  field->setAccessibleName("Plain field");
  layout->addWidget(field);
  window.resize(240, 60);
  window.move(600, 400);  // clear of the mixer's place
  window.show();
  return application.exec();
}
