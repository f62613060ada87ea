// sample-project FOLDER DOCUMENTS: fills a new project folder with plausible, consistent data. FOLDER is
// a path in the Windows form, or a host path.

#include "sample_project.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    using namespace korlith;
    if (argc != 3 || std::atoi(argv[2]) < 1) {
        std::fprintf(stderr, "Usage: sample-project FOLDER DOCUMENTS\n");
        return 2;
    }
    try {
        os::FileSystem files(os::FileSystem::defaultHostHome());
        std::string folder = argv[1];
        if (folder.starts_with('/') || folder.starts_with('.'))
            folder = files.fromHostPath(std::filesystem::absolute(folder).lexically_normal().string());
        table::Engine engine(files);
        makeSampleProject(engine, folder, std::atoi(argv[2]), [](std::string_view step, double seconds) {
            std::printf("%-12.*s %7.1f s\n", static_cast<int>(step.size()), step.data(), seconds);
            std::fflush(stdout);
        });
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
}
