/*
 * Splits setup texts into named lines, lines two setups up and writes the result as text.
 * SetupLines gathers characters and passes each finished line to EndLine, which has LineOf parse
 * it. CompareSetups gives each line a key, fills a table of common run lengths from the ends
 * backwards, then walks it forwards, so that each line of either side lands in exactly one row.
 */
#include "charts/setupcomparison.h"

#include "loglist/panerows.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cstdint>

namespace lw {

namespace {

SetupLine LineOf(const QString& text)
{
    QStringList cells = text.split(u'\t');
    if (cells.size() == 1) {
        const qsizetype equals = text.indexOf(u'=');
        // A line that begins with '=' has no name to split off and stays whole as the name.
        if (equals > 0)
            cells = QStringList{text.left(equals), text.mid(equals + 1)};
    }
    for (QString& cell : cells)
        cell = cell.trimmed();
    // Empty columns at the end would count as a difference between otherwise equal lines. The
    // first cell stays even when empty, so that takeFirst has one to take.
    while (cells.size() > 1 && cells.constLast().isEmpty())
        cells.removeLast();
    // Braces evaluate from left to right: the name is taken out before the remaining cells become
    // the values.
    SetupLine line{cells.takeFirst(), cells};
    return line;
}

void EndLine(std::vector<SetupLine>& lines, QString& text)
{
    if (!text.trimmed().isEmpty())
        lines.push_back(LineOf(text));
    text.clear();
}

// Each line's name with how often it came before on its side, so that a name held twice pairs in turn.
std::vector<QString> PairingKeys(const std::vector<SetupLine>& lines)
{
    QHash<QString, int> seen;
    std::vector<QString> keys;
    keys.reserve(lines.size());
    // "Gear" held twice gives the keys "Gear", NUL, "0" and "Gear", NUL, "1". SetupLines stops at
    // a NUL, so no name from it contains one and different names cannot yield the same key.
    for (const SetupLine& line : lines)
        keys.push_back(line.name + QChar(0) + QString::number(seen[line.name]++));
    return keys;
}

}  // namespace

std::vector<SetupLine> SetupLines(const QString& setupText)
{
    std::vector<SetupLine> lines;
    QString text;
    for (const QChar character : setupText) {
        if (character == u'\0')
            break;
        if (character == u'\r')
            EndLine(lines, text);
        else if (character != u'\n')
            text.append(character);
    }
    // The last line may end without a CR.
    EndLine(lines, text);
    return lines;
}

// The longest common run of keys, by the table of the lengths of the common runs of every pair of
// tails; a setup has some dozens of lines, so the table stays small.
std::vector<SetupComparisonRow> CompareSetups(const std::vector<SetupLine>& left, const std::vector<SetupLine>& right)
{
    const std::vector<QString> leftKeys = PairingKeys(left);
    const std::vector<QString> rightKeys = PairingKeys(right);
    const std::size_t n = left.size();
    const std::size_t m = right.size();
    // The extra row and column of zeros stand for an empty tail, so i + 1 and j + 1 stay in range.
    // Each cell reads those neighbours, hence the loops from the end.
    std::vector<std::vector<std::uint32_t>> common(n + 1, std::vector<std::uint32_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;)
            common[i][j] = leftKeys[i] == rightKeys[j] ? common[i + 1][j + 1] + 1
                                                       : std::max(common[i + 1][j], common[i][j + 1]);
    }
    std::vector<SetupComparisonRow> rows;
    std::size_t i = 0;
    std::size_t j = 0;
    // Left A B C against right A C D: A pairs; dropping B leaves a run of 1 and dropping C leaves
    // 0, so B gets a row of its own; C pairs; D is left for the right. On a tie the left line
    // comes first.
    while (i < n || j < m) {
        if (i < n && j < m && leftKeys[i] == rightKeys[j]) {
            rows.push_back({left[i].name, left[i].values, right[j].values});
            ++i;
            ++j;
        } else if (j == m || (i < n && common[i + 1][j] >= common[i][j + 1])) {
            rows.push_back({left[i].name, left[i].values, std::nullopt});
            ++i;
        } else {
            rows.push_back({right[j].name, std::nullopt, right[j].values});
            ++j;
        }
    }
    return rows;
}

QString LogLabel(const LogEntry& row)
{
    return QStringList{row.text(VenueColumn), row.text(CarColumn), row.text(DateTimeColumn), row.text(FileColumn)}
        .join(QStringLiteral(", "));
}

SetupOfLog ReadSetupOfLog(const LogEntry& row, const std::filesystem::path& logFolder)
{
    return {LogLabel(row), SetupLines(ReadSetupTextOf(row, logFolder))};
}

QString SetupComparisonText(const std::vector<SetupComparisonRow>& rows, const QString& leftLabel,
                            const QString& rightLabel)
{
    const auto side = [](const std::optional<QStringList>& values) {
        return values ? values->join(u' ') : QString();
    };
    QStringList lines{QStringList{QCoreApplication::translate("SetupComparison", "Setting"), leftLabel, rightLabel}.join(u'\t')};
    for (const SetupComparisonRow& row : rows)
        lines.append(QStringList{row.name, side(row.left), side(row.right)}.join(u'\t'));
    // The last row ends with a line break too.
    return lines.join(u'\n') + u'\n';
}

}  // namespace lw
