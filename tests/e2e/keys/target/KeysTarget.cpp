// The program that keystrokes are typed into in the end-to-end tests: one window with a
// text field, titled by the first argument. Every change of the text is written to the
// file named by the second argument, so the test sees exactly what arrived.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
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

// A text field drops the control characters that keys produce (Ctrl+] is the group
// separator, as in a terminal); this one keeps those a key event carries as its text, so the
// test sees them arrive. Line breaks, tabs, Backspace and Escape stay the field's own.
class ControlCharacterKeeper : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() != 1 || !isKeptControl(text.at(0).unicode())) {
            return false;
        }
        static_cast<QPlainTextEdit*>(watched)->insertPlainText(text);
        return true;
    }

  private:
    static bool isKeptControl(char16_t character) {
        return character < 0x20 && character != '\r' && character != '\n' && character != '\t' &&
               character != '\b' && character != 0x1B;
    }
};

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
    field->installEventFilter(new ControlCharacterKeeper(field));
    layout->addWidget(field);
    QObject::connect(field, &QPlainTextEdit::textChanged,
                     [field, outputPath] { saveText(outputPath, field->toPlainText()); });
    saveText(outputPath, QString());
    window.resize(500, 300);
    window.show();
    field->setFocus();
    return QApplication::exec();
}
