#pragma once

#include "core/installation.h"
#include "core/screens.h"
#include "database/database.h"
#include "database/text_helpers.h"
#include "platform/forms/control.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"

namespace korlith {

namespace forms {
class Desktop;
}

/// The open project and its settings, as reloadProject() last loaded them.
struct Project {
    /// The project's folder.
    std::string dataLocation = noDataLocation;
    /// The project's number; empty until it has been selected.
    std::string project;
    std::string projTitle;
    DateOrder dateOrder = DateOrder::DayMonthYear;
    /// The weekdays that are not worked, as "SAT,SUN,".
    std::string inhibitDays = "MON,SAT,SUN,            ";
    bool backupWarning = true;
    /// Transmittals carry our own address.
    bool inclAddr = true;
    /// Transmittals carry the distribution of every document.
    bool fullDist = false;
    /// Every transmittal carries the documents' status.
    bool allStatus = false;
    /// The printed distribution lists only issues of the same day or later.
    bool sameDayDist = false;
    /// The issue list starts with the distribution history in use.
    bool matrixDist = true;
    /// The web store's features are shown.
    bool wwwLink = false;
    /// The attachment root; empty for the project's folder.
    std::string localBasePath;
    /// The web address of the stored attachments.
    std::string wwwBasePath;
    /// The web store's root address.
    std::string tessivo;
    std::string wwwUserName, wwwPassword;
    std::string wwwProxyUser, wwwProxyPassword;
    std::string wwwProxyName, wwwProxyBypass;
    /// The project's code on the web store.
    std::string wwwProjCode;
};

/// The work in hand, passed from form to form.
struct Task {
    /// The date of receipt and the incoming transmittal number entered last.
    Date date;
    std::string transNo;
    /// The originator, number and revision of the current document.
    std::string madeBy, clientDrg, revNo;
    /// The size, reason for issue and return status entered last.
    std::string drgSize, drgRese, drgRete;
    /// The company in hand.
    std::string nameRef;
    /// The serial number of the transmittal in hand.
    std::string issuRef;
    /// The answer of a choice screen; 0 when nothing was chosen.
    int option = 0;
    Date issuDate;
    /// The recipient transmittal number in the making.
    std::string mciNo;
    /// How many rows of the pick list are ticked.
    int picked = 0;
    /// The issue run has been carried out.
    bool printed = false;
    /// Some revision awaits issue.
    bool issueAwaiting = false;
    /// What an issue run leaves for the main menu ("DOCUMATRIX"), with the run's originator and date.
    std::string autoAction, autoMadeBy;
    Date autoIssuDate;

    /// The code list being kept: "S", "T" or "Z".
    std::string designator;
    /// The answer of a warning screen: true to go ahead.
    bool warning = true;
    /// The print-shop request's reference and number, and the serial numbers that it covers.
    std::string lpoRef, lpoNo, copyShopTransList;
    /// The question and the answer of the distribution options screen.
    int matrixOption = 0;
    /// The title of the spell checker's dialog.
    std::string cCaption;
};

/// What single forms remember until the program ends.
struct Memories {
    /// The folder that an attached file was last taken from.
    std::string lastIncoming = "C:\\$Incoming\\";
    /// The folder last used for an exchange file or a company list.
    std::string transPath = "C:\\$OutGoing\\";
    /// The folder of the file being imported.
    std::string imptPath;
    /// The name of the saved issue list read last.
    std::string lastImptExpt;

    /// The document find dialog's texts, its ways of matching, and whether its advanced page shows.
    std::string drgTitle, srcMadeBy, srcClientDrg, srcDrgTitle;
    Match srcDrgNo = Match::Starts, srcTitle = Match::Starts;
    bool srcAdv = false;

    /// The transmittal register's order (1 serial, 2 recipient) and find direction (1 first, 2 last).
    int tranOrder = 2, tranForL = 1;

    /// The transmittal import's codes of the row handled last.
    std::string prevMadeBy, prevSize, prevRese, prevRete;

    /// Reports start a new page for each originator.
    bool pagePerOrig = true;
    /// The working days allowed before a document counts as late.
    int noDays = 1;
    /// Reports list only documents not issued.
    bool notIssued = true;
    bool inclComments = false;
    std::string subTitle;

    /// The transmittal import's first pass, and whether it refills from the current row.
    bool firstOne = true, reRead = true;
    /// The revisions that the receipt form has saved so far, and whether it registers a new document.
    std::string revList;
    bool newDoc = false;

    /// The document issue sheet: issue columns and rows per page, document and recipient rows per page.
    int noColumns = 20, maxLines = 40, noDocuments = 25, noRecipients = 15;
    int noDocPages = 0, noRecPages = 0, noPages = 0;
    /// The issue sheet fits its pages, shows issue types as numbers, and has no previous-issues column.
    bool pageWize = true, abbrevCopies = true, hidePrevIssues = false;
    /// The addressee of the issue sheet being printed.
    std::string issuedTo;
};

/// The back colours of the own organisation's and the print shop's rows in the company register.
inline constexpr forms::Colour aColor{128, 255, 128}, bColor{255, 255, 128};

/// All that one run of the program shares. Rules use everything here but `desktop` and `screens`.
class Session {
public:
    Session(table::Engine& engine, os::Clock& clock, forms::Desktop& desktop, const Screens& screens,
            std::string programFolder);
    Session(const Session&) = delete;
    ~Session();

    os::FileSystem& files;
    table::Engine& engine;
    os::Clock& clock;
    forms::Desktop& desktop;
    const Screens& screens;

    Installation installation;
    Project project;
    Task task;
    Memories memories;

    /// Korlith.HDL, held while the program runs.
    os::File singleInstanceLock;

    /// The access mode: "U" once data newer than the program has been met.
    std::string userId = "C";
    bool viewOnly() const { return userId == "U"; }
    /// Every listed project is being upgraded in one go, without questions.
    bool updStru = false;
    /// A database is being made at once.
    bool doItNow = false;

    /// The database in `project.dataLocation`, opened when first asked for.
    const Database& db() const;
    /// Lets go of the database, so that it can be packed, moved or replaced. It closes for good only when no
    /// form holds a cursor on it.
    void closeDatabase() { database_.reset(); }
    /// Lets go of a database open in another folder than `project.dataLocation`.
    void closeOtherDatabase();

    /// A date in the project's order.
    std::string dateText(Date date) const { return date.text(project.dateOrder); }
    /// Opens a screen of a subsystem further down, and returns when it has closed.
    void open(Screen screen) { screens.open(screen, *this); }

private:
    mutable std::optional<Database> database_;
};

} // namespace korlith
