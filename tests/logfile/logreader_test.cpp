/*
 * Checks the low-level reading of log files: header fields and pointers, event and setup texts,
 * numbers, character decoding, and files that are short, gone, in use or not regular files. Most
 * tests build a SampleLog and overwrite chosen bytes through its patches, which puts raw data into
 * the file that the plain fields could not express. WrittenLog then writes and opens it, and the
 * readers are compared with the expected text or number. The common rule is that bytes which
 * cannot be read count as zero, so failures show up as empty texts and zero pointers.
 */
#include "logfixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#endif

namespace lw {
namespace {

using sample::SampleLog;
using test::Bytes;
using test::WrittenLog;

constexpr std::uint64_t NameOffset = ld::NameField.offset;
// Also the place of the event block in a default SampleLog; tests that leave the event alone count
// on it.
constexpr std::uint32_t EventAt = 2000;

struct TextCase {
    const char* label;
    // Built with an explicit length where a NUL is inside, since a plain literal would end there.
    std::string bytes;  // written over the field
    // In UTF-8, while the bytes in the file are Windows-1252; the single byte 0x80 becomes the
    // three bytes of the euro sign.
    std::string expected;
};

// Test names and failure messages show the case by its label.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.label; }

class HeaderTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(HeaderTextTest, NameFieldIsCutAtNulAndTrimmedOfBlanks)
{
    SampleLog log;
    // The name comes from the patch alone. The car is checked as well, to show that a name filling
    // all 64 bytes without a NUL leaves its neighbours readable.
    log.name.clear();
    log.car = "Lister Storm";
    log.patches = {{NameOffset, GetParam().bytes}};
    const WrittenLog written(log);
    EXPECT_EQ(written.header().name(), GetParam().expected);
    EXPECT_EQ(written.header().car(), "Lister Storm");
}

INSTANTIATE_TEST_SUITE_P(Fields, HeaderTextTest, ::testing::Values(
    TextCase{"BlanksAroundWord", Bytes("  Monza  \0\0\0", 12), "Monza"},
    TextCase{"BytesAfterNul", Bytes("Monza\0junk", 10), "Monza"},
    TextCase{"NulFirst", Bytes("\0Monza", 6), ""},
    TextCase{"AllBlanks", std::string(64, ' '), ""},
    TextCase{"NoNulFillsTheField", std::string(64, 'A'), std::string(64, 'A')},
    TextCase{"OnlyBlanksAreTrimmed", Bytes("\tTab\t\0", 6), "\tTab\t"},
    TextCase{"InnerBlanksKept", Bytes(" Circuit de  Spa \0", 18), "Circuit de  Spa"},
    TextCase{"Windows1252", Bytes("S\xE9" "bastien \x80\0", 11), "S\xC3\xA9" "bastien \xE2\x82\xAC"}),
    [](const auto& info) { return std::string(info.param.label); });

class EventTextTest : public ::testing::TestWithParam<TextCase> {};

// The patches depend on their order: the X's fill the field first, then the case's bytes go on
// top. With 63 R's the 64th byte stays X, so reading one byte too many would show. In the other
// cases the X's are the leftovers behind the NUL.
TEST_P(EventTextTest, RoundIsReadUpTo63BytesBeforeNul)
{
    SampleLog log;
    log.event = sample::EventBlock{EventAt, "", "Race", "Clear"};
    // The 64th byte of the field is never part of the text.
    log.patches = {{EventAt, std::string(64, 'X')}, {EventAt, GetParam().bytes}};
    const WrittenLog written(log);
    const EventTexts texts = ReadEventTexts(written.file(), written.header().eventPointer());
    EXPECT_EQ(texts.round, GetParam().expected);
    EXPECT_EQ(texts.session, "Race");
    EXPECT_EQ(texts.weather, "Clear");
}

INSTANTIATE_TEST_SUITE_P(Fields, EventTextTest, ::testing::Values(
    TextCase{"SixtyThreeBytesNoNul", std::string(63, 'R'), std::string(63, 'R')},
    TextCase{"NulFirst", Bytes("\0Round 1", 8), ""},
    TextCase{"AllBlanks", Bytes("      \0", 7), ""},
    TextCase{"BlanksAroundWord", Bytes("  Round 3  \0", 12), "Round 3"},
    TextCase{"BytesAfterNul", Bytes("Round 4\0Round 5", 15), "Round 4"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LogHeaderTest, PointersAndFieldsAreReadFromTheirPlaces)
{
    SampleLog log;
    log.date = "12/03/2005";
    log.time = "14:37:05";
    log.venue = "Spa";
    log.setup = "Spa race.svm";
    // Three different bytes, so a wrong byte order shows. Were the fourth byte read too, the 0xFF
    // patched in below would turn the pointer into 0xFF0A1B2C.
    log.laps->offset = 0x0A1B2C;
    // The fourth byte of each pointer belongs to no pointer.
    log.patches = {{23, "\xFF"}, {39, "\xFF"}};
    const WrittenLog written(log);
    const LogHeader& header = written.header();
    EXPECT_TRUE(header.hasMarker());
    EXPECT_EQ(header.lapBlockPointer(), 0x0A1B2Cu);
    EXPECT_EQ(header.eventPointer(), EventAt);
    EXPECT_EQ(header.date(), "12/03/2005");
    // The seconds are dropped: the field holds 14:37:05.
    EXPECT_EQ(header.time(), "14:37");
    EXPECT_EQ(header.name(), "Driver");
    EXPECT_EQ(header.car(), "Ferrari 550 Maranello");
    EXPECT_EQ(header.venue(), "Spa");
    EXPECT_EQ(header.setup(), "Spa race.svm");
}

TEST(LogHeaderTest, MarkerIsTheFirstByteAlone)
{
    const struct {
        std::string firstBytes;
        // The backquote differs from '@' in a single bit, the one that separates upper from lower
        // case letters, so the comparison must be exact.
        bool marker;
    } cases[] = {{"@", true}, {"@XYZ", true}, {Bytes("\0", 1), false}, {"A@", false}, {"`", false}};
    for (const auto& c : cases) {
        SampleLog log;
        log.patches = {{0, c.firstBytes}};
        EXPECT_EQ(WrittenLog(log).header().hasMarker(), c.marker) << c.firstBytes;
    }
}

TEST(LogTextTest, OffsetZeroReadsNothing)
{
    const WrittenLog written(SampleLog{});
    // The file does start with '@', so an empty result shows that offset 0 is taken as "no text"
    // and not as a place to read.
    EXPECT_EQ(ReadLogText(written.file(), 0, 63), "");
    EXPECT_EQ(ReadLogText(written.file(), 1, 3), "");  // offset 1 holds NULs after the '@'
    // The limit of 3 bytes cuts "Monza" short without a NUL.
    EXPECT_EQ(ReadLogText(written.file(), ld::VenueField.offset, 3), "Mon");
}

TEST(LogTextTest, EventPointerZeroGivesEmptyTexts)
{
    SampleLog log;
    log.event.reset();
    // Puts readable text at the start of the file, which would turn up as the round if pointer 0
    // were followed.
    log.patches = {{0, "@Round"}};
    const WrittenLog written(log);
    ASSERT_EQ(written.header().eventPointer(), 0u);
    const EventTexts texts = ReadEventTexts(written.file(), 0);
    EXPECT_EQ(texts.round, "");
    EXPECT_EQ(texts.session, "");
    EXPECT_EQ(texts.weather, "");
}

TEST(LogUInt32Test, LittleEndianAndUnsigned)
{
    SampleLog log;
    // Ends the file two bytes into the number at 3008, which then reads AB CD 00 00, or 0xCDAB.
    log.fileSize = 3010;
    log.patches = {{3000, "\x78\x56\x34\x12"}, {3004, "\xFF\xFF\xFF\xFF"}, {3008, "\xAB\xCD"}};
    const WrittenLog written(log);
    EXPECT_EQ(ReadLogUInt32(written.file(), 3000), 0x12345678u);
    EXPECT_EQ(ReadLogUInt32(written.file(), 3004), 0xFFFFFFFFu);
    EXPECT_EQ(ReadLogUInt32(written.file(), 3008), 0xCDABu);  // the bytes past the end are 0
    EXPECT_EQ(ReadLogUInt32(written.file(), 3010), 0u);
}

// Unlike the event texts, the setup text is still read when the event pointer is 0, as the
// noEventBlock case shows. Tabs and line ends must survive, because they make up the columns and
// lines.
TEST(SetupTextTest, EndsAtNulAndKeepsLineAndColumnBytes)
{
    const struct {
        const char* label;
        std::optional<sample::EventBlock> event;
        std::string text;
        std::string expected;
    } cases[] = {
        {"columns", sample::EventBlock{}, "A\tB\r\n\tC\r\n", "A\tB\r\n\tC\r\n"},
        {"noEventBlock", std::nullopt, "Fuel\t45 L\r\n", "Fuel\t45 L\r\n"},
        {"codePage", sample::EventBlock{}, "Pression \xE9t\xE9", "Pression \xC3\xA9t\xC3\xA9"},
        {"empty", sample::EventBlock{}, "", ""},
    };
    for (const auto& c : cases) {
        SampleLog log;
        log.event = c.event;
        log.setupText = c.text;
        const WrittenLog written(log);
        EXPECT_EQ(ReadSetupText(written.file(), written.header().eventPointer()), c.expected) << c.label;
    }
}

TEST(SetupTextTest, WithoutNulEndsAtTheEndOfTheFile)
{
    SampleLog log;
    log.laps.reset();
    log.setupText = std::string(10000, 'S');  // longer than one piece of the reader
    // Cuts the 10000 letters after 9000, so the text meets the end of the file and no NUL.
    log.fileSize = EventAt + ld::SetupTextOffset + 9000;
    const WrittenLog written(log);
    EXPECT_EQ(ReadSetupText(written.file(), EventAt), std::string(9000, 'S'));
}

// The range 0x80 to 0x9F is where Windows-1252 departs from Latin-1. Its five unassigned bytes,
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D, become the control characters of the same number; from 0xA0 on,
// byte and code point are equal.
TEST(DecodeTest, Windows1252ToUtf8)
{
    const struct {
        std::uint8_t byte;
        std::string utf8;
    } cases[] = {
        {'A', "A"},           {0x7F, "\x7F"},          {0x80, "\xE2\x82\xAC"}, {0x81, "\xC2\x81"},
        {0x8A, "\xC5\xA0"},   {0x8D, "\xC2\x8D"},      {0x8F, "\xC2\x8F"},     {0x90, "\xC2\x90"},
        {0x92, "\xE2\x80\x99"}, {0x99, "\xE2\x84\xA2"}, {0x9D, "\xC2\x9D"},    {0x9F, "\xC5\xB8"},
        {0xA0, "\xC2\xA0"},   {0xE9, "\xC3\xA9"},      {0xFF, "\xC3\xBF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeWindows1252(&c.byte, 1), c.utf8) << int(c.byte);
}

TEST(LogFileTest, VanishedFileReadsAsZeros)
{
    const test::TempFolder folder;
    const LogFile file(folder.path() / "gone.ld");
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.size(), 0u);
    const LogHeader header = ReadLogHeader(file);
    EXPECT_FALSE(header.hasMarker());
    EXPECT_EQ(header.lapBlockPointer(), 0u);
    EXPECT_EQ(ReadSetupText(file, 0), "");
    EXPECT_EQ(ReadLogHeader(folder.path() / "gone.ld").name(), "");
}

TEST(LogFileTest, BytesPastTheEndReadAsZero)
{
    SampleLog log;
    log.fileSize = 4;
    log.patches = {{0, "@ABC"}};
    const WrittenLog written(log);
    // Filled with 0xEE so that the zeros expected past the end must have been written by the
    // reader.
    std::vector<std::uint8_t> bytes(8, 0xEE);
    written.file().read(2, bytes.data(), bytes.size());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{'B', 'C', 0, 0, 0, 0, 0, 0}));
    // An offset beyond 32 bits: cut to 32 bits it would be 0 and return '@'.
    EXPECT_EQ(written.file().readByte(1ull << 40), 0);
}

TEST(LogFileTest, ReadsAFileThatAnotherHandleHoldsOpenForWriting)
{
    const test::TempFolder folder;
    const auto path = folder.path() / "live.ld";
    sample::WriteLog(path, SampleLog{});
    // The in flag keeps the contents; an ofstream opened with out alone would empty the file.
    std::ofstream game(path, std::ios::binary | std::ios::in | std::ios::out);
    ASSERT_TRUE(game.is_open());
    EXPECT_EQ(ReadLogHeader(path).venue(), "Monza");
}

#ifdef _WIN32
// A device name opens the device itself; the reader leaves it alone as it does any file that is
// not on a disk.
TEST(LogFileTest, ADeviceNameIsNotRead)
{
    const test::TempFolder folder;
    const LogFile file(folder.path() / L"nul.ld");
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(ReadLogHeader(file).venue(), "");
}
#else
// Opens a FIFO for writing once the deadline has passed, which lets a reader that waits for a
// writer go on: a test of a waiting reader then fails instead of hanging.
class FifoRescue {
public:
    FifoRescue(const std::filesystem::path& fifo, std::chrono::milliseconds after)
        : thread_([this, fifo, after] { run(fifo, std::chrono::steady_clock::now() + after); })
    {
    }
    ~FifoRescue()
    {
        // The flag must be set before the join, or the loop would never end. The wait is about one
        // sleep of 10 ms.
        stop_ = true;
        thread_.join();
    }
    bool wasNeeded() const { return needed_; }

private:
    void run(const std::filesystem::path& fifo, std::chrono::steady_clock::time_point deadline)
    {
        // Goes on after a success, because the test opens the FIFO more than once and a later open
        // could wait as well.
        while (!stop_) {
            // Without a reader waiting, this open fails at once (ENXIO).
            const int fd = std::chrono::steady_clock::now() < deadline ? -1 : ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            // A non-blocking open for writing succeeds only while a reader has the FIFO open.
            // Closing it again gives that reader an end of file.
            if (fd >= 0) {
                needed_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<bool> needed_{false};
    // Declared last, since members are initialized in order: the thread uses both flags as soon as
    // it starts.
    std::thread thread_;
};

// A listed log replaced by a FIFO: opening it for reading would wait for a writer without end.
TEST(LogFileTest, AFifoIsNotReadAndNotWaitedFor)
{
    const test::TempFolder folder;
    const auto path = folder.path() / "fifo.ld";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    // Started before the first open, which might block. Being declared after the folder, it is
    // destroyed first, so the thread has ended before the folder goes.
    const FifoRescue rescue(path, std::chrono::seconds(5));

    const LogFile file(path);
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(ReadLogHeader(path).venue(), "");

    // The checks above are not enough: a reader released by the rescue would find an end of file
    // and report an empty venue too.
    EXPECT_FALSE(rescue.wasNeeded()) << "the reader waited for a writer";
}
#endif

}  // namespace
}  // namespace lw
