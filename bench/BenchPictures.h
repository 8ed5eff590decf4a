#pragma once

#include <QImage>
#include <QSize>
#include <string>
#include <vector>

namespace vorlinde {

// The pictures the benchmarks read, drawn once per run: what a screen shows.
class BenchPictures {
  public:
    enum class Kind {
        TextWithSymbol,  // lines of text with one Code 128 symbol among them
        Text,            // the same lines without the symbol
        Grid,            // a spreadsheet: grid lines and numbers in the cells
    };

    static constexpr const char* kSymbolText = "VORLINDE-4711";

    static const std::vector<QSize>& sizes();
    static std::string name(Kind kind);
    // Drawn on first use and kept for the run (needs a QGuiApplication for the fonts).
    static const QImage& picture(Kind kind, QSize size);

  private:
    static QImage draw(Kind kind, QSize size);
    static void drawText(QImage& image);
    static void drawGrid(QImage& image);
    static void drawSymbol(QImage& image);
};

}  // namespace vorlinde
