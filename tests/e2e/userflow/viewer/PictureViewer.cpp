// The program that shows the barcodes on the screen in the user-flow tests, as a picture
// viewer or a web page would: one window titled by the first argument, showing the picture
// file named by the second at its own size, pixel for pixel, at the screen position given
// by the third and fourth.
#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 5) {
        return 2;
    }
    const QPixmap picture(arguments[2]);
    if (picture.isNull()) {
        return 3;
    }
    QLabel window;
    window.setWindowTitle(arguments[1]);
    window.setPixmap(picture);
    window.setContentsMargins(0, 0, 0, 0);
    window.setFixedSize(picture.size());
    window.move(arguments[3].toInt(), arguments[4].toInt());
    window.show();
    return QApplication::exec();
}
