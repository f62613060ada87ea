#pragma once

#include "core/session.h"
#include "platform/forms/form.h"

#include <map>

namespace korlith {

/// `MAKETABL`, "Make Tables": makes the project's database, or packs and re-indexes the one that is there.
class MakeTablesForm : public forms::Form {
public:
    /// At once, it makes the database as soon as it shows, without buttons, and closes when done. Otherwise
    /// it waits for "Do It!" and ends the program when the work is done.
    MakeTablesForm(Session& session, bool atOnce);

protected:
    void comeIntoView() override;

private:
    void doIt();

    Session& session_;
    const bool atOnce_;
    bool done_ = false;
    forms::MessageLine& message_;
    /// The status of each project table, by its name.
    std::map<std::string_view, forms::TextBox*> statuses_;
};

} // namespace korlith
