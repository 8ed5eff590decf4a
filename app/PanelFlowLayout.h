#pragma once

#include <QLayout>
#include <QList>

namespace vorlinde {

// The main screen's tool panel: its items left to right, carried on in a further row when
// the window is narrower than one row, so that the maximised main screen fits a small
// screen with every button in reach. The last item (the right-aligned status label) takes
// the rest of its row. Items are centred vertically in their row.
class PanelFlowLayout : public QLayout {
  public:
    explicit PanelFlowLayout(QWidget* parent);
    ~PanelFlowLayout() override;
    PanelFlowLayout(const PanelFlowLayout&) = delete;
    PanelFlowLayout& operator=(const PanelFlowLayout&) = delete;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Lays the items out in the rectangle (only measures when apply is false); the height
    // used, margins included.
    int arrange(const QRect& rect, bool apply) const;
    int gap() const;
    static bool takesSpace(QLayoutItem* item);

    QList<QLayoutItem*> items_;
};

}  // namespace vorlinde
