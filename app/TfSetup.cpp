/*
 * Builds the setup dialog's controls and moves settings between them, the settings store and the
 * screenshot hotkey. The constructor builds the controls with default values, then FormCreate
 * loads the stored settings over them. values() and setValues() translate between the controls and
 * SettingsValues, pairing each symbology box with the SYMBOLOGY_BOXES entry at the same index.
 * "Ok" saves, releases the hotkey under HotkeyAtom, registers the current combination again and
 * accepts; WMHotKey passes on only presses carrying that identifier.
 */
#include "app/TfSetup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/HotKeyEdit.h"
#include "app/logic/SettingsRules.h"
#include "app/logic/ShortcutText.h"
#include "platform/Hotkey.h"
#include "platform/SettingsStore.h"

namespace vorlinde {

TfSetup::TfSetup(SettingsStore& store, Hotkey* hotkey, bool& startupHelp, QWidget* parent)
    : QDialog(parent), store_(store), hotkey_(hotkey), startupHelp_(startupHelp) {
    showMessage = [](QWidget* owner, const QString& text) {
        QMessageBox::warning(owner, QStringLiteral("Tormvel Vorlinde"), text);
    };
    // buildLayout must come first: FormCreate reads and writes the controls through values() and
    // setValues(), which dereference the pointers buildLayout fills in.
    buildLayout();
    FormCreate();
}

TfSetup::~TfSetup() = default;

void TfSetup::FormCreate() {
    startupHelp_ = SettingsRules::loadStartupHelp(store_);
    // values() gives load the controls' current contents as its starting point; these are the
    // defaults put in by buildSettingsPage. Whatever load leaves in loaded goes back into the
    // controls.
    SettingsValues loaded = values();
    SettingsRules::load(store_, loaded);
    setValues(loaded);
}

void TfSetup::buildLayout() {
    setWindowTitle(QStringLiteral("Setup"));
    auto* pages = new QTabWidget(this);
    pages->addTab(buildSettingsPage(), QStringLiteral("Settings"));

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    connect(Button1, &QPushButton::clicked, this, &TfSetup::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfSetup::Button2Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // A fixed dialog border: the size follows the contents only.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TfSetup::buildSettingsPage() {
    auto* page = new QWidget;
    auto* basic = new QGroupBox(QStringLiteral("Basic configuration"), page);
    HotKey1 = new HotKeyEdit(basic);
    auto* basicLayout = new QHBoxLayout(basic);
    basicLayout->addWidget(new QLabel(QStringLiteral("Screenshot hotkey :"), basic));
    basicLayout->addWidget(HotKey1, 1);

    auto* reader = new QGroupBox(QStringLiteral("Barcode reader"), page);
    seDelay = new QSpinBox(reader);
    // The range goes in before the default because QSpinBox clamps setValue to the range it has at
    // that moment.
    seDelay->setRange(SettingsValues::MIN_KEY_DELAY, SettingsValues::MAX_KEY_DELAY);
    seDelay->setValue(SettingsValues::DEFAULT_KEY_DELAY);
    auto* delayRow = new QHBoxLayout;
    delayRow->addWidget(new QLabel(QStringLiteral("Keystroke simulator delay : "), reader));
    delayRow->addWidget(seDelay);
    delayRow->addWidget(new QLabel(QStringLiteral("miliseconds"), reader));
    delayRow->addStretch();

    cbCode128 = new QCheckBox(QStringLiteral("Code 128"), reader);
    cbEAN8 = new QCheckBox(QStringLiteral("EAN 8"), reader);
    cbEAN13 = new QCheckBox(QStringLiteral("EAN 13"), reader);
    cbUPCA = new QCheckBox(QStringLiteral("UPCA"), reader);
    cbUPCE = new QCheckBox(QStringLiteral("UPCE"), reader);
    cbCODE39 = new QCheckBox(QStringLiteral("Code 3 of 9"), reader);
    cbINTERLEAVED25 = new QCheckBox(QStringLiteral("Interleaved 2 of 5"), reader);
    cbIDENTCODE = new QCheckBox(QStringLiteral("IDENTCODE"), reader);
    auto* boxes = new QGridLayout;
    const auto all = symbologyBoxes();
    // Three boxes per row: index i goes to row i / 3, column i % 3. The eight boxes fill rows 0
    // and 1 and the first two cells of row 2; cbUPCE, index 4, lands in row 1, column 1.
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        boxes->addWidget(all[static_cast<std::size_t>(i)], i / 3, i % 3);
    }
    auto* symbologiesRow = new QHBoxLayout;
    auto* symbologiesLabel = new QLabel(QStringLiteral("Symbologies : "), reader);
    symbologiesRow->addWidget(symbologiesLabel, 0, Qt::AlignTop);
    symbologiesRow->addLayout(boxes);

    auto* readerLayout = new QVBoxLayout(reader);
    readerLayout->addLayout(delayRow);
    readerLayout->addLayout(symbologiesRow);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(basic);
    layout->addWidget(reader);
    // All controls exist now, so the default-constructed SettingsValues can be shown; its delay
    // passes through the same clamp as loaded values.
    setValues(SettingsValues{});
    return page;
}

std::array<QCheckBox*, 8> TfSetup::symbologyBoxes() const {
    // This order is the index into SettingsValues::SYMBOLOGY_BOXES used by symbologySet and
    // setValues; reordering it pairs boxes with the wrong symbology.
    return {cbCode128, cbEAN8, cbEAN13, cbUPCA, cbUPCE, cbCODE39, cbINTERLEAVED25, cbIDENTCODE};
}

std::int32_t TfSetup::symbologySet() const {
    std::int32_t set = 0;
    const auto boxes = symbologyBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // Each checked box adds its entry. With only the first and third boxes checked the set is
        // SYMBOLOGY_BOXES[0] + SYMBOLOGY_BOXES[2]; with none it is 0.
        if (boxes[i]->isChecked()) {
            set += SettingsValues::SYMBOLOGY_BOXES[i];
        }
    }
    return set;
}

SettingsValues TfSetup::values() const {
    SettingsValues current;
    current.shortcut = HotKey1->shortcut();
    current.keyDelay = seDelay->value();
    current.symbologies = symbologySet();
    return current;
}

void TfSetup::setValues(const SettingsValues& values) {
    HotKey1->setShortcut(values.shortcut);
    seDelay->setValue(SettingsRules::clampKeyDelay(values.keyDelay));
    const auto boxes = symbologyBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // A box is checked when its entry shares at least one bit with the given set, so bits that
        // belong to no box are dropped by a later symbologySet.
        boxes[i]->setChecked((values.symbologies & SettingsValues::SYMBOLOGY_BOXES[i]) != 0);
    }
}

bool TfSetup::ShortcutRegister() {
    const int shortcut = HotKey1->shortcut();
    const int keyCode = ShortcutText::keyCode(shortcut);
    int modifiers = 0;
    if (shortcut & ShortcutText::SHIFT) {
        modifiers |= Hotkey::MOD_SHIFT;
    }
    if (shortcut & ShortcutText::ALT) {
        modifiers |= Hotkey::MOD_ALT;
    }
    if (shortcut & ShortcutText::CTRL) {
        modifiers |= Hotkey::MOD_CONTROL;
    }
    // The identifier is set before the checks below. After the first call, unregisterhotkey_f2 and
    // WMHotKey therefore treat it as in use even when nothing was registered.
    HotkeyAtom = HOTKEY_IDENTIFIER;
    // No key chosen: nothing to bind and nothing to complain about.
    if (hotkey_ == nullptr || keyCode == 0) {
        return false;
    }
    const bool registered = hotkey_->registerHotkey(HotkeyAtom, modifiers, keyCode);
    if (!registered) {
        emit hotkeyRegistrationFailed(QString::fromStdString(ShortcutText::format(shortcut)));
    }
    return registered;
}

void TfSetup::unregisterhotkey_f2() {
    // With no platform hotkey, or before ShortcutRegister has run, there is nothing to release.
    if (hotkey_ != nullptr && HotkeyAtom != 0) {
        hotkey_->unregisterHotkey(HotkeyAtom);
    }
}

void TfSetup::Button1Click() {
    const std::optional<std::string> failure = SettingsRules::save(store_, values(), startupHelp_);
    if (failure) {
        // A failed save is only reported: the hotkey is still bound again and the dialog still
        // closes with accept.
        showMessage(this, QString::fromStdString(*failure));
    }
    // The previous combination goes first, so a changed hotkey replaces it at once.
    unregisterhotkey_f2();
    ShortcutRegister();
    accept();
}

void TfSetup::Button2Click() {
    reject();
}

void TfSetup::WMHotKey(int identifier) {
    // Presses that came through another registration, or that arrive before any registration, are
    // ignored.
    if (identifier != HotkeyAtom || HotkeyAtom == 0) {
        return;
    }
    emit hotkeyPressed();
}

void TfSetup::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs on every show, after the base class: the frame is centred on the screen's free area. A
    // 400×300 frame on a free area of 1920×1040 at the origin moves to (760, 370).
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

}  // namespace vorlinde
