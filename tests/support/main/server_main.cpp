/*
 * Entry point for tests that need a Qt application without a GUI.
 */
#include "support/core/fresh_state.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    return support::runTests(argc, argv);
}
