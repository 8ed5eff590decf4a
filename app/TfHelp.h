#pragma once

#include <QDialog>
#include <functional>

#include "app/logic/HelpPages.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace vorlinde {

class SettingsStore;

// The quick-start guide: four pages of tips, shown modally at start while the StartupHelp
// flag is set and from the tray menu. Its "Show tips on start" box sets the flag, which is
// written to the settings when the guide closes.
class TfHelp : public QDialog {
    Q_OBJECT

  public:
    TfHelp(SettingsStore& store, bool& startupHelp, QWidget* parent = nullptr);
    ~TfHelp() override;

    QTabWidget* PageControl1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // "Show tips on start"
    QPushButton* Button4 = nullptr;  // "< Previous"
    QPushButton* Button3 = nullptr;  // "Next >"
    QPushButton* Button2 = nullptr;  // "Close"

    // How a message box is shown; tests replace it.
    std::function<void(QWidget* parent, const QString& text)> showMessage;

    void Button3Click();
    void Button4Click();
    void Button2Click();

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormCreate();
    void FormClose();
    void buildLayout();
    QWidget* buildPanel();

    SettingsStore& store_;
    bool& startupHelp_;
    HelpPages pages_;
    bool closed_ = false;
};

}  // namespace vorlinde
