// Program entry: starts the platform and runs the workbench.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication qt(argc, argv);
  QLabel placeholder("Varelium");
  placeholder.show();
  return qt.exec();
}
