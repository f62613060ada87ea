/*
 * Paints a printout through QPdfWriter into a replacement file, which takes the old file's place
 * only at commit().
 */
#include "platform/report/qt/pdf_file.h"

#include "platform/base/text.h"

#include <QPdfWriter>

namespace korlith::report {
namespace {

/// Lets Qt write into a Replacement. A failure is kept until commit(), since it must not pass through Qt.
class ReplacementDevice : public QIODevice {
public:
    ReplacementDevice(const os::FileSystem& files, std::string_view path) : file_(files, path) {
        open(WriteOnly);
    }

    void commit() {
        if (failure_)
            std::rethrow_exception(failure_);
        file_.commit();
    }

private:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* bytes, qint64 size) override {
        try {
            if (!failure_)
                file_.append({bytes, static_cast<size_t>(size)});
        } catch (const Error&) {
            failure_ = std::current_exception();
        }
        // The full size is reported even after a failure, so Qt carries on to the end while the
        // bytes are dropped; commit() then throws the first failure that was kept.
        return size;
    }

    os::Replacement file_;
    std::exception_ptr failure_;
};

} // namespace

void writePdfFile(const os::FileSystem& files, Printout& printout, std::string_view path, PageRange range) {
    ReplacementDevice device(files, path);
    QPdfWriter writer(&device);
    writer.setTitle(QString::fromStdString(toUtf8(printout.design().name)));
    writer.setPageLayout(pageLayout(printout.design().paper));
    if (!paintPages(writer, printout, range))
        throw Error("Unable to write " + std::string(path));
    // paintPages() has ended the painter by now, so the whole document has reached the device. An
    // exception before this line leaves the replacement uncommitted.
    device.commit();
}

} // namespace korlith::report
