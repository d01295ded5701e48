/*
 * Keeps the window layout and the folder options as text in QSettings, and converts that text to
 * checked values on the way in. Loading goes through ReadSetting, which finds a key whatever its
 * letter case, and then through a converter that replaces damaged text with a usable value. Saving
 * goes through WriteSetting, which leaves one spelling of a key behind. Reading and writing the
 * layout share one table of keys, LayoutFields, so the two cannot drift apart. The layout is read
 * back only when the FirstRun and Version keys match, while the folder options are read
 * regardless.
 */
#include "settings/settingsstore.h"

#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace lw {
namespace {

// The names in `names` that equal `wanted` without regard to letter case, the exact spelling
// first, so that a read prefers it when a store holds several spellings.
QStringList MatchingNames(const QStringList& names, const QString& wanted)
{
    // With "filename" and "FileName" stored and "FileName" wanted, the result is "FileName",
    // "filename". Callers rely on the first entry being the best match.
    QStringList matches;
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (name == wanted)
            matches.prepend(name);
        else
            matches.append(name);
    }
    return matches;
}

// A hand-edited INI value with an unquoted comma comes back as a list; keep it as the text it was.
QString ValueText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// A finite number, or nothing for text that does not convert (including "nan" and "inf").
std::optional<double> ToNumber(const QString& text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Text that is no number, or one beyond the range of float, leaves the default. The range is
// tested before the cast, because casting a double that float cannot hold is undefined.
float ToTwips(const QString& text, float defaultValue)
{
    const auto number = ToNumber(text);
    if (!number || std::fabs(*number) > std::numeric_limits<float>::max())
        return defaultValue;
    return static_cast<float>(*number);
}

qint16 ToCopyFlag(const QString& text)
{
    const auto number = ToNumber(text);
    if (!number)
        return 0;
    // Clamped before rounding, so that the result fits 16 bits: "70000" gives 32767. Halves round
    // away from zero, so "0.5" gives 1.
    const double clamped = std::clamp(*number, -32768.0, 32767.0);
    return static_cast<qint16>(std::lround(clamped));
}

// 0 Automatic, 1 day first, 2 month first; anything else is Automatic.
qint16 ToDateOrder(const QString& text)
{
    // Rounding comes first, so "1.6" counts as 2 and "2.5" becomes 3, which is Automatic.
    const qint16 order = ToCopyFlag(text);
    return order == 1 || order == 2 ? order : 0;
}

// Following is on unless the key says 0: a value that is no number is the default.
qint16 ToFollowFlag(const QString& text)
{
    const auto number = ToNumber(text);
    // The number is compared without rounding: "0.0" turns following off, but "0.4" leaves it on.
    return number && *number == 0 ? 0 : 1;
}

// Only 1 says maximised: a damaged value opens the window in its normal frame.
bool ToMaximized(const QString& text)
{
    // An empty optional never equals a number, so text that does not convert gives false.
    return ToNumber(text) == 1.0;
}

// Whole twips as plain digits; the window system reports whole twips anyway.
QString TwipsText(float twips)
{
    if (!std::isfinite(twips))
        return QStringLiteral("0");
    // The limit is held as a double because float cannot represent the largest int exactly.
    // Clamping to it keeps lround within the range of long, even where long has 32 bits.
    const double limit = std::numeric_limits<int>::max();
    return QString::number(std::lround(std::clamp(static_cast<double>(twips), -limit, limit)));
}

const QString MaximizedKey = QStringLiteral("MainMaximized");

// Pairs a key with a reference into the layout, so a field must not outlive the layout it came
// from. Assigning to value changes the layout itself.
template <typename Value>
struct LayoutField {
    QString key;
    Value& value;
};

// The layout keys in twips in the order they are read (MainMaximized follows them); the save writes
// MainMaximized and then picSplitter last instead.
template <typename Layout>
auto LayoutFields(Layout& layout)
{
    using Value = std::remove_reference_t<decltype((layout.MainLeft))>;  // const float for a const layout
    // Value is const for a const layout, so this one list serves both ReadLayout, which assigns
    // through it, and WriteLayout, which only reads. A new twips field added here is both loaded
    // and saved.
    std::vector<LayoutField<Value>> fields{
        {QStringLiteral("MainLeft"), layout.MainLeft},   {QStringLiteral("MainTop"), layout.MainTop},
        {QStringLiteral("MainWidth"), layout.MainWidth}, {QStringLiteral("MainHeight"), layout.MainHeight},
        {QStringLiteral("lw1w"), layout.lw1w},           {QStringLiteral("lw1h"), layout.lw1h},
        {QStringLiteral("lw2l"), layout.lw2l},           {QStringLiteral("lw2w"), layout.lw2w},
        {QStringLiteral("lw2h"), layout.lw2h},           {QStringLiteral("lw3t"), layout.lw3t},
        {QStringLiteral("lw3l"), layout.lw3l},           {QStringLiteral("lw3w"), layout.lw3w},
        {QStringLiteral("lw3h"), layout.lw3h},           {QStringLiteral("picSplitter"), layout.picSplitter},
    };
    // Key names count from 1 and the array from 0: lw1c[0] is stored as "lw1c1".
    for (std::size_t column = 0; column < layout.lw1c.size(); ++column)
        fields.push_back({QStringLiteral("lw1c%1").arg(column + 1), layout.lw1c[column]});
    fields.push_back({QStringLiteral("lw2c1"), layout.lw2c1});
    fields.push_back({QStringLiteral("lw3c1"), layout.lw3c1});
    fields.push_back({QStringLiteral("lw4c1"), layout.lw4c1});
    return fields;
}

LayoutSettings ReadLayout(const SettingsStore& store)
{
    LayoutSettings layout;
    for (auto& field : LayoutFields(layout)) {
        // A missing key reads as empty text, which is no number, so the field keeps the value it
        // had in a freshly built LayoutSettings.
        const QString text = store.ReadSetting(SettingsSection, field.key, QString());
        field.value = ToTwips(text, field.value);
    }
    layout.MainMaximized = ToMaximized(store.ReadSetting(SettingsSection, MaximizedKey, QString()));
    return layout;
}

void WriteLayout(SettingsStore& store, const LayoutSettings& layout)
{
    const QString splitter = QStringLiteral("picSplitter");
    for (const auto& field : LayoutFields(layout)) {
        // Held back here, because it is written after MainMaximized below.
        if (field.key != splitter)
            store.WriteSetting(SettingsSection, field.key, TwipsText(field.value));
    }
    store.WriteSetting(SettingsSection, MaximizedKey, layout.MainMaximized ? QStringLiteral("1") : QStringLiteral("0"));
    store.WriteSetting(SettingsSection, splitter, TwipsText(layout.picSplitter));
}

}  // namespace

// NativeFormat with UserScope means the user's part of the registry on Windows and a per-user
// settings file on Linux.
SettingsStore::SettingsStore()
    : settings_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lapwarden"),
                QStringLiteral("Lapwarden"))
{
}

// The default stands in only for a key that is not stored; a key stored with empty text returns
// that empty text.
QString SettingsStore::ReadSetting(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QString stored = storedKey(section, key);
    if (stored.isEmpty())
        return defaultValue;
    return ValueText(settings_.value(stored));
}

void SettingsStore::WriteSetting(const QString& section, const QString& key, const QString& text)
{
    // Listed before anything is removed, since a section that loses its last key may no longer be
    // listed, and its spelling is needed for the target below.
    const QStringList sections = MatchingNames(settings_.childGroups(), section);
    for (const QString& storedSection : sections) {
        settings_.beginGroup(storedSection);
        // Each spelling of the key goes, in each spelling of the section, so that no stale copy
        // can be found by a later read.
        for (const QString& storedKeyName : MatchingNames(settings_.childKeys(), key))
            settings_.remove(storedKeyName);
        settings_.endGroup();
    }
    // Keep a section stored in another spelling rather than adding a second one beside it.
    const QString target = sections.isEmpty() ? section : sections.first();
    // The section keeps its stored spelling, but the key takes the caller's: writing "FileName"
    // over "filename" in "settings" leaves "settings/FileName".
    settings_.setValue(target + QLatin1Char('/') + key, text);
}

QString SettingsStore::storedKey(const QString& section, const QString& key) const
{
    // A section in the exact spelling is tried first, but if it lacks the key the search goes on
    // to the other spellings.
    for (const QString& storedSection : MatchingNames(settings_.childGroups(), section)) {
        settings_.beginGroup(storedSection);
        const QStringList keys = MatchingNames(settings_.childKeys(), key);
        // The group is closed before the return below, as one left open would become a prefix to
        // later lookups.
        settings_.endGroup();
        if (!keys.isEmpty())
            return storedSection + QLatin1Char('/') + keys.first();
    }
    return QString();
}

AppSettings LoadAppSettings(const SettingsStore& store)
{
    AppSettings settings;
    const auto firstRun = ToNumber(store.ReadSetting(SettingsSection, QStringLiteral("FirstRun"), QStringLiteral("0")));
    const auto version = ToNumber(store.ReadSetting(SettingsSection, QStringLiteral("Version"), QStringLiteral("0")));
    // Without both matches the layout stays at its defaults. Text that is no number gives an empty
    // optional, which matches neither.
    if (firstRun == 1.0 && version == static_cast<double>(SettingsVersion))
        settings.layout = ReadLayout(store);

    FolderSettings& folders = settings.folders;
    folders.CopyLogFlag = ToCopyFlag(store.ReadSetting(SettingsSection, QStringLiteral("CopyLogFile"), QStringLiteral("0")));
    folders.CopyDirName = store.ReadSetting(SettingsSection, QStringLiteral("CopyLogDir"), QString());
    folders.filename = store.ReadSetting(SettingsSection, QStringLiteral("FileName"), QString());
    folders.Motecname = store.ReadSetting(SettingsSection, QStringLiteral("MotecPath"), QString());
    folders.DeletePermanently =
        ToCopyFlag(store.ReadSetting(SettingsSection, QStringLiteral("DeletePermanently"), QStringLiteral("0")));
    folders.DatesInLogs = ToDateOrder(store.ReadSetting(SettingsSection, QStringLiteral("DateOrder"), QStringLiteral("0")));
    // The default is "1" here, unlike the other flags, so a store without this key has following
    // on.
    folders.FollowLogFolder = ToFollowFlag(store.ReadSetting(SettingsSection, QStringLiteral("FollowLogFolder"), QStringLiteral("1")));
    return settings;
}

void SaveAppSettings(SettingsStore& store, const LayoutSettings& layout, const FolderSettings& folders,
                     bool minimized)
{
    // A minimised window leaves the stored layout as it is, together with FirstRun and Version,
    // which vouch for it. If nothing was stored before, the next load therefore uses the default
    // layout. The folder options are saved either way.
    if (!minimized) {
        store.WriteSetting(SettingsSection, QStringLiteral("FirstRun"), QStringLiteral("1"));
        store.WriteSetting(SettingsSection, QStringLiteral("Version"), QString::number(SettingsVersion));
        WriteLayout(store, layout);
    }
    store.WriteSetting(SettingsSection, QStringLiteral("FileName"), folders.filename);
    store.WriteSetting(SettingsSection, QStringLiteral("MotecPath"), folders.Motecname);
    store.WriteSetting(SettingsSection, QStringLiteral("CopyLogFile"), QString::number(folders.CopyLogFlag));
    store.WriteSetting(SettingsSection, QStringLiteral("CopyLogDir"), folders.CopyDirName);
    store.WriteSetting(SettingsSection, QStringLiteral("DeletePermanently"), QString::number(folders.DeletePermanently));
    store.WriteSetting(SettingsSection, QStringLiteral("DateOrder"), QString::number(folders.DatesInLogs));
    store.WriteSetting(SettingsSection, QStringLiteral("FollowLogFolder"), QString::number(folders.FollowLogFolder));
}

}  // namespace lw
