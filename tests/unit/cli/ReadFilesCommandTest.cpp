/*
 * Runs ReadFilesCommand over real picture files in a temporary folder, with fakeScan in place of
 * the scanning function and string streams in place of standard output and error. Each test writes
 * pictures, calls run(), then checks the exit status and both streams. The module folders passed
 * in decide whether the Qt formats module can be loaded, which BMP needs and PNG does not.
 * ProgressLine's tests check when a progress line is wanted and the terminal codes it writes.
 */
#include "cli/ReadFilesCommand.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <sstream>

#include "cli/ProgressLine.h"

namespace vorlinde {
namespace {

// Stands in for the engine: a picture whose top-left pixel is black holds one Code 128
// symbol with the picture's width as its data; any other picture holds nothing.
BarcodeDataArray fakeScan(std::unique_ptr<Bitmap> picture, std::int32_t symbologies) {
    // Symbologies without CODE128, or a picture that is not black at the top-left, give no result.
    // The width becomes the text and data, so each output line shows which picture was read.
    if (!(symbologies & CODE128) || picture->getColor(0, 0) != 0x000000u) {
        return {};
    }
    BarcodeData data;
    data.setText(std::to_string(picture->getWidth()));
    data.setData(std::to_string(picture->getWidth()));
    data.setSymbologyIdentifier("]C0");
    data.setX(1);
    data.setY(2);
    return {data};
}

class ReadFilesCommandTest : public ::testing::Test {
  protected:
    std::string picture(const char* name, int width, bool withBarcode, const char* format = "PNG") {
        QImage image(width, 4, QImage::Format_RGB32);
        // All black holds a barcode for fakeScan and all white holds none; the height of 4 does
        // not matter to it.
        image.fill(withBarcode ? 0xff000000u : 0xffffffffu);
        const QString file = dir.filePath(name);
        EXPECT_TRUE(image.save(file, format));
        return file.toStdString();
    }

    int run(std::vector<std::string> files, OutputForm form = OutputForm::Named,
            std::vector<std::string> moduleFolders = {VORLINDE_QT_FORMATS_DIR}) {
        ReadOptions options;
        options.files = std::move(files);
        options.output = form;
        // A new command for each call, but out and err are members and keep what earlier runs in
        // the same test wrote.
        return ReadFilesCommand(&fakeScan, out, err, std::move(moduleFolders)).run(options, false);
    }

    QTemporaryDir dir;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ReadFilesCommandTest, ExitStatusSaysWhetherEveryPictureHeldABarcode) {
    const std::string with = picture("with.png", 11, true);
    const std::string without = picture("without.png", 12, false);
    const std::string missing = dir.filePath("missing.png").toStdString();
    struct Case {
        std::vector<std::string> files;
        int status;
    };
    // FAILURE outranks SOME_WITHOUT, which outranks ALL_READ, in any order: a missing file first
    // and a readable one last still gives FAILURE.
    const std::vector<Case> cases = {
        {{with}, ReadFilesCommand::ALL_READ},
        {{with, with}, ReadFilesCommand::ALL_READ},
        {{without}, ReadFilesCommand::SOME_WITHOUT},
        {{with, without}, ReadFilesCommand::SOME_WITHOUT},
        {{missing}, ReadFilesCommand::FAILURE},
        {{with, missing}, ReadFilesCommand::FAILURE},
        {{missing, without, with}, ReadFilesCommand::FAILURE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.files), c.status) << c.files.size() << " files";
    }
}

TEST_F(ReadFilesCommandTest, BadFilesAreReportedAndTheOthersStillRead) {
    const std::string missing = dir.filePath("missing.png").toStdString();
    const std::string with = picture("with.png", 11, true);
    EXPECT_EQ(run({missing, with}, OutputForm::Raw), ReadFilesCommand::FAILURE);
    // The missing file gets one line on err with the program prefix, and the picture after it is
    // still read and printed.
    EXPECT_EQ(err.str(), "vorlinde-read: " + missing + ": file not found\n");
    EXPECT_EQ(out.str(), "11\n");
}

TEST_F(ReadFilesCommandTest, PicturesThroughTheQtModuleAndWithoutIt) {
    const std::string bmp = picture("with.bmp", 13, true, "BMP");
    const std::string png = picture("with.png", 11, true);
    EXPECT_EQ(run({bmp, png}, OutputForm::Raw), ReadFilesCommand::ALL_READ);
    EXPECT_EQ(out.str(), "13\n11\n");
    EXPECT_EQ(err.str(), "");

    // Clears the first run's output, since the stream is shared with the run below; err held
    // nothing, so it is left as it is.
    out.str("");
    const std::string nowhere = dir.filePath("nowhere").toStdString();
    // With the module folder pointing nowhere, each BMP fails on its own line, with the dynamic
    // loader's reason in brackets. The PNG between them is still read without the module.
    EXPECT_EQ(run({bmp, png, bmp}, OutputForm::Raw, {nowhere}), ReadFilesCommand::FAILURE);
    const std::string line = "vorlinde-read: " + bmp +
                             ": BMP pictures are not readable without the module "
                             "vorlinde-read-qt-formats.so (" +
                             nowhere +
                             "/vorlinde-read-qt-formats.so: cannot open shared object file: No "
                             "such file or directory)\n";
    EXPECT_EQ(err.str(), line + line);
    EXPECT_EQ(out.str(), "11\n");
}

TEST_F(ReadFilesCommandTest, ResultsAreFormattedPerFile) {
    const std::string first = picture("first.png", 21, true);
    const std::string second = picture("second.png", 22, true);
    EXPECT_EQ(run({first, second}, OutputForm::Json), ReadFilesCommand::ALL_READ);
    // Each result is one line of JSON that names its file first.
    const std::string fields =
        "\",\"symbologyIdentifier\":\"]C0\",\"gs1\":false,\"x\":1,\"y\":2}\n";
    EXPECT_EQ(out.str(), "{\"file\":\"" + first +
                             "\",\"symbology\":\"CODE 128\",\"text\":\"21\",\"escapedText\":\"21" +
                             fields + "{\"file\":\"" + second +
                             "\",\"symbology\":\"CODE 128\",\"text\":\"22\",\"escapedText\":\"22" +
                             fields);
    EXPECT_EQ(err.str(), "");
}

TEST(ProgressLineTest, OnlyForMoreThanAFewFilesOnATerminal) {
    // A progress line needs at least 4 files and a terminal; 3 files, or any number on a
    // non-terminal stream, give none.
    EXPECT_FALSE(ProgressLine::wanted(3, true));
    EXPECT_TRUE(ProgressLine::wanted(4, true));
    EXPECT_FALSE(ProgressLine::wanted(100, false));
}

TEST(ProgressLineTest, OverwritesItselfAndClearsBeforeOtherOutput) {
    std::ostringstream terminal;
    {
        ProgressLine line(terminal, true);
        line.show(1, 12, "a.png");
        // A 100-character name is cut to 72, so the line is "[2/12] " plus 72 characters, 79 in
        // all.
        line.show(2, 12, std::string(100, 'x'));
    }
    // Each show starts with a carriage return and ends with ESC [K, which clears the rest of the
    // row. Leaving the block destroys the line, which writes one more "\r\x1b[K" so nothing is
    // left for later output to land on.
    EXPECT_EQ(terminal.str(),
              "\r[1/12] a.png\x1b[K\r[2/12] " + std::string(72, 'x') + "\x1b[K\r\x1b[K");
    std::ostringstream quiet;
    // Off a terminal, show writes nothing at all.
    ProgressLine(quiet, false).show(1, 12, "a.png");
    EXPECT_EQ(quiet.str(), "");
}

}  // namespace
}  // namespace vorlinde
