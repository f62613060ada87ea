/*
 * Runs all the linked tests, with printers switched off before any starts.
 */
#include "support/print_spooler.h"

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    korlith::test::useNoPrinters();
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
