#include "app/zip_tool/tool.h"
#include "support/server_calls.h"

// The zip tool as bench_share runs it: every call on a file passes the counting layer, which reports to
// the benchmark that started it what would have gone to the file server.

int main(int argc, char** argv) {
    korlith::test::ServerCalls calls;
    calls.reportToParent();
    return korlith::zip_tool::runZipTool(calls, {argv + 1, argv + argc});
}
