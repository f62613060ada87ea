/*
 * Keeps small key and value pairs in a SETTINGS table in the program folder, one row for each key
 * that was saved. Both save and read call open for themselves and hold the table only for the
 * length of the call, as it is opened for exclusive use.
 */
#include "core/configuration.h"

#include "platform/base/text.h"

namespace korlith {

namespace {

namespace SETTINGS {
inline constexpr table::TextField SETTING{"SETTING", 30};
inline constexpr table::TextField DATAVAL{"DATAVAL", 30};
inline constexpr table::Order SETTING_ORDER{"SETTING", "SETTING"};
} // namespace SETTINGS

} // namespace

RememberedSettings::RememberedSettings(table::Engine& engine, std::string programFolder)
    : engine_(engine), path_(tablePath(programFolder, "SETTINGS")) {}

std::optional<table::Table> RememberedSettings::open() const {
    std::optional<table::Table> settings;
    // The result stays empty unless the open or the creation completes, and both callers check for
    // that. The first call creates a missing table, even when it only reads.
    attempt([&] {
        if (engine_.files().fileExists(path_))
            settings = engine_.open(path_, table::Sharing::Exclusive);
        else
            settings =
                engine_.create(path_, table::Structure({SETTINGS::SETTING, SETTINGS::DATAVAL}, "SETTINGS"),
                               {SETTINGS::SETTING_ORDER});
    });
    return settings;
}

void RememberedSettings::save(std::string_view key, std::string_view value) const {
    const std::optional<table::Table> settings = open();
    if (!settings)
        return;
    table::Cursor row = settings->cursor(SETTINGS::SETTING_ORDER);
    // The key is padded to the field's 30 characters for the exact search, so that a key is not
    // taken for a longer one that begins alike. A row found is overwritten, which keeps the key
    // from appearing twice.
    if (row.seekExact(SETTINGS::SETTING.padded(key))) {
        row.set(SETTINGS::DATAVAL, value);
        return;
    }
    table::Row added(settings->structure());
    added.set(SETTINGS::SETTING, key).set(SETTINGS::DATAVAL, value);
    settings->append(added);
}

std::string RememberedSettings::read(std::string_view key, std::string_view fallback) const {
    const std::optional<table::Table> settings = open();
    if (!settings)
        return std::string(fallback);
    table::Cursor row = settings->cursor(SETTINGS::SETTING_ORDER);
    // The fallback stands in for a missing row or table only; a row whose value is blank still
    // wins over it.
    return row.seekExact(SETTINGS::SETTING.padded(key)) ? row[SETTINGS::DATAVAL] : std::string(fallback);
}

} // namespace korlith
