/*
 * Builds the quick-start window from four fixed tip pages, made by the helpers in the anonymous
 * namespace and placed in a tab widget above a row with a check box and navigation buttons. pages_
 * tracks the current page index. Previous and Next move that index and the tab widget follows;
 * clicking a tab updates it the other way. The start-up check box is loaded from the settings at
 * construction and written back only the first time done runs, and a failed write is reported
 * through showMessage. The window is centred on the screen each time it is shown.
 */
#include "app/GuideDialog.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <initializer_list>

#include "app/SettingsModel.h"
#include "app/WindowPlacement.h"

namespace vorlinde {
namespace {

// This must match the number of tabs added in buildLayout, since pages_ is constructed with it.
constexpr int PAGE_COUNT = 4;

// Joins the lines with newlines and adds no trailing newline: {"a", "b"} gives "a\nb".
QString joinLines(std::initializer_list<const char*> lines) {
    QStringList joined;
    for (const char* line : lines) {
        joined.append(QString::fromUtf8(line));
    }
    return joined.join('\n');
}

// A read-only, borderless white text box that shows its lines as they are.
QPlainTextEdit* textBox(std::initializer_list<const char*> lines) {
    auto* box = new QPlainTextEdit(joinLines(lines));
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setStyleSheet(QStringLiteral("background: white"));
    // Read aloud before the text: its first line says what it is about.
    box->setAccessibleName(QString::fromUtf8(*lines.begin()));
    const int lineCount = static_cast<int>(lines.size());
    // The height fits every line: line spacing times the line count plus 12 pixels. For example, 5
    // lines at 16 px spacing give 92 px. With scroll bars off, any extra line could not be
    // reached.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * lineCount + 12);
    // Lines do not wrap and there is no scroll bar: a box narrower than its longest line
    // would cut the text off.
    int widest = 0;
    for (const char* line : lines) {
        widest = std::max(widest, box->fontMetrics().horizontalAdvance(QString::fromUtf8(line)));
    }
    // This is the space beside the text: the document margin on both sides (rounded up), the frame
    // on both sides, the cursor width and 2 spare pixels.
    const int margins = 2 * static_cast<int>(std::ceil(box->document()->documentMargin())) +
                        2 * box->frameWidth() + box->cursorWidth() + 2;
    box->setMinimumWidth(widest + margins);
    return box;
}

// A bold label in the given stylesheet colour, such as "red" or "navy".
QLabel* label(const QString& text, const QString& colour) {
    auto* shown = new QLabel(text);
    shown->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(colour));
    return shown;
}

// Shows the resource image centred in its label; a missing resource gives an empty pixmap.
QLabel* picture(const QString& resource) {
    auto* shown = new QLabel;
    shown->setPixmap(QPixmap(resource));
    shown->setAlignment(Qt::AlignCenter);
    return shown;
}

// Lays the widgets out in one row; the row passes to whichever layout it is added to.
QHBoxLayout* sideBySide(std::initializer_list<QWidget*> widgets) {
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
    // Scales the icon down to 32 by 32, keeping its aspect ratio.
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/vorlinde.png"))
                        .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* title = new QLabel(heading);
    QFont bold = title->font();
    bold.setBold(true);
    // The heading is two points larger than the default font.
    bold.setPointSize(bold.pointSize() + 2);
    title->setFont(bold);

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setAutoFillBackground(true);
    frame->setStyleSheet(QStringLiteral("QFrame { background: white }"));
    auto* content = new QVBoxLayout(frame);
    for (QLayout* row : rows) {
        content->addLayout(row);
    }
    // The stretch pushes the rows to the top of the frame.
    content->addStretch();

    auto* layout = new QVBoxLayout(shown);
    layout->addLayout(sideBySide({icon, title}));
    // itemAt(0) is the icon-and-title row just added; the expanding spacer pushes both to the left
    // edge.
    layout->itemAt(0)->layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding));
    // Stretch factor 1 gives the frame all the spare height.
    layout->addWidget(frame, 1);
    return shown;
}

// Tray page: the first text across the page, the tip in red, then the menu texts beside the two
// tray screenshots.
QWidget* firstStartPage() {
    auto* text1 = textBox({
        "Once Vorlinde runs, its barcode icon appears in the tray of your desktop.",
        "Click the icon to open the main screen; right-click it to open its menu.",
    });
    auto* tip =
        label(QStringLiteral("Tip: The default hotkey is Ctrl+Alt+B"), QStringLiteral("red"));
    auto* text2 = textBox({"The menu has four entries:"});
    auto* text3 = textBox({
        "Restore main screen - opens the main screen",
        "Settings - opens the setup window",
        "Quick start - opens this window",
        "Quit - ends Vorlinde",
    });
    auto* texts = new QVBoxLayout;
    texts->addWidget(text2);
    texts->addWidget(text3);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(picture(QStringLiteral(":/guide/tray.png")));
    pictures->addWidget(picture(QStringLiteral(":/guide/traymenu.png")));
    auto* lower = new QHBoxLayout;
    // The text column takes all the spare width, while the pictures keep their own size.
    lower->addLayout(texts, 1);
    lower->addLayout(pictures);
    return page(QStringLiteral("How to use the application"),
                {sideBySide({text1}), sideBySide({tip}), lower});
}

// Setup page: the hotkey text across the page, then the reader settings beside a screenshot of the
// setup window.
QWidget* setupPage() {
    auto* text1 = textBox({
        "Basic configuration:",
        "",
        "Screenshot hotkey - the key combination that captures the screen, in every program.",
        "To change it, click the field and press the new combination: one with Ctrl, Alt",
        "or Super, or a function key or Print alone. \"Clear\" leaves Vorlinde without one.",
    });
    auto* text2 = textBox({
        "Barcode reader:",
        "",
        "Keystroke simulator delay - how long Vorlinde waits",
        "before it types into the chosen application (see Tip4).",
        "",
        "Symbologies - untick the kinds of barcode you never",
        "read to make reading faster.",
        "",
        "After each barcode typed - nothing, Enter (to",
        "submit a form field) or Tab (to go to the next field).",
    });
    return page(
        QStringLiteral("Setup parameters"),
        {sideBySide({text1}), sideBySide({text2, picture(QStringLiteral(":/guide/setup.png"))})});
}

// Main screen page: navy headings, each followed by a panel screenshot and the text that explains
// its buttons.
QWidget* mainScreenPage() {
    const QString darkBlue = QStringLiteral("navy");
    auto* text1 = textBox({
        "The [a] button saves the capture in the image format you choose; [b] prints it.",
        "The [c] and [d] buttons zoom the capture. The [e] button selects annotations.",
        "The [f] button turns on the select mode, in which you select the part to read or crop.",
        "The [g] button crops the image to the selection; [h] reads the barcodes in it.",
        "The [i] button opens the brightness, contrast and saturation settings.",
    });
    auto* text2 = textBox({
        "The [a] and [b] buttons rotate the image, [c] and [d] zoom it, and the [e] buttons",
        "create annotations. You may create as many annotations as you want; cropping is",
        "turned off while there are any.",
    });
    return page(
        QStringLiteral("Main screen explanation"),
        {sideBySide({label(QStringLiteral("Barcode reader main features"), darkBlue)}),
         sideBySide({picture(QStringLiteral(":/guide/panel-left.png"))}), sideBySide({text1}),
         sideBySide({label(QStringLiteral("Annotations"), darkBlue)}),
         sideBySide({picture(QStringLiteral(":/guide/panel-right.png"))}), sideBySide({text2})});
}

// Reader page: the two steps, each beside its screenshot.
QWidget* readerPage() {
    auto* text1 = textBox({
        "1. With the select tool, select the whole barcode;",
        "with nothing selected, the whole capture is read.",
        "The barcode should be large enough on the screen:",
        "zoom in on it in its own application before you",
        "capture the screen.",
    });
    auto* text2 = textBox({
        "2. Click the barcode reader icon. A window lists",
        "each barcode read with its symbology. Copy the text",
        "to the clipboard, or have Vorlinde type it into the",
        "application you choose, as a hardware barcode",
        "reader would.",
    });
    return page(QStringLiteral("How to operate virtual barcode reader"),
                {sideBySide({text1, picture(QStringLiteral(":/guide/select.png"))}),
                 sideBySide({text2, picture(QStringLiteral(":/guide/read.png"))})});
}

}  // namespace

GuideDialog::GuideDialog(SettingsModel& settings, QWidget* parent)
    : QDialog(parent), settings_(settings), pages_(PAGE_COUNT) {
    // By default, a warning box titled with the application's name.
    showMessage = [](QWidget* owner, const QString& text) {
        QMessageBox::warning(owner, QStringLiteral("Tormvel Vorlinde"), text);
    };
    buildLayout();
    // This runs after buildLayout, which creates the check box.
    showOnStartCheck->setChecked(settings_.current().startupHelp);
}

GuideDialog::~GuideDialog() = default;

void GuideDialog::buildLayout() {
    setWindowTitle(QStringLiteral("Quick start"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    pages = new QTabWidget(this);
    pages->addTab(firstStartPage(), QStringLiteral("Tip1 - First start"));
    pages->addTab(setupPage(), QStringLiteral("Tip2 - Setup"));
    pages->addTab(mainScreenPage(), QStringLiteral("Tip3 - Main screen functions"));
    pages->addTab(readerPage(), QStringLiteral("Tip4 - Barcode reader"));
    // Clicking a tab updates pages_, so Next and Previous continue from the tab that is shown.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) { pages_.show(index); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buildPanel());
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* GuideDialog::buildPanel() {
    auto* panel = new QWidget(this);
    showOnStartCheck = new QCheckBox(QStringLiteral("Show tips on start"), panel);
    previousButton = new QPushButton(QStringLiteral("< Previous"), panel);
    nextButton = new QPushButton(QStringLiteral("Next >"), panel);
    closeButton = new QPushButton(QStringLiteral("Close"), panel);
    // Close is the default button, so Enter closes the guide.
    closeButton->setDefault(true);
    connect(previousButton, &QPushButton::clicked, this, &GuideDialog::showPreviousPage);
    connect(nextButton, &QPushButton::clicked, this, &GuideDialog::showNextPage);
    // accept passes through done, which stores the check box state.
    connect(closeButton, &QPushButton::clicked, this, &GuideDialog::accept);

    auto* row = new QHBoxLayout(panel);
    row->addWidget(showOnStartCheck);
    row->addStretch();
    row->addWidget(previousButton);
    row->addWidget(nextButton);
    row->addWidget(closeButton);
    return panel;
}

void GuideDialog::showNextPage() {
    // The new index comes from pages_. Setting the tab fires currentChanged, which passes the same
    // index back to pages_.show.
    pages_.next();
    pages->setCurrentIndex(pages_.current());
}

void GuideDialog::showPreviousPage() {
    pages_.previous();
    pages->setCurrentIndex(pages_.current());
}

void GuideDialog::done(int result) {
    // Every way of closing ends here: "Close", the close box and Esc.
    if (!closed_) {
        closed_ = true;
        keepShowOnStart();
    }
    QDialog::done(result);
}

void GuideDialog::keepShowOnStart() {
    // A failed write shows the warning, but the dialog still closes, since QDialog::done runs
    // afterwards.
    if (!settings_.applyStartupHelp(showOnStartCheck->isChecked())) {
        showMessage(this, QStringLiteral("Error writing the requested information to registry!"));
    }
}

void GuideDialog::showEvent(QShowEvent* event) {
    // Centres the window on every show, not only the first.
    QDialog::showEvent(event);
    WindowPlacement::centreOnScreen(*this);
}

}  // namespace vorlinde
