/*
 * Edits the settings through a setup dialog: hotkeys, keystroke delay, symbology check boxes,
 * group separator, suffix, Code 39 full ASCII, and an autostart entry kept outside the model.
 * setValues fills the controls and remembers the values in shown_; values() reads the controls
 * back on top of shown_, so settings without a control keep theirs. Ok runs apply, which rejects
 * equal hotkeys, hands the result to the model and then updates autostart. showEvent reloads from
 * the model on each opening, so Cancel discards edits. Messages go through the replaceable
 * showMessage.
 */
#include "app/SettingsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/HotKeyEdit.h"
#include "app/HotkeyField.h"
#include "app/SettingsModel.h"
#include "app/WindowPlacement.h"
#include "app/logic/SettingsRules.h"

namespace vorlinde {
namespace {

// Check box i stands for SymbologyTable::all()[i]; both orders must match.
std::int32_t flagOfCheck(std::size_t index) {
    return SymbologyTable::all()[index].flag;
}

// Shown in place of the hotkey fields when setGlobalHotkeysAvailable(false) is called.
QString hotkeyCommandsText() {
    return QStringLiteral(
        "<p>This desktop does not let programs set global hotkeys. Bind these commands to "
        "keys in its own settings:</p>"
        "<p><tt>vorlinde --capture</tt> &nbsp;takes a screenshot to read barcodes from<br>"
        "<tt>vorlinde --scan</tt> &nbsp;reads the barcode on the screen and types it into "
        "your window</p>"
        "<p><b>GNOME:</b> Settings, Keyboard, Keyboard Shortcuts, Custom Shortcuts: add one "
        "shortcut per command.<br>"
        "<b>KDE Plasma:</b> System Settings, Shortcuts, Add New, Command or Script.<br>"
        "<b>sway:</b> in <tt>~/.config/sway/config</tt>:<br>"
        "<tt>bindsym Ctrl+Alt+b exec vorlinde --capture</tt><br>"
        "<tt>bindsym Ctrl+Alt+s exec vorlinde --scan</tt></p>");
}

}  // namespace

SettingsDialog::SettingsDialog(SettingsModel& model, QWidget* parent)
    : QDialog(parent), model_(model), autostart_(AutostartEntry::userConfigFolder()) {
    showMessage = [](QWidget* owner, const QString& text) {
        QMessageBox::warning(owner, QStringLiteral("Tormvel Vorlinde"), text);
    };
    buildLayout();
    // setValues needs the controls, so it runs after buildLayout.
    setValues(model_.current().values);
}

SettingsDialog::~SettingsDialog() = default;

void SettingsDialog::buildLayout() {
    setWindowTitle(QStringLiteral("Setup"));
    auto* pages = new QTabWidget(this);
    pages->addTab(buildSettingsPage(), QStringLiteral("Settings"));

    okButton = new QPushButton(QStringLiteral("Ok"), this);
    okButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    // Ok goes through apply rather than accept, so a rejected edit keeps the dialog open.
    connect(okButton, &QPushButton::clicked, this, &SettingsDialog::apply);
    connect(cancelButton, &QPushButton::clicked, this, &SettingsDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // A fixed dialog border: the size follows the contents only.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* SettingsDialog::buildSettingsPage() {
    auto* page = new QWidget;
    QWidget* basic = buildBasicGroup(page);

    auto* reader = new QGroupBox(QStringLiteral("Barcode reader"), page);
    delaySpin = new QSpinBox(reader);
    delaySpin->setRange(SettingsValues::MIN_KEY_DELAY, SettingsValues::MAX_KEY_DELAY);
    // A placeholder; setValues in the constructor replaces it.
    delaySpin->setValue(SettingsValues::DEFAULT_KEY_DELAY);
    delaySpin->setAccessibleName(QStringLiteral("Keystroke simulator delay in milliseconds"));
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(new QLabel(QStringLiteral("Keystroke simulator delay : "), reader));
    delayRow->addWidget(delaySpin);
    delayRow->addWidget(new QLabel(QStringLiteral("milliseconds"), reader));
    delayRow->addStretch();

    auto* boxes = new QGridLayout;
    for (std::size_t i = 0; i < symbologyChecks.size(); ++i) {
        const std::string_view caption = SymbologyTable::all()[i].checkBoxCaption;
        symbologyChecks[i] = new QCheckBox(
            QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())), reader);
        const int index = static_cast<int>(i);
        // Three boxes per grid row: box 4 lands at row 1, column 1.
        boxes->addWidget(symbologyChecks[i], index / 3, index % 3);
    }
    auto* symbologiesRow = new QHBoxLayout;
    auto* symbologiesLabel = new QLabel(QStringLiteral("Symbologies : "), reader);
    symbologiesRow->addWidget(symbologiesLabel, 0, Qt::AlignTop);
    symbologiesRow->addLayout(boxes);

    auto* readerLayout = new QVBoxLayout(reader);
    readerLayout->addLayout(delayRow);
    readerLayout->addLayout(symbologiesRow);
    readerLayout->addLayout(buildHandOverRows(reader));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(basic);
    layout->addWidget(reader);
    return page;
}

QWidget* SettingsDialog::buildBasicGroup(QWidget* page) {
    auto* basic = new QGroupBox(QStringLiteral("Basic configuration"), page);
    captureHotkey = new HotkeyField(QStringLiteral("Screenshot hotkey :"),
                                    QStringLiteral("Screenshot hotkey"), basic);
    // Aliases to the HotkeyField's parts.
    hotkeyEdit = captureHotkey->edit;
    clearHotkeyButton = captureHotkey->clearButton;
    hotkeyHint = captureHotkey->hint;
    scanHotkey = new HotkeyField(QStringLiteral("Scan and send hotkey :"),
                                 QStringLiteral("Scan and send hotkey"), basic);
    scanHotkey->setToolTip(QStringLiteral(
        "Reads the whole screen and types the one barcode on it into the window you were in"));
    autostartCheck = new QCheckBox(QStringLiteral("Start with the session"), basic);
    autostartCheck->setToolTip(QStringLiteral("Start Vorlinde in the tray when you log in"));
    hotkeyCommands = new QLabel(hotkeyCommandsText(), basic);
    hotkeyCommands->setWordWrap(true);
    hotkeyCommands->setTextFormat(Qt::RichText);
    // The user copies the commands from here into the desktop's settings.
    hotkeyCommands->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                            Qt::TextSelectableByKeyboard);
    hotkeyCommands->setAccessibleName(QStringLiteral("Commands to bind to keys"));
    // Hidden until setGlobalHotkeysAvailable(false) shows it.
    hotkeyCommands->hide();
    auto* layout = new QVBoxLayout(basic);
    layout->addWidget(captureHotkey);
    layout->addWidget(scanHotkey);
    layout->addWidget(hotkeyCommands);
    layout->addWidget(autostartCheck);
    return basic;
}

void SettingsDialog::setGlobalHotkeysAvailable(bool available) {
    // Exactly one of the two ways of binding keys is visible.
    captureHotkey->setVisible(available);
    scanHotkey->setVisible(available);
    hotkeyCommands->setVisible(!available);
}

QLayout* SettingsDialog::buildHandOverRows(QWidget* parent) {
    groupSeparatorChoice = new QComboBox(parent);
    // In the order of GroupSeparatorRule::Mode, whose values are stored.
    groupSeparatorChoice->addItems({QStringLiteral("the character (Ctrl+])"),
                                    QStringLiteral("nothing"), QStringLiteral("this text:")});
    groupSeparatorChoice->setAccessibleName(QStringLiteral("What a GS1 group separator types"));
    groupSeparatorText = new QLineEdit(parent);
    groupSeparatorText->setAccessibleName(QStringLiteral("Text typed for a group separator"));
    groupSeparatorText->setToolTip(
        QStringLiteral("Typed as it reads in place of each group separator"));
    // Each change of choice enables or disables the text field.
    connect(groupSeparatorChoice, &QComboBox::currentIndexChanged, this,
            &SettingsDialog::showGroupSeparatorTextFor);
    auto* separatorLabel = new QLabel(QStringLiteral("GS1 group separator types : "), parent);
    separatorLabel->setBuddy(groupSeparatorChoice);
    auto* separatorRow = new QHBoxLayout;
    separatorRow->addWidget(separatorLabel);
    separatorRow->addWidget(groupSeparatorChoice);
    separatorRow->addWidget(groupSeparatorText, 1);

    code39FullAsciiCheck = new QCheckBox(QStringLiteral("Code 39 full ASCII"), parent);
    code39FullAsciiCheck->setToolTip(QStringLiteral(
        "Read pairs such as +A as one character (a); off, Code 39 reads as printed"));
    auto* rows = new QVBoxLayout;
    rows->addLayout(separatorRow);
    rows->addLayout(buildSuffixRow(parent));
    rows->addWidget(code39FullAsciiCheck);
    return rows;
}

QLayout* SettingsDialog::buildSuffixRow(QWidget* parent) {
    suffixChoice = new QComboBox(parent);
    // In the order of KeystrokeSuffix::Choice, whose values are stored.
    suffixChoice->addItems(
        {QStringLiteral("Nothing"), QStringLiteral("Enter"), QStringLiteral("Tab")});
    suffixChoice->setAccessibleName(QStringLiteral("After each barcode typed"));
    suffixChoice->setToolTip(QStringLiteral(
        "Enter submits a form field or ends a line; Tab moves on to the next field"));
    auto* label = new QLabel(QStringLiteral("After each barcode typed : "), parent);
    label->setBuddy(suffixChoice);
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(suffixChoice);
    row->addStretch();
    return row;
}

void SettingsDialog::showGroupSeparatorTextFor(int choice) {
    // Only Text mode enables the field; its text is kept while disabled and values() still reads
    // it.
    groupSeparatorText->setEnabled(choice == static_cast<int>(GroupSeparatorRule::Mode::Text));
}

QCheckBox* SettingsDialog::symbologyCheck(std::int32_t flag) const {
    for (std::size_t i = 0; i < symbologyChecks.size(); ++i) {
        if (flagOfCheck(i) == flag) {
            return symbologyChecks[i];
        }
    }
    // No check box carries this flag.
    return nullptr;
}

std::int32_t SettingsDialog::symbologySet() const {
    std::int32_t set = 0;
    for (std::size_t i = 0; i < symbologyChecks.size(); ++i) {
        if (symbologyChecks[i]->isChecked()) {
            // The sum of the checked boxes' flags; checks with flags 1 and 4 give 5.
            set += flagOfCheck(i);
        }
    }
    return set;
}

SettingsValues SettingsDialog::values() const {
    // Starts from shown_ so that fields with no control keep what setValues was given.
    SettingsValues current = shown_;
    current.shortcut = captureHotkey->shortcut();
    current.scanShortcut = scanHotkey->shortcut();
    current.keyDelay = delaySpin->value();
    current.symbologies = symbologySet();
    // modeOf and choiceOf turn the combo box index back into the enum, which relies on the item
    // order set in buildHandOverRows and buildSuffixRow.
    current.groupSeparatorMode = GroupSeparatorRule::modeOf(groupSeparatorChoice->currentIndex());
    current.groupSeparatorText = groupSeparatorText->text().toStdString();
    current.code39FullAscii = code39FullAsciiCheck->isChecked();
    current.suffix = KeystrokeSuffix::choiceOf(suffixChoice->currentIndex());
    return current;
}

void SettingsDialog::setValues(const SettingsValues& values) {
    shown_ = values;
    captureHotkey->setShortcut(values.shortcut);
    scanHotkey->setShortcut(values.scanShortcut);
    // A stored delay outside MIN_KEY_DELAY..MAX_KEY_DELAY is clamped first, so values() then
    // returns the clamped number.
    delaySpin->setValue(SettingsRules::clampKeyDelay(values.keyDelay));
    for (std::size_t i = 0; i < symbologyChecks.size(); ++i) {
        symbologyChecks[i]->setChecked((values.symbologies & flagOfCheck(i)) != 0);
    }
    groupSeparatorChoice->setCurrentIndex(static_cast<int>(values.groupSeparatorMode));
    // setCurrentIndex emits currentIndexChanged only when the index changes, so the text field's
    // state is set explicitly.
    showGroupSeparatorTextFor(groupSeparatorChoice->currentIndex());
    groupSeparatorText->setText(QString::fromStdString(values.groupSeparatorText));
    code39FullAsciiCheck->setChecked(values.code39FullAscii);
    suffixChoice->setCurrentIndex(static_cast<int>(values.suffix));
    // The entry may have been added or removed outside the program since the last opening.
    autostartCheck->setChecked(autostart_.isEnabled());
}

void SettingsDialog::apply() {
    Settings edited = model_.current();
    edited.values = values();
    // One combination cannot start two things; the second would fail to register anyway.
    if (edited.values.scanShortcut != 0 && edited.values.scanShortcut == edited.values.shortcut) {
        showMessage(this, QStringLiteral("The screenshot hotkey and the \"Scan and send\" hotkey "
                                         "must differ."));
        return;
    }
    const std::optional<std::string> failure = model_.apply(edited);
    // A failure from the model is shown, but the autostart change and closing still follow.
    if (failure) {
        showMessage(this, QString::fromStdString(*failure));
    }
    applyAutostart();
    accept();
}

void SettingsDialog::applyAutostart() {
    const bool wanted = autostartCheck->isChecked();
    // Nothing is written when the check box already matches the entry.
    if (wanted == autostart_.isEnabled()) {
        return;
    }
    const std::optional<QString> failure =
        wanted ? autostart_.enable(QCoreApplication::applicationFilePath()) : autostart_.disable();
    if (failure) {
        showMessage(this, *failure);
    }
}

void SettingsDialog::showEvent(QShowEvent* event) {
    // Every opening starts from the settings in effect: what a cancelled edit left in the
    // controls is gone.
    if (!event->spontaneous()) {
        setValues(model_.current().values);
    }
    QDialog::showEvent(event);
    // Centres after the base handler has run.
    WindowPlacement::centreOnScreen(*this);
}

}  // namespace vorlinde
