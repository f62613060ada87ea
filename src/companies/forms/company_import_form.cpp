/*
 * Takes a company list from a chosen CSV file into the register by way of a work table the user
 * can correct. Choosing a file only fills the boxes; importList() then reads it, runs the review
 * form over the work table, and imports after a final question. The two forms share no objects:
 * the rows pass through the session's work table, and the review form reports back only whether it
 * was accepted.
 */
#include "companies/forms/company_import_form.h"

#include "companies/company_import.h"
#include "platform/base/text.h"

namespace korlith::companies {
namespace {

// The stretches on both sides keep the heading in the middle of its frame.
forms::Item framedHeading(forms::Label& heading) {
    heading.large().italic();
    return forms::framed("", forms::row({forms::stretch(), heading, forms::stretch()}));
}

/// The chosen path up to and including its last "\" or ":".
std::string folderOf(std::string_view path) {
    // "C:\DATA\LIST.CSV" gives "C:\DATA\" and "C:LIST.CSV" gives "C:"; a bare file name gives an
    // empty folder. The separator is kept because importList() joins folder and name without
    // adding one.
    const size_t end = path.find_last_of("\\:");
    return end == std::string_view::npos ? "" : std::string(path.substr(0, end + 1));
}

/// The file's name less its extension of four characters.
std::string nameOf(std::string_view path) {
    // "C:\DATA\LIST.CSV" gives "LIST". The min() guards short names, since removing more
    // characters than a view holds is undefined: "A.B" becomes empty.
    std::string_view name = path.substr(folderOf(path).size());
    name.remove_suffix(std::min<size_t>(4, name.size()));
    return std::string(name);
}

constexpr char aboutLists[] =
    "Korlith can import a list of companies and individuals that has been created by "
    "another project or organisation using a copy of Korlith or a Tessivo";
constexpr char aboutFormat[] =
    "The imported list will be need to be located (using the magnifying glass button "
    "above) and be in a simple comma separated format (.CSV).";

} // namespace

CompanyImportForm::CompanyImportForm(Session& session)
    : Form(session.desktop, "IMPORTCOMPANIES", "Import List of Companies & individuals"), session_(session),
      message_(messageLine()), folder_(textBox("Folder", 250).readOnly().shown(50)),
      fileName_(textBox("FileName", 250).readOnly().shown(30)) {
    forms::TextBox& dataPath = textBox("DataPath", 250).readOnly().shown(50);
    folder_.setText(upper(importStartFolder(session)));
    dataPath.setText(session.project.dataLocation);
    forms::Button& find = magnifier("Find", fileName_, "Choose the file", [this] { chooseFile(); });
    forms::Button& import = button("Import", "Import List of Companies", [this] { importList(); });
    import.emphasised();
    setContent(forms::column({framedHeading(label("Heading", "Import List of Companies")), message_,
                              forms::fields({{"Where to Import From:", folder_},
                                             {"File Name", forms::row({fileName_, find, forms::stretch()})},
                                             {"Path To Korlith Data", dataPath}}),
                              forms::paragraph(aboutLists, 80), forms::paragraph(aboutFormat, 80),
                              forms::row({import, forms::stretch(), quitButton()})}));
}

// Lets the user pick a file and shows its folder and name; the file is not read yet. The dialog
// opens in the folder shown if that exists, and otherwise in the current one. Cancelling leaves
// both boxes as they were.
void CompanyImportForm::chooseFile() {
    const std::string shown = folder_.text();
    if (!isBlank(shown) && session_.files.folderExists(shown))
        session_.files.setCurrentFolder(shown);
    const std::optional<std::string> path =
        desktop().chooseFile("Select", session_.files.currentFolder(), "CSV files (*.csv)");
    if (path) {
        folder_.setText(upper(folderOf(*path)));
        fileName_.setText(nameOf(*path));
    }
    // Done after a choice and after a cancel alike, since the current folder may have been moved
    // above.
    session_.files.setCurrentFolder(session_.project.dataLocation);
}

void CompanyImportForm::importList() {
    // The folder is kept in the session before the file is read, so it is remembered there even if
    // the read is refused. With "C:\LISTS\" and "FIRMS" in the boxes the path becomes
    // "C:\LISTS\FIRMS.CSV".
    session_.memories.imptPath = upper(trimRight(folder_.text()));
    // The file is the CSV of the name shown, whatever the ending of the file chosen.
    const std::string path = session_.memories.imptPath + trim(fileName_.text()) + ".CSV";
    message_.setText("Creating Temporary File...");
    CompanyListRead read;
    try {
        read = readCompanyList(session_, path);
    } catch (const Refusal&) {
        // The progress text would otherwise stay on the form after the refusal, which is passed on
        // for the caller to deal with.
        message_.clear();
        throw;
    }
    message_.setText(std::to_string(read.located) + " Companies Located");
    // Broken lines are reported but do not stop the import; the review goes ahead with what was
    // read.
    if (!read.brokenLines.empty())
        desktop().tell(read.brokenLines, "Problem");
    ImportReviewForm review(session_);
    review.run();
    // Both answers are needed. Leaving the review another way skips the question, and then, as
    // after a "No", importCompanies() is not called and the count of companies located stays on
    // the message line.
    if (review.accepted() && desktop().askYesNo("Import Selcted Companies and Individuals", "Import")) {
        message_.setText("Importing...");
        const ImportCount count = importCompanies(session_);
        message_.setText("Import Complete - Added :" + std::to_string(count.added) +
                         " Updated :" + std::to_string(count.updated));
        desktop().tell("Imported List of Companies and Individuals", "Done");
    }
    // Reached whether or not the import was accepted, but not when reading the file was refused.
    rememberImportFolder(session_, session_.memories.imptPath);
}

// The grid is built on rows_, so that cursor must stay declared before grid_ in the class: members
// are initialised in order of declaration.
ImportReviewForm::ImportReviewForm(Session& session)
    : Form(session.desktop, "IMPORTNAMEREF", "Importing Companies and Individuals"),
      rows_(importTable(session).cursor(TMPIMPT::TMPIMPT)), grid_(add<forms::Grid>("Grid1", rows_)) {
    // The reference is the one column not marked editable; all the others can be corrected before
    // the import.
    grid_.column(forms::Column("Accept", TMPIMPT::FLAG).editable())
        .column("Ref.", POPNM::NAMEREF)
        .column(forms::Column("Name", POPNM::NAME).editable().width(30))
        .column(forms::Column("Description", POPNM::DESC).editable().width(30));
    // Column captions count from 1 and the array from 0, so "Address1" shows fields[0].
    for (int line = 1; line <= 5; ++line) {
        const table::TextField fields[] = {POPNM::ADDRESS1, POPNM::ADDRESS2, POPNM::ADDRESS3, POPNM::ADDRESS4,
                                           POPNM::ADDRESS5};
        grid_.column(forms::Column("Address" + std::to_string(line), fields[line - 1]).editable().width(24));
    }
    grid_.column(forms::Column("Postcode", POPNM::POSTCODE).editable())
        .column(forms::Column("Contact", POPNM::CONTACT).editable().width(20))
        .column(forms::Column("Contact Position", POPNM::CONTPOS).editable().width(20))
        .column(forms::Column("Tel No.", POPNM::TFNO).editable().width(14))
        .column(forms::Column("Mobile No.", POPNM::MOBNO).editable().width(14))
        .column(forms::Column("Fax No.", POPNM::FAXNO).editable().width(14))
        .column(forms::Column("E-Mail Address", POPNM::EMAIL).editable().width(30))
        .lines(14);
    forms::Button& accept = button("OK", "Ok - Do It!", [this] {
        // Set before closing, so that the caller finds it once run() returns. Leaving by the quit
        // button keeps the initial false.
        accepted_ = true;
        close();
    });
    accept.emphasised();
    setContent(forms::column(
        {framedHeading(label("Heading", "Importing Companies and Individuals")), grid_,
         forms::text("Click on the 'Accept' box to import or update companies and  individual using the "
                     "imported list."),
         forms::text("You can edit the entries in the blue columns if you wish."),
         forms::row({accept, forms::stretch(), quitButton()})}));
    growWithScreen(90, 80);
}

void ImportReviewForm::comeIntoView() {
    grid_.goToFirst();
}

} // namespace korlith::companies
