#include "loglist/laptimerange.h"

#include <QCoreApplication>
#include <QStringList>

namespace lw {

namespace {

const QString RangeDash = QStringLiteral(" - ");

std::optional<std::uint32_t> Digits(QStringView text, qsizetype least, qsizetype most)
{
    if (text.size() < least || text.size() > most)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c.unicode() - u'0');
    }
    return value;
}

// "ss" or "ss,m", "ss,mm", "ss,mmm" as milliseconds.
std::optional<std::uint32_t> SecondsPart(QStringView text)
{
    qsizetype comma = text.indexOf(u',');
    if (comma < 0)
        comma = text.indexOf(u'.');
    const auto seconds = Digits(comma < 0 ? text : text.left(comma), 2, 2);
    if (!seconds || *seconds > 59)
        return std::nullopt;
    if (comma < 0)
        return *seconds * 1000;
    QStringView fraction = text.mid(comma + 1);
    const auto thousandths = Digits(fraction, 1, 3);
    if (!thousandths)
        return std::nullopt;
    std::uint32_t scaled = *thousandths;
    for (qsizetype digits = fraction.size(); digits < 3; ++digits)
        scaled *= 10;
    return *seconds * 1000 + scaled;
}

std::optional<std::uint32_t> SideOf(const QString& typed, const char* which, QString* error)
{
    const std::optional<std::uint32_t> time = ParseLapTime(typed);
    if (!time && error)
        *error = QCoreApplication::translate("LapTimeRange", "The %1 time \"%2\" is not a lap time. Write it as "
                                                             "m:ss,mmm, for example 1:42,500, or leave it empty.")
                     .arg(QCoreApplication::translate("LapTimeRange", which), typed.trimmed());
    return time;
}

}  // namespace

std::optional<std::uint32_t> ParseLapTime(const QString& text)
{
    const QStringList parts = text.trimmed().split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const auto seconds = SecondsPart(parts.constLast());
    const auto leading = Digits(parts.constFirst(), 1, parts.size() == 3 ? 3 : 5);
    if (!seconds || !leading)
        return std::nullopt;
    if (parts.size() == 2)
        return *leading * 60000 + *seconds;
    const auto minutes = Digits(parts[1], 2, 2);
    if (!minutes || *minutes > 59)
        return std::nullopt;
    return (*leading * 60 + *minutes) * 60000 + *seconds;
}

std::optional<LapTimeRange> ParseLapTimeRange(const QString& from, const QString& to, QString* error)
{
    LapTimeRange range;
    if (!from.trimmed().isEmpty()) {
        range.from = SideOf(from, "first", error);
        if (!range.from)
            return std::nullopt;
    }
    if (!to.trimmed().isEmpty()) {
        range.to = SideOf(to, "second", error);
        if (!range.to)
            return std::nullopt;
    }
    if (range.from && range.to && *range.from > *range.to) {
        if (error)
            *error = QCoreApplication::translate("LapTimeRange", "The first time lies above the second.");
        return std::nullopt;
    }
    return range;
}

QString LapTimeRangeKey(const LapTimeRange& range)
{
    const auto side = [](const std::optional<std::uint32_t>& time) {
        if (!time)
            return QString();
        return QStringLiteral("%1:%2,%3")
            .arg(*time / 60000)
            .arg(*time / 1000 % 60, 2, 10, QChar(u'0'))
            .arg(*time % 1000, 3, 10, QChar(u'0'));
    };
    return (side(range.from) + RangeDash + side(range.to)).trimmed();
}

LapTimeRange LapTimeRangeOfKey(const QString& key)
{
    const qsizetype dash = key.indexOf(u'-');
    if (dash < 0)
        return {};
    return {ParseLapTime(key.left(dash)), ParseLapTime(key.mid(dash + 1))};
}

bool BestLapInRange(const QString& bestLapText, const LapTimeRange& range)
{
    const std::optional<std::uint32_t> best = ParseLapTime(bestLapText);
    return best && range.contains(*best);
}

}  // namespace lw
