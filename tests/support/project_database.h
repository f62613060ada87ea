#pragma once

#include "database/database.h"
#include "database/make_tables.h"
#include "support/scratch_home.h"

#include <string>

namespace korlith::test {

/// An empty project of the current structure in C:\PROJECT\ of a scratch home, its tables open without a
/// session.
struct ProjectDatabase {
    ScratchHome home;
    table::Engine engine{home.files};
    const std::string folder = "C:\\PROJECT\\";
    const bool made_ = (createCurrentDatabase(engine, folder), true);
    Database db{engine, folder};
};

} // namespace korlith::test
