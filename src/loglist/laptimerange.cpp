/*
 * Turns lap times and ranges of them from text into milliseconds and back, and tests best-lap
 * texts against a range. ParseLapTime is the one reader of times, used for typed fields, stored
 * keys and the list's own texts alike. Ranges come from typed fields or from a key, can be
 * narrowed by one another, and are written out as a key or as a translated sentence. No state is
 * kept between calls.
 */
#include "loglist/laptimerange.h"

#include "logfile/lapanalysis.h"

#include <QCoreApplication>

#include <algorithm>

namespace lw {

namespace {

const QString KeyDash = QStringLiteral(" - ");
// Minutes beyond four digits would overflow the milliseconds; no lap lasts a week.
constexpr qsizetype MostMinuteDigits = 4;

// Free functions have no tr() of their own, so the texts are looked up under this context;
// translations must be filed under the same name.
QString Tr(const char* text)
{
    return QCoreApplication::translate("LapTimeRange", text);
}

bool IsDigit(QChar c)
{
    // Only ASCII digits count. QChar::isDigit would also accept those of other scripts, which
    // DigitValue would turn into wrong numbers.
    return c >= u'0' && c <= u'9';
}

std::uint32_t DigitValue(QChar c)
{
    return static_cast<std::uint32_t>(c.unicode() - u'0');
}

QString TimeText(std::uint32_t timeMs)
{
    return QString::fromStdString(FormatLapTime(timeMs));
}

QString SideText(const std::optional<std::uint32_t>& time)
{
    return time ? TimeText(*time) : QString();
}

// An empty field leaves its side open; a field that is not a time says so, naming the field.
bool ReadSide(const QString& typed, const QString& refusal, std::optional<std::uint32_t>& side, QString* error)
{
    if (typed.trimmed().isEmpty())
        return true;
    // A refused field leaves side empty, just as an open one does, so callers have to go by the
    // returned bool. The reason is written only when error is not null.
    side = ParseLapTime(typed);
    if (!side && error)
        *error = refusal.arg(typed.trimmed());
    return side.has_value();
}

}  // namespace

// One pass over the characters: a range step reads every row's Best lap text with it.
std::optional<std::uint32_t> ParseLapTime(QStringView text)
{
    // The list's own texts have no spaces around them; a typed one may.
    if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
        text = text.trimmed();
    const QChar* at = text.begin();
    const QChar* const end = text.end();
    std::uint32_t minutes = 0;
    const QChar* const minutesStart = at;
    for (; at != end && IsDigit(*at); ++at) {
        // Stops at a fifth digit: 9999 minutes are 599,940,000 ms, which fits 32 bits, while 99999
        // minutes would not.
        if (at - minutesStart == MostMinuteDigits)
            return std::nullopt;
        minutes = minutes * 10 + DigitValue(*at);
    }
    // At least one minute digit and the colon are required, so ":42" and "42" are both refused.
    if (at == minutesStart || at == end || *at != u':')
        return std::nullopt;
    ++at;
    // Seconds need two digits: "1:5" is refused, "1:05" accepted. The length is tested first so
    // that at[1] is never read past the end.
    if (end - at < 2 || !IsDigit(at[0]) || !IsDigit(at[1]))
        return std::nullopt;
    const std::uint32_t seconds = DigitValue(at[0]) * 10 + DigitValue(at[1]);
    at += 2;
    if (seconds > 59)
        return std::nullopt;
    const std::uint32_t whole = minutes * 60000 + seconds * 1000;
    if (at == end)
        return whole;
    if (*at != u',' && *at != u'.')
        return std::nullopt;
    ++at;
    // "5" is 500 ms, "05" 50 ms, "005" 5 ms.
    std::uint32_t thousandths = 0;
    std::uint32_t scale = 100;
    if (at == end || end - at > 3)
        return std::nullopt;
    // For "1:42,5" the whole part is 102000 and the first digit adds 5 * 100, giving 102500.
    for (; at != end; ++at, scale /= 10) {
        if (!IsDigit(*at))
            return std::nullopt;
        thousandths += DigitValue(*at) * scale;
    }
    return whole + thousandths;
}

std::optional<LapTimeRange> ParseLapTimeRange(const QString& from, const QString& to, QString* error)
{
    LapTimeRange range;
    if (!ReadSide(from, Tr("The From time \"%1\" is not a lap time. Write it as m:ss,mmm, for example 1:42,500, "
                           "or leave it empty."),
                  range.from, error))
        return std::nullopt;
    if (!ReadSide(to, Tr("The To time \"%1\" is not a lap time. Write it as m:ss,mmm, for example 1:42,500, or "
                         "leave it empty."),
                  range.to, error))
        return std::nullopt;
    // Equal times pass, since both ends belong to the range.
    if (range.from && range.to && *range.from > *range.to) {
        if (error)
            *error = Tr("The From time %1 is slower than the To time %2: no best lap lies between them. Put the "
                        "quicker time first.")
                         .arg(TimeText(*range.from), TimeText(*range.to));
        return std::nullopt;
    }
    return range;
}

QString LapTimeRangeKey(const LapTimeRange& range)
{
    // Trimming drops the separator's outer space beside an open side: an open start gives "-
    // 1:45,000", and two open sides give "-".
    return (SideText(range.from) + KeyDash + SideText(range.to)).trimmed();
}

std::optional<LapTimeRange> LapTimeRangeOfKey(const QString& key)
{
    // A lap time holds no dash, so the first one separates the sides; a second one ends up in the
    // right side and makes it unreadable.
    const qsizetype dash = key.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    const QStringView from = QStringView(key).left(dash).trimmed();
    const QStringView to = QStringView(key).mid(dash + 1).trimmed();
    LapTimeRange range{ParseLapTime(from), ParseLapTime(to)};
    // ParseLapTime gives nullopt for empty and malformed text alike; only the emptiness test tells
    // an open side from a bad key. The order of the two times is not checked here.
    if ((!from.isEmpty() && !range.from) || (!to.isEmpty() && !range.to))
        return std::nullopt;
    return range;
}

LapTimeRange Narrowed(const LapTimeRange& range, const LapTimeRange& within)
{
    const auto tighter = [](const std::optional<std::uint32_t>& a, const std::optional<std::uint32_t>& b,
                            const auto& pick) -> std::optional<std::uint32_t> {
        // An open side sets no limit, so the other range's limit stands; with both open the result
        // is open too.
        if (!a || !b)
            return a ? a : b;
        return pick(*a, *b);
    };
    // Ranges that do not meet give a from above the to: 1:30-1:35 within 1:40-1:45 becomes
    // 1:40-1:35, which contains no time.
    return {tighter(range.from, within.from, [](auto a, auto b) { return std::max(a, b); }),
            tighter(range.to, within.to, [](auto a, auto b) { return std::min(a, b); })};
}

QString LapTimeRangeText(const LapTimeRange& range)
{
    if (range.from && range.to)
        return Tr("Best lap %1 to %2").arg(TimeText(*range.from), TimeText(*range.to));
    if (range.from)
        return Tr("Best lap from %1").arg(TimeText(*range.from));
    if (range.to)
        return Tr("Best lap up to %1").arg(TimeText(*range.to));
    return Tr("Best lap: any valid time");
}

bool BestLapInRange(QStringView bestLapText, const LapTimeRange& range)
{
    // Texts such as "No valid time" do not parse, so their rows are left out even when both sides
    // are open.
    const std::optional<std::uint32_t> best = ParseLapTime(bestLapText);
    return best && range.contains(*best);
}

}  // namespace lw
