// The file, folder and printer choosers of the desktop.

#include "platform/forms/desktop.h"
#include "platform/forms/qt/strings.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListWidget>
#include <QPrinterInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace korlith::forms {
namespace {

/// Kinds as "CSV files (*.csv)", several separated by ";;", and always "All files (*)".
QString filterOf(std::string_view kinds) {
    QString filter = toQt(kinds);
    return filter.isEmpty() ? QString("All files (*)") : filter + ";;All files (*)";
}

/// The chooser's own label for the name box and caption for the button that chooses, where given.
void setLabels(QFileDialog& chooser, std::string_view nameLabel, std::string_view chooseCaption) {
    if (!nameLabel.empty())
        chooser.setLabelText(QFileDialog::FileName, toQt(nameLabel));
    if (!chooseCaption.empty())
        chooser.setLabelText(QFileDialog::Accept, toQt(chooseCaption));
}

/// The folder that holds a path; a drive's root is its own.
std::string folderOf(const std::string& path) {
    return path.size() <= 3 ? path : path.substr(0, path.find_last_of('\\', path.size() - 2) + 1);
}

/// Where a chooser opens: the file or folder given, or a new file's name in a folder that exists; else the
/// nearest folder above that exists, else the Korlith home; never the host folder that the process happened
/// to start in.
QString startOf(const os::FileSystem& files, std::string_view start) {
    std::string path = "C:\\";
    attempt([&] { path = files.fullPath(start.empty() ? "C:\\" : start); });
    const bool isName = !path.ends_with('\\') && files.folderExists(folderOf(path));
    while (!isName && !files.fileExists(path) && !files.folderExists(path) && path.size() > 3)
        path = folderOf(path);
    if (!isName && !files.fileExists(path) && !files.folderExists(path))
        path = "C:\\";
    return QString::fromStdString(files.hostPath(path));
}

/// The chooser's places are the program's drives: the Korlith home, each linked drive and the host's root.
void showDrives(QFileDialog& chooser, const os::FileSystem& files) {
    QList<QUrl> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string drive = {letter, ':', '\\'};
        if (files.folderExists(drive))
            drives.append(QUrl::fromLocalFile(QString::fromStdString(files.hostPath(drive))));
    }
    chooser.setSidebarUrls(drives);
}

} // namespace

std::optional<std::string> Desktop::chooseFile(std::string_view title, std::string_view start,
                                               std::string_view kinds, std::string_view nameLabel,
                                               std::string_view chooseCaption) {
    return chooseAFile(false, title, start, kinds, nameLabel, chooseCaption);
}

std::optional<std::string> Desktop::chooseNewFile(std::string_view title, std::string_view start,
                                                  std::string_view kinds, std::string_view nameLabel,
                                                  std::string_view chooseCaption) {
    return chooseAFile(true, title, start, kinds, nameLabel, chooseCaption);
}

std::optional<std::string> Desktop::chooseAFile(bool isNew, std::string_view title, std::string_view start,
                                                std::string_view kinds, std::string_view nameLabel,
                                                std::string_view chooseCaption) {
    QFileDialog chooser(topWindow(), toQt(title), startOf(files, start), filterOf(kinds));
    chooser.setObjectName("Chooser");
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    showDrives(chooser, files);
    if (isNew)
        chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setFileMode(isNew ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    setLabels(chooser, nameLabel, chooseCaption);
    if (runDialog(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    return files.fromHostPath(chooser.selectedFiles().front().toStdString());
}

std::optional<std::string> Desktop::chooseFolder(std::string_view title, std::string_view start) {
    QFileDialog chooser(topWindow(), toQt(title), startOf(files, start));
    chooser.setObjectName("Chooser");
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    showDrives(chooser, files);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    if (runDialog(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return std::nullopt;
    std::string folder = files.fromHostPath(chooser.selectedFiles().front().toStdString());
    if (!folder.ends_with('\\'))
        folder += '\\';
    return folder;
}

std::optional<std::string> Desktop::choosePrinter() {
    const std::vector<std::string> printers = installedPrinters();
    if (printers.empty()) {
        tell("No printer is installed on this computer.", "Problem");
        return std::nullopt;
    }
    QDialog chooser(topWindow());
    chooser.setObjectName("Chooser");
    chooser.setWindowTitle("Print");
    auto* list = new QListWidget;
    list->setObjectName("Printers");
    for (const std::string& name : printers)
        list->addItem(toQt(name));
    // Opens on the printer that the run prints on: its own, else the system's default.
    auto current = list->findItems(toQt(printer), Qt::MatchExactly);
    if (current.isEmpty())
        current = list->findItems(QPrinterInfo::defaultPrinterName(), Qt::MatchExactly);
    list->setCurrentRow(current.isEmpty() ? 0 : list->row(current.front()));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &chooser, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &chooser, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &chooser, &QDialog::accept);
    auto* layout = new QVBoxLayout(&chooser);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (runDialog(chooser) != QDialog::Accepted || !list->currentItem())
        return std::nullopt;
    return fromQt(list->currentItem()->text());
}

std::vector<std::string> Desktop::installedPrinters() const {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(fromQt(name));
    return names;
}

} // namespace korlith::forms
