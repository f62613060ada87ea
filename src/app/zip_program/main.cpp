// VELZIP.EXE, the zip tool that the batch files of back-up, restore and update call.

#include "app/zip_tool/tool.h"

int main(int argc, char** argv) {
    return korlith::zip_tool::runZipTool(korlith::os::SystemCalls::native(), {argv + 1, argv + argc});
}
