#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <string_view>
#include <vector>

namespace vorlinde::test {

// Pictures of symbols for the tests that put them in front of the application or the
// reader: zint's drawings (see ZintEncoder), and pages that hold several of them.
class SymbolPictures {
  public:
    // zint's drawing of `data` as zint symbology `type` (ZintEncoder's numbers), with
    // further zint `options` such as "--scale=2". Throws std::runtime_error when zint
    // refuses the data.
    static QImage zint(int type, std::string_view data, std::string_view options = {});

    // The symbols one below the other on a white page, the first with its top left corner
    // at `first`, each `gap` pixels below the one before. An empty `size` makes the page
    // just large enough, with the same margins right and below.
    static QImage onWhitePage(const std::vector<QImage>& symbols, QSize size, QPoint first,
                              int gap);
};

}  // namespace vorlinde::test
