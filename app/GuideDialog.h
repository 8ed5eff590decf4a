#pragma once

#include <QDialog>
#include <functional>

#include "app/logic/HelpPages.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace vorlinde {

class SettingsModel;

// The quick-start guide: four pages of tips, shown modally at start while the StartupHelp
// flag is set and from the tray menu. Its "Show tips on start" box sets the flag, which the
// settings take when the guide closes.
class GuideDialog : public QDialog {
    Q_OBJECT

  public:
    explicit GuideDialog(SettingsModel& settings, QWidget* parent = nullptr);
    ~GuideDialog() override;

    QTabWidget* pages = nullptr;
    QCheckBox* showOnStartCheck = nullptr;  // "Show tips on start"
    QPushButton* previousButton = nullptr;  // "< Previous"
    QPushButton* nextButton = nullptr;      // "Next >"
    QPushButton* closeButton = nullptr;     // "Close"

    // How a message box is shown; tests replace it.
    std::function<void(QWidget* parent, const QString& text)> showMessage;

    void showNextPage();
    void showPreviousPage();

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void keepShowOnStart();
    void buildLayout();
    QWidget* buildPanel();

    SettingsModel& settings_;
    HelpPages pages_;
    bool closed_ = false;
};

}  // namespace vorlinde
