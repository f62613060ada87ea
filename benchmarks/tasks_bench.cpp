#include <cstdio>

// Whole tasks on a large project, each against its budget. The tasks come with the screens that run them.

int main() {
    std::printf("name ms budget_ms\n");
    return 0;
}
