// lapwarden-samplelog: writes MoTeC .ld logs in the layout Lapwarden reads.
#include "samplelog.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The usage text below names this number twice by hand as 36, in words the compiler cannot check,
// or once as "36 varied logs"; change both together.
constexpr int DemoLogCount = 36;

// A raw string, so the backslashes in it are printed as they stand.
constexpr const char* Usage = R"(Usage:
  lapwarden-samplelog --demo DIR [--seed N]       write the demo folder (36 varied logs)
  lapwarden-samplelog --count N DIR [--seed N]    write N varied logs (for benchmarks)
  lapwarden-samplelog --out FILE [OPTION...]      write one log from the options below
  lapwarden-samplelog --help

Options of --out (texts are written as raw bytes; \t, \r, \n and \xHH are unescaped):
  --name TEXT --car TEXT --venue TEXT --setup TEXT    header texts
  --date DD/MM/YYYY --time hh:mm[:ss]                 header date (day first, as MoTeC writes it) and time
  --round TEXT --session TEXT --weather TEXT          event block texts
  --setup-text TEXT                                   the setup text (NUL-ended)
  --event-at N        event pointer E (default 2000)
  --no-event          no event block (E = 0; the setup text goes to offset 6546)
  --no-marker         no '@' at offset 0
  --laps T1,T2,...    lap times in milliseconds
  --no-laps           no lap block (P = 0)
  --lap-block-at N    lap block pointer P (default: after the setup text)
  --first N --last N  override F and L (the laps are written at F)
  --present N         present lap count (default: the number of laps)
  --signature-at N    "MINTWIN.EXE" at P + N (default 16; -1 is the first byte of the window)
  --no-signature      leave the signature out
  --size N            pad with zeros or cut the file to N bytes
  --patch OFFSET:HEX  write raw bytes (e.g. 23:ff) after everything else
)";

// Ends the run through the handler in main, which prints the message with the usage. As it never
// returns, HexDigit needs no value after its last test.
[[noreturn]] void Fail(const std::string& message)
{
    throw std::invalid_argument(message);
}

// Reads a decimal number that must fill the whole text: "-1" is accepted, while "", "12a", " 12"
// and "+12" fail.
long long Number(std::string_view text)
{
    long long value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size())
        Fail("not a number: " + std::string(text));
    return value;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    Fail(std::string("not a hex digit: ") + c);
}

// Two digits make a byte, so "1f" gives 1 * 16 + 15 = 31. An empty text gives no bytes.
std::string Hex(std::string_view text)
{
    if (text.size() % 2 != 0)
        Fail("odd number of hex digits: " + std::string(text));
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); i += 2)
        bytes += static_cast<char>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1]));
    return bytes;
}

// \t, \r, \n, \\ and \xHH, so that setup texts and code-page bytes fit on a command line.
std::string Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char code = text[++i];
        // At this point i stands on the x, and both digits must still follow. With fewer, the case
        // below applies and leaves a plain x.
        if (code == 'x' && i + 2 < text.size()) {
            out += Hex(text.substr(i + 1, 2));
            // Skips the two digits; the loop itself steps past the x.
            i += 2;
        } else {
            // An unknown code stands for itself, which is also how a double backslash becomes a
            // single one.
            out += code == 't' ? '\t' : code == 'r' ? '\r' : code == 'n' ? '\n' : code;
        }
    }
    return out;
}

// Splits at the commas: "0,95000" gives two laps. An empty text gives an empty list and a comma at
// the end is ignored, but an empty entry before a comma fails in Number.
std::vector<std::uint32_t> LapList(std::string_view text)
{
    std::vector<std::uint32_t> laps;
    while (!text.empty()) {
        const auto comma = text.find(',');
        // Without a comma the length is npos, and substr then takes the rest of the text.
        laps.push_back(static_cast<std::uint32_t>(Number(text.substr(0, comma))));
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return laps;
}

// Walks once through the command line, without the program's name. Options and their values come
// from the same sequence, so each option must take exactly the words that belong to it.
class Arguments {
public:
    Arguments(int argc, char** argv) : words_(argv + 1, argv + argc) {}
    bool done() const { return next_ == words_.size(); }
    std::string word()
    {
        // Reached when the last option lacks its value.
        if (done())
            Fail("missing argument");
        return words_[next_++];
    }

private:
    std::vector<std::string> words_;
    std::size_t next_ = 0;
};

// Makes the block when it is missing, so an event option after --no-event brings it back with
// default values. The order on the command line therefore matters.
lw::sample::EventBlock& Event(lw::sample::SampleLog& log)
{
    if (!log.event)
        log.event = lw::sample::EventBlock{};
    return *log.event;
}

// The same for the lap block: --laps after --no-laps restores it, and --no-laps after --laps drops
// the times.
lw::sample::LapBlock& Laps(lw::sample::SampleLog& log)
{
    if (!log.laps)
        log.laps = lw::sample::LapBlock{};
    return *log.laps;
}

// Applies one option of --out; false when the option is not one of them.
bool ApplyLogOption(const std::string& option, Arguments& args, lw::sample::SampleLog& log)
{
    using Text = std::string lw::sample::SampleLog::*;
    // Pairs each option with the member it sets, so one loop serves all the options that just
    // store a text.
    static const std::pair<const char*, Text> headerTexts[] = {
        {"--name", &lw::sample::SampleLog::name},   {"--car", &lw::sample::SampleLog::car},
        {"--venue", &lw::sample::SampleLog::venue}, {"--setup", &lw::sample::SampleLog::setup},
        {"--date", &lw::sample::SampleLog::date},   {"--time", &lw::sample::SampleLog::time},
        {"--setup-text", &lw::sample::SampleLog::setupText}};
    for (const auto& [name, field] : headerTexts) {
        if (option == name) {
            log.*field = Unescape(args.word());
            return true;
        }
    }
    // Options take effect in the order given. A repeated one replaces the earlier value, except
    // --patch, which adds to a list.
    if (option == "--round") Event(log).round = Unescape(args.word());
    else if (option == "--session") Event(log).session = Unescape(args.word());
    else if (option == "--weather") Event(log).weather = Unescape(args.word());
    else if (option == "--event-at") Event(log).offset = static_cast<std::uint32_t>(Number(args.word()));
    else if (option == "--no-event") log.event.reset();
    else if (option == "--no-marker") log.marker = false;
    else if (option == "--laps") Laps(log).lapTimesMs = LapList(args.word());
    else if (option == "--no-laps") log.laps.reset();
    else if (option == "--lap-block-at") Laps(log).offset = static_cast<std::uint32_t>(Number(args.word()));
    else if (option == "--first") Laps(log).firstEntry = static_cast<std::uint32_t>(Number(args.word()));
    else if (option == "--last") Laps(log).lastEntry = static_cast<std::uint32_t>(Number(args.word()));
    else if (option == "--present") Laps(log).presentLapCount = static_cast<std::uint8_t>(Number(args.word()));
    else if (option == "--signature-at") Laps(log).signatureAt = Number(args.word());
    else if (option == "--no-signature") Laps(log).signatureAt.reset();
    else if (option == "--size") log.fileSize = static_cast<std::uint64_t>(Number(args.word()));
    else if (option == "--patch") {
        const std::string patch = args.word();
        const auto colon = patch.find(':');
        if (colon == std::string::npos)
            Fail("--patch wants OFFSET:HEX");
        // "23:ff" becomes offset 23 and the single byte 0xFF.
        log.patches.emplace_back(static_cast<std::uint64_t>(Number(patch.substr(0, colon))), Hex(patch.substr(colon + 1)));
    } else
        return false;
    return true;
}

// Reads the whole command line before writing, so a wrong option leaves no files behind. A folder
// and a single log can be asked for in one run, and both are then written.
int Run(int argc, char** argv)
{
    Arguments args(argc, argv);
    lw::sample::SampleLog log;
    std::string out, folder;
    int count = 0;
    // A fixed default, so that runs without --seed repeat the same logs.
    unsigned seed = 1;
    while (!args.done()) {
        const std::string option = args.word();
        // Ends at once, whatever was read before it.
        if (option == "--help" || option == "-h") {
            std::cout << Usage;
            return 0;
        }
        // This and --count fill the same two variables, so the later one wins.
        if (option == "--demo") {
            folder = args.word();
            count = DemoLogCount;
        } else if (option == "--count") {
            count = static_cast<int>(Number(args.word()));
            folder = args.word();
        } else if (option == "--seed") {
            seed = static_cast<unsigned>(Number(args.word()));
        } else if (option == "--out") {
            // Just noted here, because options for the log's content may still follow.
            out = args.word();
        } else if (!ApplyLogOption(option, args, log)) {
            Fail("unknown option: " + option);
        }
    }
    if (!folder.empty())
        lw::sample::WriteDemoFolder(folder, count, seed);
    if (!out.empty())
        lw::sample::WriteLog(out, log);
    // Options that describe a log without --out end here too.
    if (folder.empty() && out.empty())
        Fail("nothing to write");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Run(argc, argv);
    } catch (const std::exception& error) {
        // Errors from writing files arrive here as well as wrong arguments, and all give exit code
        // 2.
        std::cerr << "lapwarden-samplelog: " << error.what() << "\n\n" << Usage;
        return 2;
    }
}
