/*
 * Drives a grid through simulated mouse and keyboard input and reads it back from the sheet's
 * items. The sheet holds only the rows in sight, so reading or finding a row beyond them goes
 * through scrollThrough(), which moves the grid's window of rows. A "line" is thus a position on
 * the screen, which means another row after scrolling. Headings are turned into sheet columns by
 * columnOf(), places to click come from middleOf(), and input is handed to the driver's perform()
 * so that it reaches the program as an event.
 */
#include "support/grid_driver.h"

#include "platform/base/text.h"
#include "platform/forms/qt/grid_view.h"
#include "platform/forms/qt/strings.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>

namespace korlith::test {

using forms::fromQt;

namespace {

// Gives sheet column numbers in order: with column 1 of four hidden, 0, 2 and 3. headings() and
// lineText() both follow this list, so their entries line up.
std::vector<int> visibleColumns(const forms::GridSheet& sheet) {
    std::vector<int> columns;
    for (int column = 0; column < sheet.columnCount(); ++column) {
        if (!sheet.isColumnHidden(column))
            columns.push_back(column);
    }
    return columns;
}

} // namespace

std::vector<std::string> GridDriver::headings() const {
    std::vector<std::string> texts;
    for (const int column : visibleColumns(view().sheet()))
        texts.push_back(fromQt(view().sheet().horizontalHeaderItem(column)->text()));
    return texts;
}

// Reads without scrolling, and so without disturbing what the program has shown.
std::vector<std::string> GridDriver::rowsInSight() const {
    std::vector<std::string> texts;
    for (int line = 0; line < view().sheet().rowCount(); ++line)
        texts.push_back(lineText(line));
    return texts;
}

std::vector<std::string> GridDriver::rows() {
    return collect([&](int line) { return lineText(line); });
}

std::vector<std::string> GridDriver::column(std::string_view heading) {
    const int column = columnOf(heading);
    return collect([&](int line) { return cellText(line, column); });
}

std::string GridDriver::currentRow() const {
    const int line = view().sheet().highlightedLine();
    return line < 0 ? "" : lineText(line);
}

void GridDriver::select(std::string_view text) {
    const QPoint place = bringIntoSight(text);
    QWidget* face = view().sheet().viewport();
    driver_.perform([=] { QTest::mouseClick(face, Qt::LeftButton, {}, place); });
}

void GridDriver::doubleClick(std::string_view text) {
    select(text);
    // The place is worked out afresh, because the first click may have made the program scroll or
    // refill the grid.
    const QPoint place = bringIntoSight(text);
    QWidget* face = view().sheet().viewport();
    driver_.perform([=] { QTest::mouseDClick(face, Qt::LeftButton, {}, place); });
}

void GridDriver::clickHeading(std::string_view heading) {
    driver_.usable(name_);
    QHeaderView* header = view().sheet().horizontalHeader();
    const QPoint place(middleOf(0, columnOf(heading)).x(), header->height() / 2);
    driver_.perform([=] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, place); });
}

std::map<std::string, int> GridDriver::widths() const {
    std::map<std::string, int> widths;
    const forms::GridSheet& sheet = view().sheet();
    // Hidden columns are included here, unlike in headings(). Of two columns with the same
    // heading, the later one's width remains.
    for (int column = 0; column < sheet.columnCount(); ++column)
        widths[forms::fromQt(sheet.horizontalHeaderItem(column)->text())] = sheet.columnWidth(column);
    return widths;
}

void GridDriver::resize(std::string_view heading, int width) {
    driver_.usable(name_);
    QHeaderView* header = view().sheet().horizontalHeader();
    const int column = columnOf(heading);
    const int y = header->height() / 2;
    // The last pixel of the section is where its edge can be grabbed. For a section at 100 that is
    // 80 wide, this is 179; a new width of 120 puts the end of the drag at 219, 40 further right.
    const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1, y);
    const QPoint end(edge.x() + width - header->sectionSize(column), y);
    driver_.perform([=] {
        // The event is built by hand so that the move carries the held left button, without which
        // the header would see no drag.
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, at, header->viewport()->mapToGlobal(at), Qt::LeftButton, held, {});
            QApplication::sendEvent(header->viewport(), &event);
        };
        send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, end, Qt::NoButton);
    });
}

std::string GridDriver::cell(std::string_view heading) const {
    return cellText(currentLine(), columnOf(heading));
}

forms::Colour GridDriver::colour(std::string_view heading) const {
    const QColor colour = view().sheet().item(currentLine(), columnOf(heading))->background().color();
    return {colour.red(), colour.green(), colour.blue()};
}

std::optional<forms::Icon> GridDriver::picture(std::string_view heading) const {
    // The icon's number is kept under UserRole, apart from the drawn image; a cell without one
    // yields no value.
    const QVariant icon = view().sheet().item(currentLine(), columnOf(heading))->data(Qt::UserRole);
    return icon.isValid() ? std::optional(static_cast<forms::Icon>(icon.toInt())) : std::nullopt;
}

void GridDriver::click(std::string_view heading) {
    driver_.usable(name_);
    const QPoint place = middleOf(currentLine(), columnOf(heading));
    QWidget* face = view().sheet().viewport();
    driver_.perform([=] { QTest::mouseClick(face, Qt::LeftButton, {}, place); });
}

void GridDriver::edit(std::string_view heading, std::string_view text) {
    click(heading);
    // The click must have put the focus in a line edit inside this grid; otherwise the keys would
    // go to some other control.
    const QWidget* box = view().window()->focusWidget();
    if (!qobject_cast<const QLineEdit*>(box) || !view().isAncestorOf(box))
        driver_.fail("The cell \"" + std::string(heading) + "\" cannot be typed in");
    // Typing nothing would leave the old text standing, so a key has to delete it.
    if (text.empty())
        driver_.key("Backspace");
    driver_.keys(text);
    // Typing may already have closed the box or brought up another form, which must not receive
    // the Return.
    if (box->isVisible() && box->window() == &driver_.frontWindow())
        driver_.key("Return");
}

void GridDriver::choose(std::string_view heading, std::string_view text) {
    // The list's drop-down comes to the front, so the grid is found before it opens.
    const forms::GridView& grid = view();
    click(heading);
    QComboBox* list = nullptr;
    for (QComboBox* each : grid.findChildren<QComboBox*>())
        if (each->isVisible())
            list = each;
    // A missing list and a missing entry both give -1, and so fail in the same way.
    const int entry = list ? list->findText(forms::toQt(text), Qt::MatchContains) : -1;
    if (entry < 0)
        driver_.fail("The cell \"" + std::string(heading) + "\" does not offer \"" + std::string(text) +
                     "\"");
    driver_.perform([=] {
        list->view()->setCurrentIndex(list->model()->index(entry, 0));
        QTest::keyClick(list->view(), Qt::Key_Return);
    });
}

void GridDriver::menu(std::string_view heading, std::string_view entry) {
    driver_.usable(name_);
    const QPoint place = middleOf(currentLine(), columnOf(heading));
    QWidget* face = view().sheet().viewport();
    // Qt delivers the request for a menu as an event separate from the mouse button, so it is sent
    // after the click.
    driver_.perform([face, place] {
        QTest::mouseClick(face, Qt::RightButton, {}, place);
        QContextMenuEvent click(QContextMenuEvent::Mouse, place, face->mapToGlobal(place));
        QApplication::sendEvent(face, &click);
    });
    driver_.chooseFromMenu(entry);
}

// The grid is looked up at each call among the controls of the front form, so a GridDriver may
// outlive one showing of its form, but works only while that form is in front.
forms::GridView& GridDriver::view() const {
    auto* view = dynamic_cast<forms::GridView*>(&driver_.find(name_));
    if (!view)
        driver_.fail(name_ + " is not a grid");
    return *view;
}

int GridDriver::columnOf(std::string_view heading) const {
    const std::vector<std::string> texts = headings();
    const auto found = std::ranges::find(texts, heading);
    if (found == texts.end())
        driver_.fail("No column is headed \"" + std::string(heading) + "\" among " + join(texts, "|"));
    // The position among the visible headings is turned back into a sheet column; with column 1
    // hidden, the second heading is column 2.
    return visibleColumns(view().sheet())[found - texts.begin()];
}

int GridDriver::currentLine() const {
    if (view().sheet().highlightedLine() < 0)
        driver_.fail(name_ + " has no current row in sight");
    return view().sheet().highlightedLine();
}

// The order of the tests matters: a tick state wins over an icon, and an icon over text. Text is
// trimmed, so padding does not show in rows or comparisons.
std::string GridDriver::cellText(int line, int column) const {
    const QTableWidgetItem& item = *view().sheet().item(line, column);
    if (item.data(Qt::CheckStateRole).isValid())
        return item.checkState() == Qt::Checked ? "[x]" : "[ ]";
    return item.icon().isNull() ? trim(fromQt(item.text())) : "[picture]";
}

std::string GridDriver::lineText(int line) const {
    std::vector<std::string> cells;
    for (const int column : visibleColumns(view().sheet()))
        cells.push_back(cellText(line, column));
    return join(cells, "|");
}

// On true it stops without scrolling back, so that the line just visited stays valid for the
// caller.
bool GridDriver::scrollThrough(const std::function<bool(int line)>& visit) {
    // A list that is all in sight is read as it stands, so that a missing refresh shows.
    forms::GridView& grid = view();
    if (!grid.rowWindow().atStart())
        grid.scrollToPosition(0);
    for (int line = 0; line < grid.sheet().rowCount(); ++line) {
        if (visit(line))
            return true;
    }
    while (!grid.rowWindow().atEnd()) {
        grid.scrollRows(1);
        if (visit(grid.sheet().rowCount() - 1))
            return true;
    }
    return false;
}

std::vector<std::string> GridDriver::collect(const std::function<std::string(int line)>& read) {
    std::vector<std::string> texts;
    scrollThrough([&](int line) {
        texts.push_back(read(line));
        // Never stops early, so that every row is read.
        return false;
    });
    // After scrolling, the window is left at the end of the list; this returns it to the current
    // row.
    if (!view().rowWindow().atStart())
        view().showCurrent();
    return texts;
}

QPoint GridDriver::bringIntoSight(std::string_view text) {
    driver_.usable(name_);
    const std::vector<int> columns = visibleColumns(view().sheet());
    int found = 0;
    const auto hasText = [&](int line) {
        found = line;
        // The wanted text is trimmed as well, since cellText() trims what it reads.
        return std::ranges::any_of(columns, [&](int column) { return cellText(line, column) == trim(text); });
    };
    if (!scrollThrough(hasText))
        driver_.fail(name_ + " has no cell \"" + std::string(text) + "\":\n" + join(rowsInSight(), "\n"));
    // Prefers the first visible column that activates(), and falls back on the last visible one.
    const auto plain =
        std::ranges::find_if(columns, [&](int column) { return view().columns()[column].activates(); });
    return middleOf(found, plain == columns.end() ? columns.back() : *plain);
}

QPoint GridDriver::middleOf(int line, int column) const {
    // Must come first: the positions below are relative to the viewport and shift when it scrolls
    // sideways. A section at 120 that is 60 wide then gives 150.
    view().sheet().bringIntoView(column);
    const QHeaderView& header = *view().sheet().horizontalHeader();
    return {header.sectionViewportPosition(column) + header.sectionSize(column) / 2,
            view().sheet().cellRect(line, column).center().y()};
}

} // namespace korlith::test
