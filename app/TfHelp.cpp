/*
 * The quick-start guide: a fixed-size dialog with four tab pages built by helper functions from
 * text boxes, labels and resource pictures. "Previous" and "Next" step pages_ and then select the
 * tab it names, while clicking a tab tells pages_ the new index, so both ways of moving agree.
 * Each way of closing passes through done(), which writes the "Show tips on start" box into the
 * caller's flag and saves it in the store, reporting a failed save through the replaceable
 * showMessage. Every time it is shown the dialog is centred on its screen's available area.
 */
#include "app/TfHelp.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/logic/SettingsRules.h"

namespace vorlinde {
namespace {

// Must match the number of tabs buildLayout() adds, which is four.
constexpr int kPageCount = 4;

QString joinLines(std::initializer_list<const char*> lines) {
    QStringList joined;
    for (const char* line : lines) {
        joined.append(QString::fromUtf8(line));
    }
    // Joined with line breaks between the lines, with none after the last.
    return joined.join('\n');
}

// A read-only, borderless white text box that shows its lines as they are.
QPlainTextEdit* textBox(std::initializer_list<const char*> lines) {
    auto* box = new QPlainTextEdit(joinLines(lines));
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    // Without wrapping, each string given is exactly one line on screen, and an empty string is a
    // blank line.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setStyleSheet(QStringLiteral("background: white"));
    const int lineCount = static_cast<int>(lines.size());
    // Scroll bars are off, so the height must fit every line: with a line spacing of 16 pixels,
    // three lines give 16 × 3 + 12 = 60 pixels.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lineCount + 12);
    return box;
}

QLabel* label(const QString& text, const QString& colour) {
    auto* shown = new QLabel(text);
    // The colour is a style-sheet colour name, such as "red" or "navy" below.
    shown->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(colour));
    return shown;
}

QLabel* picture(const QString& resource) {
    auto* shown = new QLabel;
    // A resource path that cannot be loaded gives a null pixmap, and the label shows nothing.
    shown->setPixmap(QPixmap(resource));
    shown->setAlignment(Qt::AlignCenter);
    return shown;
}

QHBoxLayout* sideBySide(std::initializer_list<QWidget*> widgets) {
    // The row has no parent; it is owned by whichever layout it is added to.
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) {
        row->addWidget(widget);
    }
    return row;
}

// A page: the icon with the bold heading, then a framed white area holding the rows.
QWidget* page(const QString& heading, std::initializer_list<QLayout*> rows) {
    auto* shown = new QWidget;
    auto* icon = new QLabel;
    // Scaled to fit 32 × 32 while keeping the icon's proportions.
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/vorlinde.png"))
                        .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* title = new QLabel(heading);
    QFont bold = title->font();
    bold.setBold(true);
    // The heading is two points larger than the label's default font.
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    // Style sheets apply to child widgets too, so the rows are painted on a white background.
    frame->setStyleSheet(QStringLiteral("QFrame { background: white }"));
    auto* content = new QVBoxLayout(frame);
    for (QLayout* row : rows) {
        content->addLayout(row);
    }
    // The stretch keeps the rows at the top of the frame when the page is taller than they are.
    content->addStretch();

    auto* layout = new QVBoxLayout(shown);
    layout->addLayout(sideBySide({icon, title}));
    // Item 0 is the heading row just added; an expanding spacer after it keeps the icon and
    // heading at the left.
    layout->itemAt(0)->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
    // Stretch factor 1 gives the frame all height left over under the heading.
    layout->addWidget(frame, 1);
    return shown;
}

QWidget* firstStartPage() {
    auto* text1 = textBox({
        "After the sucessfull installation of Vorlinde, the barcode icon will appear on the "
        "Windows tray ",
        "bar. You may right-click the button to open the tray pop-up menu. By double-clicking "
        "the icon you may ",
        "open the main screen.",
    });
    auto* tip = label(QStringLiteral("Tip: The default hotkey is CTRL+W"), QStringLiteral("red"));
    auto* text2 = textBox({"There are three main functions in pop-up menu :"});
    auto* text3 = textBox({
        "Restore main screen - opens the main menu",
        "Settings - opens the setup window",
        "Quick start - opens this window",
    });
    auto* texts = new QVBoxLayout;
    texts->addWidget(text2);
    texts->addWidget(text3);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(picture(QStringLiteral(":/guide/tray.png")));
    pictures->addWidget(picture(QStringLiteral(":/guide/traymenu.png")));
    auto* lower = new QHBoxLayout;
    lower->addLayout(texts, 1);
    lower->addLayout(pictures);
    // Single widgets are wrapped in rows because page() takes only layouts.
    return page(QStringLiteral("How to use the application"),
                {sideBySide({text1}), sideBySide({tip}), lower});
}

QWidget* setupPage() {
    auto* text1 = textBox({
        "There are several different parameters, that has to be set.",
        "",
        "Screenshot hotkey - is a system-wide shortcut that can be used to take the screenshot. "
        "If you want to ",
        "change the default hotkey, just click on the edit box and press the desired combination",
        "",
    });
    auto* text2 = textBox({
        "Barcode reader :",
        "",
        "Keystroke simulator delay - the delay that will Vorlinde ",
        "wait before sending keystrokes to desired applicaion ",
        "(see Tip5).",
        "",
        "Symbologies - you may omit non-standard barcodes to ",
        "speed-up the performance",
    });
    return page(
        QStringLiteral("Setup parameters"),
        {sideBySide({text1}), sideBySide({text2, picture(QStringLiteral(":/guide/setup.png"))})});
}

QWidget* mainScreenPage() {
    const QString darkBlue = QStringLiteral("navy");
    auto* text1 = textBox({
        "By pressing [a] button, you will save the current screenshot desired image format,while "
        "by pressing the [b] ",
        "button, you may print the image.",
        "The [c] and [d] buttons are used to zoom the screenshot. [e] button can be used to select "
        "annotations.",
        "By pressing [f] button, you will enable the \"select mode\", that can used for barcode "
        "reader and cropping. ",
        "[g] button crops the image to current selection. [h] button starts the barcode reader on "
        "current selection. ",
        "[i] button opens brightness/contrast property window.",
    });
    auto* text2 = textBox({
        "With [a] and [b] buttons you may rotate the image, [c] and [d] are used to zoom image and "
        "[e] buttons to ",
        "create annotations. You may create as many annotations as you want, however the cropping "
        "is disabled ",
        "then.",
    });
    return page(
        QStringLiteral("Main screen explanation"),
        {sideBySide({label(QStringLiteral("Barcode reader main features"), darkBlue)}),
         sideBySide({picture(QStringLiteral(":/guide/panel-left.png"))}), sideBySide({text1}),
         sideBySide({label(QStringLiteral("Annotations"), darkBlue)}),
         sideBySide({picture(QStringLiteral(":/guide/panel-right.png"))}), sideBySide({text2})});
}

QWidget* readerPage() {
    auto* text1 = textBox({
        "1. Use the select tool to select the whole(!) barcode. ",
        "Please keep in mind, that the barcode should be large ",
        "enought before reading (zoom in the barcode in the ",
        "original windows application before taking screenshot.",
    });
    auto* text2 = textBox({
        "2. Click the barcode reader icon. A new window will ",
        "pop-up with barcode information. You may want to ",
        "copy the barcode to clipboard, or to simulate ",
        "keyboard keystrokes (as common hardware barcode ",
        "readers do), and send the strokes to desired ",
        "application.",
    });
    return page(QStringLiteral("How to operate virtual barcode reader"),
                {sideBySide({text1, picture(QStringLiteral(":/guide/select.png"))}),
                 sideBySide({text2, picture(QStringLiteral(":/guide/read.png"))})});
}

}  // namespace

TfHelp::TfHelp(SettingsStore& store, bool& startupHelp, QWidget* parent)
    : QDialog(parent), store_(store), startupHelp_(startupHelp), pages_(kPageCount) {
    // A warning box by default; it can be replaced before the dialog closes, for example so that
    // no box opens.
    showMessage = [](QWidget* owner, const QString& text) {
        QMessageBox::warning(owner, QStringLiteral("Tormvel Vorlinde"), text);
    };
    buildLayout();
    // Runs after buildLayout(), because CheckBox1 only exists once buildPanel() has made it.
    FormCreate();
}

TfHelp::~TfHelp() = default;

void TfHelp::FormCreate() {
    // The box starts from the caller's flag, so it shows the setting in effect.
    CheckBox1->setChecked(startupHelp_);
}

void TfHelp::buildLayout() {
    setWindowTitle(QStringLiteral("Quick start"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(firstStartPage(), QStringLiteral("Tip1 - First start"));
    PageControl1->addTab(setupPage(), QStringLiteral("Tip3 - Setup"));
    PageControl1->addTab(mainScreenPage(), QStringLiteral("Tip4 - Main screen functions"));
    PageControl1->addTab(readerPage(), QStringLiteral("Tip5 - Barcode reader"));
    // Clicking a tab tells pages_, so that "Next" and "Previous" go on from the tab shown.
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this](int index) { pages_.show(index); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addWidget(buildPanel());
    // The dialog takes the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TfHelp::buildPanel() {
    auto* panel = new QWidget(this);
    CheckBox1 = new QCheckBox(QStringLiteral("Show tips on start"), panel);
    Button4 = new QPushButton(QStringLiteral("< Previous"), panel);
    Button3 = new QPushButton(QStringLiteral("Next >"), panel);
    Button2 = new QPushButton(QStringLiteral("Close"), panel);
    // As the default button, "Close" answers Enter.
    Button2->setDefault(true);
    connect(Button4, &QPushButton::clicked, this, &TfHelp::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &TfHelp::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TfHelp::Button2Click);

    auto* row = new QHBoxLayout(panel);
    row->addWidget(CheckBox1);
    row->addStretch();
    row->addWidget(Button4);
    row->addWidget(Button3);
    row->addWidget(Button2);
    return panel;
}

void TfHelp::Button3Click() {
    pages_.next();
    // The tab is set from pages_ rather than by counting here; a change of tab then reports the
    // same index back through currentChanged.
    PageControl1->setCurrentIndex(pages_.current());
}

void TfHelp::Button4Click() {
    pages_.previous();
    PageControl1->setCurrentIndex(pages_.current());
}

// accept() leads to done(), where the flag is saved.
void TfHelp::Button2Click() {
    accept();
}

void TfHelp::done(int result) {
    // Every way of closing ends here: "Close", the close box and Esc.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void TfHelp::FormClose() {
    // The caller's flag takes the box's state even when saving fails, so the running program keeps
    // what the user chose.
    startupHelp_ = CheckBox1->isChecked();
    if (!SettingsRules::saveStartupHelp(store_, startupHelp_)) {
        // The message mentions the registry whichever store is used; it is only the text shown.
        showMessage(this, QStringLiteral("Error writing the requested information to registry!"));
    }
}

void TfHelp::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A dialog without a screen stays where it is placed.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // The frame geometry includes the title bar, so the whole window is centred in the area
        // not taken by panels.
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace vorlinde
