#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication a(argc, argv);
  QWidget w;
  w.setWindowTitle("KestrunPOS");
  w.show();
  return a.exec();
}
