/*
 * Splits stored dates of the form AA/BB/CCCC, settles which of the first two groups is the day,
 * and turns them into year-first text that sorts by time. OwnDateOrder judges a single date,
 * FolderDateOrder tallies those verdicts, and DateReading falls back from a chosen order to the
 * date's own and then to the folder's. DateTimeText applies such an order, and HasRealDate and
 * DateTimeSortText work on the text it produces. A date that does not split, or names no calendar
 * day, is passed on as it was stored.
 */
#include "loglist/storeddate.h"

#include <QDate>

#include <optional>

namespace lw {

namespace {

// The stored form: two digits, '/', two digits, '/', four digits.
struct DateGroups {
    int first;
    int second;
    int year;
};

// A sign or a space fails like any other character that is not a digit. SplitDate passes at most
// four characters, so value cannot overflow.
std::optional<int> Digits(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<DateGroups> SplitDate(std::string_view date)
{
    // The length is tested first, so that the indexing here and the substr calls below stay within
    // the text.
    if (date.size() != 10 || date[2] != '/' || date[5] != '/')
        return std::nullopt;
    const auto first = Digits(date.substr(0, 2));
    const auto second = Digits(date.substr(3, 2));
    const auto year = Digits(date.substr(6, 4));
    if (!first || !second || !year)
        return std::nullopt;
    return DateGroups{*first, *second, *year};
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

DateOrder OwnDateOrder(std::string_view date)
{
    const auto groups = SplitDate(date);
    if (!groups)
        return DateOrder::Automatic;
    // 13/05/2024 gives DayFirst and 05/13/2024 MonthFirst; in 05/06/2024 and 13/14/2024 both flags
    // are equal, so neither decides.
    const bool firstIsDay = groups->first > 12;
    const bool secondIsDay = groups->second > 12;
    if (firstIsDay == secondIsDay)
        return DateOrder::Automatic;
    return firstIsDay ? DateOrder::DayFirst : DateOrder::MonthFirst;
}

void FolderDateOrder::add(std::string_view date)
{
    const DateOrder own = OwnDateOrder(date);
    if (own == DateOrder::DayFirst)
        ++dayFirst_;
    else if (own == DateOrder::MonthFirst)
        ++monthFirst_;
}

DateOrder FolderDateOrder::order() const
{
    return monthFirst_ > dayFirst_ ? DateOrder::MonthFirst : DateOrder::DayFirst;
}

DateOrder DateReading::orderOf(std::string_view date) const
{
    if (chosen_ != DateOrder::Automatic)
        return chosen_;
    const DateOrder own = OwnDateOrder(date);
    return own != DateOrder::Automatic ? own : folder_;
}

QString DateTimeText(const QString& date, const QString& time, DateOrder order)
{
    const auto joined = [&](const QString& shownDate) {
        if (time.isEmpty())
            return shownDate;
        return shownDate.isEmpty() ? time : shownDate + QLatin1Char(' ') + time;
    };
    const auto groups = SplitDate(date.toStdString());
    if (!groups)
        return joined(date);
    const bool monthFirst = order == DateOrder::MonthFirst;
    const int month = monthFirst ? groups->first : groups->second;
    const int day = monthFirst ? groups->second : groups->first;
    // 05/13/2024 read day first would need a month 13, and 31/02/2024 a day that February lacks:
    // both keep their stored form.
    if (!QDate(groups->year, month, day).isValid())
        return joined(date);
    // Zero padding keeps each group at a fixed width, which the fixed positions in HasRealDate
    // rely on: 05/03/2024 read day first becomes 2024/03/05.
    return joined(QStringLiteral("%1/%2/%3").arg(groups->year, 4, 10, QLatin1Char('0')).arg(TwoDigits(month), TwoDigits(day)));
}

bool HasRealDate(QStringView dateTime)
{
    if (dateTime.size() < 10 || (dateTime.size() > 10 && dateTime[10] != u' '))
        return false;
    if (dateTime[4] != u'/' || dateTime[7] != u'/')
        return false;
    const auto number = [&](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            if (dateTime[i] < u'0' || dateTime[i] > u'9')
                return -1;
            value = value * 10 + (dateTime[i].unicode() - u'0');
        }
        return value;
    };
    return QDate(number(0, 4), number(5, 2), number(8, 2)).isValid();
}

QString DateTimeSortText(QStringView dateTime)
{
    // No digit in front, so that the mark never joins the year's run of digits.
    const QChar mark = HasRealDate(dateTime) ? u'b' : u'a';
    // The mark settles real against unreal dates before the digits are compared: 2024/03/05
    // becomes b2024/03/05, while 31/02/2024 becomes a31/02/2024 and sorts below it.
    return mark + dateTime.toString();
}

}  // namespace lw
