#include "core/configuration.h"

#include "platform/base/text.h"

namespace korlith {

namespace {

/// SETTINGS.DBF in the program folder: one value for each key.
namespace SETTINGS {
inline constexpr table::TextField SETTING{"SETTING", 30};
inline constexpr table::TextField DATAVAL{"DATAVAL", 30};
inline constexpr table::Order SETTING_ORDER{"SETTING", "SETTING"};
} // namespace SETTINGS

/// The table, made when it is missing; nothing while someone else has it.
std::optional<table::Table> settingsTable(const Session& session) {
    const std::string path = tablePath(session.installation.whereAmI, "SETTINGS");
    std::optional<table::Table> settings;
    attempt([&] {
        if (session.files.fileExists(path))
            settings = session.engine.open(path, table::Sharing::Exclusive);
        else
            settings = session.engine.create(
                path, table::Structure({SETTINGS::SETTING, SETTINGS::DATAVAL}, "SETTINGS"),
                {SETTINGS::SETTING_ORDER});
    });
    return settings;
}

std::string widthKey(std::string_view screen, size_t column) {
    return std::string(screen) + "\\COL" + std::to_string(column + 1) + "\\WIDTH";
}

} // namespace

void saveSetting(const Session& session, std::string_view key, std::string_view value) {
    const std::optional<table::Table> settings = settingsTable(session);
    if (!settings)
        return;
    table::Cursor row = settings->cursor(SETTINGS::SETTING_ORDER);
    if (row.seekExact(SETTINGS::SETTING.padded(key))) {
        row.set(SETTINGS::DATAVAL, value);
        return;
    }
    table::Row added(settings->structure());
    added.set(SETTINGS::SETTING, key).set(SETTINGS::DATAVAL, value);
    settings->append(added);
}

std::string readSetting(const Session& session, std::string_view key, std::string_view fallback) {
    const std::optional<table::Table> settings = settingsTable(session);
    if (!settings)
        return std::string(fallback);
    table::Cursor row = settings->cursor(SETTINGS::SETTING_ORDER);
    return row.seekExact(SETTINGS::SETTING.padded(key)) ? row[SETTINGS::DATAVAL] : std::string(fallback);
}

std::vector<int> readColumnWidths(const Session& session, std::string_view screen, std::vector<int> widths) {
    for (size_t column = 0; column < widths.size(); ++column) {
        const std::string stored = readSetting(session, widthKey(screen, column), {});
        if (!isBlank(stored))
            widths[column] = static_cast<int>(leadingNumber(stored));
    }
    return widths;
}

void saveColumnWidths(const Session& session, std::string_view screen, const std::vector<int>& widths) {
    for (size_t column = 0; column < widths.size(); ++column)
        if (widths[column] > 0)
            saveSetting(session, widthKey(screen, column), padLeft(widths[column], 10));
}

} // namespace korlith
