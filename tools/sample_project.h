#pragma once

#include "platform/table/engine.h"

#include <functional>
#include <string_view>

// The large project that benchmarks and manual tests work on, made through the project database code.

namespace korlith {

/// Told each step's name and the seconds since the start.
using SampleProgress = std::function<void(std::string_view step, double seconds)>;

/// Makes a new project in `folder`, which must not hold one. For each document there are about 5 revisions,
/// 1.5 transmittals and 50 issue lines, and for every 20,000 documents 300 companies; the same number of
/// documents always gives the same project. Rows are written in batches, each under one lock.
void makeSampleProject(table::Engine& engine, std::string_view folder, int documents,
                       const SampleProgress& progress = {});

} // namespace korlith
