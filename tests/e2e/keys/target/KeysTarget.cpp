// The program that keystrokes are typed into in the end-to-end tests: one window with a
// text field, titled by the first argument. Every change of the text is written to the
// file named by the second argument, so the test sees exactly what arrived.
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QVBoxLayout>
#include <QWidget>

namespace {

void saveText(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 3) {
        return 2;
    }
    const QString outputPath = arguments[2];
    QWidget window;
    window.setWindowTitle(arguments[1]);
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QPlainTextEdit(&window);
    layout->addWidget(field);
    QObject::connect(field, &QPlainTextEdit::textChanged,
                     [field, outputPath] { saveText(outputPath, field->toPlainText()); });
    saveText(outputPath, QString());
    window.resize(500, 300);
    window.show();
    field->setFocus();
    return QApplication::exec();
}
