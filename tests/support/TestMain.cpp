#include "platform/db/EmbeddedEngine.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

// Every suite runs with a QApplication so that windows, painting and PDF
// output work; headless unless the caller chose a platform. The program
// folder is the build's, where the files that live beside the executable
// (Schemas, ...) are, unless the caller chose another.
int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("OVANI_PROGRAM_DIR", OVANI_PROGRAM_DIR_PATH, 0);
    // A suite may open a server's database before its first embedded one:
    // the embedded engine's root must be in place before either.
    EmbeddedEngine::prepareEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
