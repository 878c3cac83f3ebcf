#include "ProgramaRodandoTestSupport.h"

// The program as a user starts it on a fresh computer: it creates its
// database, starts on it, seeds it and reaches its main window.
TEST(InicioProgramaTest, FreshDatabaseIsSeededAndTheProgramKeepsRunning)
{
    ProgramaRodando ovani;
    ASSERT_NO_FATAL_FAILURE(ovani.CriarBanco());
    EXPECT_EQ(ovani.IniciarAteSemear(), "LZJZLJ");
    // Still running: it waits in its event loop with the main window.
    EXPECT_FALSE(ovani.processo.waitForFinished(500));
    EXPECT_EQ(ovani.processo.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(ovani.programa.file("log")));
}
