#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/BarcodeData.h"
#include "core/EngineTypes.h"
#include "image/ScanLineReader.h"

namespace vorlinde {

class Barcode1DReader;
class WidthReadings;

// Decodes the runs of elements one edge rule finds along a picture's scan lines, the rows or
// the columns, as the lines come in order. Each run is read on its own and as the mean of it
// and the runs of the following lines that cross the same bars; once those lines are in, its
// widths are let go and only its place is kept. A small picture read along every row and
// column gives thousands of runs, most of them from text, and holding all their widths until
// the last line made the scan touch several times the memory the picture itself takes.
class LineRunDecoder {
  public:
    // Where a run lies along its line: its first edge, its length and its element count.
    struct Place {
        double start;
        double length;
        std::size_t elements;
    };
    // A run's place and its line (a row's y or a column's x).
    struct PlacedRun {
        int line;
        Place place;
    };
    // A text read along the lines and where the first line that gave it found its bars;
    // `across` holds the line of each reading of the text.
    struct Finding {
        BarcodeData result;
        Place place;
        bool alongRows;
        std::vector<int> across;

        // How many readings gave the text.
        int lines() const { return static_cast<int>(across.size()); }
    };

    // Lines within this many pixels after a run's line may cross the same bars.
    static constexpr int AVERAGE_SPAN = 12;

    // `decoder` reads the widths with its symbologies; `readings` serves every decoder of the
    // picture. `alongRows` tells whether the lines are rows (the run's start is x, its line
    // y) or columns. With `joinNeighbours`, neighbouring runs of a line that together have
    // the element count of an EAN/UPC symbol are read joined too (see addLine).
    LineRunDecoder(const Barcode1DReader& decoder, WidthReadings& readings, bool alongRows,
                   bool joinNeighbours);

    // The runs of the next line, which lies after every line given before. Snapped to pixels
    // at 1.3 to 2 pixels per module, a symbol's narrow elements can measure one pixel and a
    // space of four modules seven, which the line takes for a quiet zone: joined across it,
    // two neighbouring runs make the symbol again.
    void addLine(int line, std::vector<ScanLineReader::Run> runs);

    // Reads the runs still waiting for the lines after them; then the findings, each text
    // once: those of the runs as found, in the order of their first reading, followed by
    // those only joined runs gave.
    std::vector<Finding> finish();

    // Every run as found (joined ones aside), in the order of their lines.
    const std::vector<PlacedRun>& runs() const { return placed; }
    // How many runs cross the bars of `place`: as many elements, starting and ending within a
    // tenth of its length of it.
    int linesCrossing(const Place& place) const;
    // How many runs cross the place of `place`, with whatever element count: starting and
    // ending within a tenth of its length of it.
    int linesOver(const Place& place) const;

    // Counts a finding to the one of the same text in `findings`, or adds it: the first line
    // that gives a text sets its position.
    static void addFinding(std::vector<Finding>& findings, Finding finding);

  private:
    struct LineRun {
        int line;
        ScanLineReader::Run run;
        std::int32_t fitting;  // the decoder's symbologies that fit its element count
    };
    // Runs waiting for the lines after them, and the findings they gave.
    struct Queue {
        std::vector<LineRun> waiting;
        std::vector<Finding> findings;
    };

    // Reads the waiting runs whose following lines are all in (those before `line` -
    // AVERAGE_SPAN; all of them when `line` is past every line).
    void readWaiting(Queue& queue, int line);
    // Reads the run at `index` on its own and as the mean with the runs after it.
    void readRun(const std::vector<LineRun>& waiting, std::size_t index,
                 std::vector<Finding>& findings);
    // Reads `widths`, the run's own or a mean (of as many elements), into `findings` at the
    // run's place.
    void readWidths(const LineRun& lineRun, const VectorDouble& widths,
                    std::vector<Finding>& findings);
    // The run kept waiting when a symbology of the decoder fits its element count.
    void keep(Queue& queue, int line, ScanLineReader::Run run) const;

    const Barcode1DReader& decoder;
    WidthReadings& readings;
    bool alongRows;
    bool joinNeighbours;
    Queue found;
    Queue joined;
    std::vector<PlacedRun> placed;
};

}  // namespace vorlinde
