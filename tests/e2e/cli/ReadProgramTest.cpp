// vorlinde-read as scripts use it: the real binary over picture files.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <regex>

#include "ProgramRun.h"
#include "support/ZintEncoder.h"

namespace vorlinde {
namespace {

using test::ZintEncoder;

// vorlinde-read's exit statuses: every file gave a symbol, a usage or file error, or at least one
// file gave no symbol. The case of an empty picture followed by a missing file shows that status 1
// wins over 4.
constexpr int kAllRead = 0;
constexpr int kFailure = 1;
constexpr int kSomeWithout = 4;

class ReadProgramTest : public ::testing::Test {
  protected:
    // Runs the installed reader with standard input taken from `input`, or from /dev/null when it
    // is empty.
    static ProgramRun read(const std::vector<std::string>& arguments,
                           const std::string& input = {}) {
        return ProgramRun::run(VORLINDE_READ_PROGRAM, arguments, input);
    }

    std::string path(const std::string& name) const {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }

    // A symbol drawn by zint.
    std::string symbol(const std::string& name, const std::string& data,
                       int type = ZintEncoder::CODE128, const std::string& options = {}) {
        const std::string file = path(name);
        ZintEncoder::writePicture(type, data, file, options);
        return file;
    }

    // A white 300 by 200 picture with no symbol in it, for the "nothing read" status.
    std::string blank(const std::string& name) {
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        EXPECT_TRUE(image.save(QString::fromStdString(path(name))));
        return path(name);
    }

    // Writes raw bytes as given, for files that are not valid pictures. QFile closes and flushes
    // when it leaves scope, before any program reads the file.
    std::string write(const std::string& name, const QByteArray& bytes) {
        QFile file(QString::fromStdString(path(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }

    static QByteArray contents(const std::string& file) {
        QFile input(QString::fromStdString(file));
        EXPECT_TRUE(input.open(QIODevice::ReadOnly));
        return input.readAll();
    }

    QTemporaryDir dir;
};

// Without an option each line is "symbology name:text".
TEST_F(ReadProgramTest, EachOutputForm) {
    const std::string file = symbol("code128.png", "ABC-123");
    struct Case {
        std::vector<std::string> options;
        std::string pattern;
    };
    // Each pattern is a regular expression, so the JSON braces and the bracket in "]C0" are
    // escaped. The x and y values accept any digits, and the dots of the file path match any
    // character.
    const std::vector<Case> cases = {
        {{}, "CODE 128:ABC-123\n"},
        {{"--raw"}, "ABC-123\n"},
        {{"-s", "code128"}, "CODE 128:ABC-123\n"},
        {{"--json"},
         "\\{\"file\":\"" + file +
             "\",\"symbology\":\"CODE 128\",\"text\":\"ABC-123\",\"escapedText\":\"ABC-123\","
             "\"symbologyIdentifier\":\"\\]C0\",\"gs1\":false,\"x\":\\d+,\"y\":\\d+\\}\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = c.options;
        // The picture comes last, after the options of each case.
        arguments.push_back(file);
        const ProgramRun run = read(arguments);
        EXPECT_EQ(run.status, kAllRead);
        EXPECT_TRUE(std::regex_match(run.out, std::regex(c.pattern))) << run.out;
        EXPECT_EQ(run.err, "");
    }
}

TEST_F(ReadProgramTest, EverySymbologyNameSelectsItsParser) {
    struct Case {
        int zintType;
        std::string data;
        std::string symbologies;
        std::string out;  // empty: nothing read
    };
    // zint adds the check digits; UPC-A reads as EAN-13 while that is enabled, the earlier
    // parser in the reader's order.
    const std::vector<Case> cases = {
        {ZintEncoder::CODE128, "Code-128", "code128", "CODE 128:Code-128\n"},
        {ZintEncoder::EAN13, "400638133393", "ean13", "EAN 13:4006381333931\n"},
        {ZintEncoder::EAN13, "1234567", "ean8", "EAN 8:12345670\n"},
        {ZintEncoder::UPCA, "01234567890", "all", "EAN 13:0012345678905\n"},
        {ZintEncoder::UPCA, "01234567890", "upca", "UPCA:012345678905\n"},
        {ZintEncoder::UPCE, "0123456", "upce", "UPCE:01234565\n"},
        {ZintEncoder::CODE39, "CODE39", "code39", "Code 3 of 9:CODE39\n"},
        {ZintEncoder::INTERLEAVED25, "123456", "i25", "Interleaved 2 of 5:123456\n"},
        {ZintEncoder::IDENTCODE, "12345678901", "all", "IdentCode:123456789016\n"},
        {ZintEncoder::IDENTCODE, "12345678901", "i25", "Interleaved 2 of 5:123456789016\n"},
        {ZintEncoder::IDENTCODE, "12345678901", "identcode", "IdentCode:123456789016\n"},
        {ZintEncoder::CODE128, "Code-128", "ean8,ean13,upca,upce,code39,i25,identcode", ""},
        {ZintEncoder::EAN13, "400638133393", "code128,ean8,code39", ""},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A new file name for each case, so no picture is overwritten while the cases run one
        // after another.
        const std::string file =
            symbol("symbol" + std::to_string(index++) + ".png", c.data, c.zintType);
        const ProgramRun run = read({"-s", c.symbologies, file});
        EXPECT_EQ(run.out, c.out) << c.data << " with " << c.symbologies;
        // A picture with no result exits with 4, not with a failure.
        EXPECT_EQ(run.status, c.out.empty() ? kSomeWithout : kAllRead);
    }
}

TEST_F(ReadProgramTest, DataPrintedExactlyAndJsonEscapesControlCharacters) {
    // zint's --esc turns \t into a tab, which Code 128 encodes in code set A.
    const std::string file = symbol("tab.png", "A\\tB\"~", ZintEncoder::CODE128, "--esc");
    EXPECT_EQ(read({"--raw", file}).out, "A\tB\"~\n");
    const ProgramRun json = read({"--json", file});
    EXPECT_NE(json.out.find("\"text\":\"A\\tB\\\"~\""), std::string::npos) << json.out;
    // The escaped form writes the tab as "~d009" and doubles the tilde, and both forms put a
    // backslash before the quote.
    EXPECT_NE(json.out.find("\"escapedText\":\"A~d009B\\\"~~\""), std::string::npos) << json.out;
}

TEST_F(ReadProgramTest, ExitStatusAndOutputOverSeveralFiles) {
    const std::string first = symbol("first.png", "FIRST");
    const std::string second = symbol("second.png", "SECOND");
    const std::string empty = blank("blank.png");
    const std::string missing = path("missing.png");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    };
    // Files are read in order and a bad or empty file does not stop the ones after it. "all" in
    // the -s list enables everything whatever else is named, and "-s ean13,upca" leaves the Code
    // 128 picture unread.
    const std::vector<Case> cases = {
        {{"--raw", first, second}, kAllRead, "FIRST\nSECOND\n"},
        {{"--raw", empty}, kSomeWithout, ""},
        {{"--raw", first, empty, second}, kSomeWithout, "FIRST\nSECOND\n"},
        {{"--raw", missing, first}, kFailure, "FIRST\n"},
        {{"--raw", empty, missing}, kFailure, ""},
        {{"-s", "ean13,upca", first}, kSomeWithout, ""},
        {{"-s", "code39,all", "--raw", first}, kAllRead, "FIRST\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = read(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.back();
        EXPECT_EQ(run.out, c.out) << c.arguments.back();
    }
}

TEST_F(ReadProgramTest, UsageErrorsHelpAndVersion) {
    struct Case {
        std::vector<std::string> arguments;
        std::string errStart;
    };
    const std::vector<Case> errors = {
        {{}, "vorlinde-read: no picture file given\n"},
        {{"-s", "qrcode", "x.png"}, "vorlinde-read: unknown symbology 'qrcode'\n"},
        {{"--frobnicate", "x.png"}, "vorlinde-read: unknown option '--frobnicate'\n"},
        {{"--max-pixels", "lots", "x.png"},
         "vorlinde-read: --max-pixels needs a positive whole number, not 'lots'\n"},
    };
    // Every usage error exits with 1, prints nothing to standard output, and ends its message with
    // a line pointing to --help.
    for (const Case& c : errors) {
        const ProgramRun run = read(c.arguments);
        EXPECT_EQ(run.status, kFailure);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.errStart + "Try 'vorlinde-read --help' for more information.\n");
    }
    const ProgramRun help = read({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("Usage: vorlinde-read [OPTION]... FILE...\n"));
    const ProgramRun version = read({"--version"});
    EXPECT_EQ(version.status, 0);
    // The version must be three dot-separated numbers and nothing more on one line.
    EXPECT_TRUE(std::regex_match(version.out, std::regex("vorlinde-read \\d+\\.\\d+\\.\\d+\n")));
}

// A Code 39 symbol of one pixel per module zoomed by 125 per cent: only the extra reading
// passes read it, and --strict leaves them out. A crisp symbol reads the same either way.
TEST_F(ReadProgramTest, StrictReadsWithTheOrdinaryPassesOnly) {
    const std::string hard = VORLINDE_SOURCE_DIR "/tests/fixtures/hard/code39-125-bilinear.bmp";
    const std::string crisp = symbol("crisp.png", "CRISP-1");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string out;
    };
    // Options count wherever they stand, even after a file name. With --strict, the hard fixture
    // yields nothing and lowers the status of the whole run to 4 even when the crisp symbol is
    // read.
    const std::vector<Case> cases = {
        {{hard}, kAllRead, "Code 3 of 9:CODE-39 AB\n"},
        {{"--strict", hard}, kSomeWithout, ""},
        {{hard, "--strict", "--raw"}, kSomeWithout, ""},
        {{"--strict", crisp}, kAllRead, "CODE 128:CRISP-1\n"},
        {{"--strict", hard, crisp}, kSomeWithout, "CODE 128:CRISP-1\n"},
        {{hard, crisp}, kAllRead, "Code 3 of 9:CODE-39 AB\nCODE 128:CRISP-1\n"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = read(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments.front();
        EXPECT_EQ(run.out, c.out) << c.arguments.front();
    }
    // The help text must list --strict, indented by six spaces like a long option with no short
    // form.
    EXPECT_NE(read({"--help"}).out.find("\n      --strict "), std::string::npos);
}

TEST_F(ReadProgramTest, EachKindOfBadFileGivesOneLineAndTheOthersAreStillRead) {
    const std::string good = symbol("good.png", "GOOD");
    const QByteArray png = contents(good);
    // ImageMagick writes the JPEG: Qt's JPEG plugin, loaded into this process, trips
    // LeakSanitizer's walk of the thread-local storage of loaded libraries at exit.
    const ProgramRun convert =
        ProgramRun::run("/usr/bin/convert", {good, "-quality", "95", path("good.jpg")});
    ASSERT_EQ(convert.status, 0) << convert.err;
    const QByteArray jpeg = contents(path("good.jpg"));
    struct Case {
        std::string file;
        std::string reason;
    };
    // Truncated files keep the first half of a valid picture. The huge-header fixture claims
    // 100000 by 100000 pixels, ten billion, which is over the default limit of one hundred
    // million.
    const std::vector<Case> cases = {
        {path("missing.png"), "file not found"},
        {write("empty.png", {}), "empty file"},
        {write("words.png", "Dear reader,\nthis is not a picture.\n"),
         "not a picture in a format this program reads"},
        {write("cut.png", png.left(png.size() / 2)),
         "damaged or truncated picture data (the file ends too early)"},
        {VORLINDE_SOURCE_DIR "/tests/fixtures/cli/silent-failure.mng",
         "damaged picture data (the decoder gave no reason)"},
        {write("cut.jpg", jpeg.left(jpeg.size() / 2)),
         "truncated picture data (the file ends too early)"},
        {VORLINDE_SOURCE_DIR "/tests/fixtures/cli/huge-header.png",
         "picture of 100000x100000 pixels is over the limit of 100000000 pixels "
         "(--max-pixels)"},
    };
    for (const Case& c : cases) {
        // The bad file comes first and a good one after it, so each case proves that the error is
        // one line, the status is 1, and reading goes on.
        const ProgramRun run = read({"--raw", c.file, good});
        EXPECT_EQ(run.status, kFailure) << c.file;
        EXPECT_EQ(run.err, "vorlinde-read: " + c.file + ": " + c.reason + "\n");
        EXPECT_EQ(run.out, "GOOD\n") << c.file;
    }
    // The intact JPEG must read, so the truncated case fails only because of the cut.
    EXPECT_EQ(read({"--raw", path("good.jpg")}).out, "GOOD\n");
}

// A reader installed without its Qt formats module (or with a broken one) still reads PNG
// and JPEG, and says for every other picture what is missing.
TEST_F(ReadProgramTest, WithoutTheQtModuleOtherFormatsGiveOneLineEach) {
    const std::string alone = path("alone");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(alone)));
    // A copy in a folder of its own lacks the module beside the real program, so only formats
    // built into the reader remain.
    const std::string program = alone + "/vorlinde-read";
    ASSERT_TRUE(QFile::copy(VORLINDE_READ_PROGRAM, QString::fromStdString(program)));
    const std::string good = symbol("good.png", "GOOD");
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(good)));
    // Qt writes the BMP here from the decoded PNG, so it holds the same symbol in a format that
    // needs the module.
    ASSERT_TRUE(picture.save(QString::fromStdString(path("good.bmp"))));
    const ProgramRun run = ProgramRun::run(program, {"--raw", path("good.bmp"), good});
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.out, "GOOD\n");
    const std::string start = "vorlinde-read: " + path("good.bmp") +
                              ": BMP pictures are not readable without the module "
                              "vorlinde-read-qt-formats.so (";
    EXPECT_EQ(run.err.substr(0, start.size()), start) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    // Beside the real program the module is found and the same picture read.
    EXPECT_EQ(read({"--raw", path("good.bmp")}).out, "GOOD\n");
}

TEST_F(ReadProgramTest, UnreadableFile) {
    const std::string file = symbol("locked.png", "LOCKED");
    const std::string good = symbol("open.png", "OPEN");
    // Mode 0 takes every permission from the owner, so an ordinary user cannot open the file.
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    const std::vector<std::string> arguments = {"--raw", file, good};
    ProgramRun run;
    if (::geteuid() == 0) {
        // Root reads files whatever their permissions: run the reader as nobody, who may
        // enter the folder and read the other picture but not the locked one.
        ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 0755), 0);
        ASSERT_EQ(::chmod(good.c_str(), 0644), 0);
        constexpr unsigned kNobody = 65534;
        run = ProgramRun::runAsUser(kNobody, VORLINDE_READ_PROGRAM, arguments);
        // runWith returns 126 when the user change is refused and 127 when the program cannot be
        // run, so either case cannot test the permission message.
        if (run.status == 126 || run.status == 127) {
            GTEST_SKIP() << "nobody may not run the program from this folder";
        }
    } else {
        run = read(arguments);
    }
    EXPECT_EQ(run.status, kFailure);
    EXPECT_EQ(run.err, "vorlinde-read: " + file + ": cannot open: permission denied\n");
    EXPECT_EQ(run.out, "OPEN\n");
}

TEST_F(ReadProgramTest, PixelLimitIsAnOption) {
    const std::string file = symbol("limited.png", "LIMIT");
    QImage picture;
    ASSERT_TRUE(picture.load(QString::fromStdString(file)));
    // The product is taken in 64 bits so that width times height cannot overflow int.
    const std::int64_t pixels = std::int64_t{picture.width()} * picture.height();
    // A limit of exactly width times height still reads the picture. The one below it is refused,
    // and this also checks the "--max-pixels=N" spelling.
    EXPECT_EQ(read({"--raw", "--max-pixels", std::to_string(pixels), file}).out, "LIMIT\n");
    const ProgramRun refused = read({"--max-pixels=" + std::to_string(pixels - 1), file});
    EXPECT_EQ(refused.status, kFailure);
    EXPECT_NE(refused.err.find("over the limit of " + std::to_string(pixels - 1)),
              std::string::npos);
}

TEST_F(ReadProgramTest, StandardInput) {
    const std::string file = symbol("piped.png", "PIPED");
    // "-" reads the picture from standard input, and the JSON reports the file name as "-".
    const ProgramRun piped = read({"--json", "-"}, file);
    EXPECT_EQ(piped.status, kAllRead);
    EXPECT_TRUE(
        piped.out.starts_with("{\"file\":\"-\",\"symbology\":\"CODE 128\",\"text\":"
                              "\"PIPED\""))
        << piped.out;
    // Without an input file, standard input is /dev/null, so zero bytes give the "empty input"
    // message and status 1.
    const ProgramRun nothing = read({"-"});
    EXPECT_EQ(nothing.status, kFailure);
    EXPECT_EQ(nothing.err, "vorlinde-read: standard input: empty input\n");
}

TEST_F(ReadProgramTest, ProgressLineOnlyOnATerminalWithManyFiles) {
    std::vector<std::string> files;
    for (const char* name : {"p1.png", "p2.png", "p3.png", "p4.png", "p5.png"}) {
        // Each symbol holds its own file name, so "CODE 128:p5.png" proves the fifth picture was
        // read.
        files.push_back(symbol(name, name));
    }
    const ProgramRun terminal = ProgramRun::runOnTerminal(VORLINDE_READ_PROGRAM, files);
    EXPECT_EQ(terminal.status, kAllRead);
    // The progress line starts with a carriage return and counts files as "[index/total]" followed
    // by the path.
    EXPECT_NE(terminal.out.find("\r[5/5] " + files.back()), std::string::npos) << terminal.out;
    EXPECT_NE(terminal.out.find("CODE 128:p5.png"), std::string::npos);

    const ProgramRun few =
        ProgramRun::runOnTerminal(VORLINDE_READ_PROGRAM, {files[0], files[1], files[2]});
    // Three files on a terminal show no progress line at all, while five do.
    EXPECT_EQ(few.out.find('['), std::string::npos) << few.out;
    const ProgramRun redirected = read(files);
    // With output going to files, no progress line appears on standard error.
    EXPECT_EQ(redirected.err, "");
}

}  // namespace
}  // namespace vorlinde
