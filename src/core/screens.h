#pragma once

#include <functional>
#include <map>

namespace korlith {

class Session;

/// What a subsystem may open of those below it. Each takes its input from the Session and the work tables.
enum class Screen {
    // projects
    PICKDATA,
    MENUPROJ,
    EDITPROJ,
    OTHUTILS,
    // companies
    COMPANY,
    IMPORTCOMPANIES,
    // register
    DOCUINVT,
    CHANDOCS,
    LOCINCOMING,
    // transmittals
    TRANSMIT,
    /// The printed note of `task.issuRef`, in the preview.
    TransmittalPreview,
    PRNTSHOP,
    COPYSHOP,
    MAILLOC,
    // issue
    ISSUCRIT,
    RESTISSU,
    ISSULIST,
    /// The distribution options: asked `task.matrixOption` (1 some, 2 all without history), it answers 1 to 3
    /// there.
    MATRIXOPTION,
    /// The recipient review of the pending transmittals TMPIS and lines TMPIS2.
    ISSUES,
    /// The issue run's print options, at the end of the recipient review: sets `task.printed`.
    ISSUEPRN,
    ISSUOUTS,
    /// Writes the documents picked in the register to a saved list.
    SAVELIST,
    // reports
    REPT01,
    DOCUMATRIX,
    // exchange
    IMPTTRAN,
    EXPTTRAN,
    TESSIVO,
    SizeUpload,
    CompanyUpload,
    /// Of the ticked rows of TMPIS1.
    RevisionUpload,
    // maintenance
    SYSTEMUPDATES,
    WARNBACK,
    BACKUP,
    RESTORE,
    EXPTDATA,
    IMPTDATA,
    ZIPLOC,
    CHECKUPDATELOCATION,
    ONLINEUPDATE,
    ModificationHistory,
};

/// Filled by the program from each subsystem's addScreens().
class Screens {
public:
    void add(Screen screen, std::function<void(Session&)> open) { openers_[screen] = std::move(open); }
    bool has(Screen screen) const { return openers_.contains(screen); }
    void open(Screen screen, Session& session) const { openers_.at(screen)(session); }

private:
    std::map<Screen, std::function<void(Session&)>> openers_;
};

} // namespace korlith
