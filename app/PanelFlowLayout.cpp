/*
 * Places the panel's items left to right and starts a new row whenever the next item would
 * overflow the width. One routine, arrange, serves both heightForWidth, which only measures, and
 * setGeometry, which also places. Hidden widgets are skipped, spacers are dropped at the start of
 * a row, and the last item is stretched to the end of its row. sizeHint assumes a single row,
 * while minimumSize is only as large as the widest item, so the window can shrink and let arrange
 * wrap the rest.
 */
#include "app/PanelFlowLayout.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace vorlinde {

PanelFlowLayout::PanelFlowLayout(QWidget* parent) : QLayout(parent) {}

PanelFlowLayout::~PanelFlowLayout() {
    // takeAt returns null once items_ is empty, which ends the loop; the layout owns its items and
    // deletes each one.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void PanelFlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

int PanelFlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* PanelFlowLayout::itemAt(int index) const {
    // An out-of-range index gives null, as QLayout expects; the destructor's loop depends on this
    // to stop.
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* PanelFlowLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

Qt::Orientations PanelFlowLayout::expandingDirections() const {
    // No expanding direction: the panel never asks for more room than its rows need.
    return {};
}

bool PanelFlowLayout::hasHeightForWidth() const {
    return true;
}

int PanelFlowLayout::heightForWidth(int width) const {
    // A narrower width can mean more rows, so the height is measured for the given width with
    // apply false, which moves nothing.
    return arrange(QRect(0, 0, width, 0), false);
}

QSize PanelFlowLayout::minimumSize() const {
    // As narrow as the widest item: everything else goes into further rows.
    QSize size;
    for (const QLayoutItem* item : items_) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize PanelFlowLayout::sizeHint() const {
    // Everything in one row.
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : items_) {
        if (takesSpace(item)) {
            // The gap goes only between items. For example, hints of 30 and 40 with a spacing of 6
            // give a width of 76.
            width += item->sizeHint().width() + (width > 0 ? gap() : 0);
            height = std::max(height, item->sizeHint().height());
        }
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void PanelFlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

bool PanelFlowLayout::takesSpace(QLayoutItem* item) {
    // A hidden widget takes none; a spacer is empty but keeps buttons apart.
    return !item->isEmpty() || item->spacerItem() != nullptr;
}

int PanelFlowLayout::gap() const {
    // A negative spacing counts as no gap.
    return std::max(spacing(), 0);
}

int PanelFlowLayout::arrange(const QRect& rect, bool apply) const {
    struct Placed {
        QLayoutItem* item;
        QRect cell;  // x and width final; y is the row's top, height the item's own
    };
    const QRect area = rect.marginsRemoved(contentsMargins());
    std::vector<std::vector<Placed>> rows(1);
    int x = area.x();
    for (QLayoutItem* item : items_) {
        if (!takesSpace(item)) {
            continue;
        }
        const QSize hint = item->sizeHint();
        // Wrap only when the row already holds an item. An item wider than the whole area
        // therefore gets a row of its own instead of wrapping forever. Example: in an area 100
        // wide, items of 60 and 50 with a gap of 6 put the second at 66; 66 + 50 > 100, so it
        // starts a new row.
        if (x > area.x() && x + hint.width() > area.x() + area.width()) {
            rows.emplace_back();
            x = area.x();
        }
        if (x == area.x() && item->spacerItem() != nullptr) {
            continue;  // no space before the first item of a row
        }
        int width = hint.width();
        // The last item grows to fill its row, but never below its hint. Example: at x 70 in an
        // area 200 wide, it gets a width of 130.
        if (item == items_.back()) {
            width = std::max(width, area.x() + area.width() - x);
        }
        rows.back().push_back({item, QRect(x, 0, width, hint.height())});
        x += width + gap();
    }
    int y = area.y();
    bool firstRow = true;
    for (const std::vector<Placed>& row : rows) {
        // A row can be empty when there are no items, or when a wrapped spacer was dropped; it
        // adds neither height nor gap.
        if (row.empty()) {
            continue;
        }
        y += firstRow ? 0 : gap();
        firstRow = false;
        int rowHeight = 0;
        for (const Placed& placed : row) {
            rowHeight = std::max(rowHeight, placed.cell.height());
        }
        if (apply) {
            for (const Placed& placed : row) {
                // Centres a smaller item in its row: a row 32 high and an item 24 high put the
                // item's top 4 below the row's top.
                const int top = y + (rowHeight - placed.cell.height()) / 2;
                placed.item->setGeometry(
                    QRect(placed.cell.x(), top, placed.cell.width(), placed.cell.height()));
            }
        }
        y += rowHeight;
    }
    // y started at the top margin, so the result covers both margins. With no items it is just the
    // top and bottom margins.
    return y - rect.y() + contentsMargins().bottom();
}

}  // namespace vorlinde
