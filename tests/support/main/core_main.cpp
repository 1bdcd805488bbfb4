/*
 * Entry point for tests that run without a Qt application object.
 */
#include "support/core/fresh_state.h"

int main(int argc, char** argv)
{
    return support::runTests(argc, argv);
}
