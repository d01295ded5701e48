#pragma once

#include <QString>
#include <QStringView>

#include <string_view>

namespace lw {

// The order of the two groups of a stored date AA/BB/CCCC. MoTeC's writers store the day first;
// some store the month first. The values are those of the setting DateOrder.
enum class DateOrder { Automatic = 0, DayFirst = 1, MonthFirst = 2 };

// What a date says of its own order: DayFirst when its first group is above 12, MonthFirst when
// its second is, Automatic when neither (or both) do, or when it is no date at all.
DateOrder OwnDateOrder(std::string_view date);

// Tallies the folder's dates for the order of those that say nothing of their own: the order most
// of the others show, day first (MoTeC's own) when they are even or none says anything.
class FolderDateOrder {
public:
    void add(std::string_view date);
    DateOrder order() const;

private:
    long long dayFirst_ = 0;
    long long monthFirst_ = 0;
};

// The order each date of a load is read in: the chosen one, or (Automatic) the date's own, else
// the folder's.
class DateReading {
public:
    DateReading(DateOrder chosen, DateOrder folder) : chosen_(chosen), folder_(folder) {}
    DateOrder orderOf(std::string_view date) const;

private:
    DateOrder chosen_;
    DateOrder folder_;
};

// The Date Time column: "yyyy/MM/dd hh:mm" from a stored date read in order (DayFirst or
// MonthFirst); a stored date that names no day in that order is shown as stored.
QString DateTimeText(const QString& date, const QString& time, DateOrder order);

// Whether a Date Time text begins with a real date, "yyyy/MM/dd", as DateTimeText writes it.
bool HasRealDate(QStringView dateTime);

// The text a Date Time sorts by: a real date and time by its moment, below it every text that
// names no date (shown as stored), among themselves in text order.
QString DateTimeSortText(QStringView dateTime);

}  // namespace lw
