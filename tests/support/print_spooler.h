#pragma once

#include "support/peer.h"

#include <string>
#include <vector>

namespace korlith::test {

/// Gives this test program no printers at all, whatever the machine has: neither the machine's print
/// spooler nor the user's own printer settings are seen. The test main does it before anything else.
void useNoPrinters();

/// A job as the queue wrote it.
struct PrintedJob {
    std::string queue;
    /// As pdfPages() reads them.
    std::vector<std::string> pages;
};

/// A print spooler of the test's own, whose queues are the only printers that the program sees while it
/// lives; the first of them is the default printer. Each queue keeps its jobs as PDF files, with the
/// copies and pages that were asked for, as a printer would print them.
class PrintSpooler {
public:
    explicit PrintSpooler(const std::vector<std::string>& queues = {"Office_Laser"});
    PrintSpooler(const PrintSpooler&) = delete;
    /// Back to no printers.
    ~PrintSpooler();

    /// Waits until that many jobs have been printed in all, and answers every one printed by then, in the
    /// order printed.
    std::vector<PrintedJob> jobs(int count);
    /// Takes the queue away, as when a printer is uninstalled.
    void remove(const std::string& queue);

private:
    Peer peer_;
};

} // namespace korlith::test
