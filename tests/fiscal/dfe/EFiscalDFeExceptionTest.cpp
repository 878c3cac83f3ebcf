/*
 * Checks that the derived no-private-key exception is caught through the base class with its
 * accented message intact, that CreateDireto keeps its text, and that what() gives narrow bytes.
 */
#include "support/QtGTest.h"
#include "fiscal/dfe/EFiscalDFeException.h"

#include <gtest/gtest.h>

TEST(EFiscalDFeException, OneHandlerCatchesTheDerivedClassesAndKeepsAccents)
{
    try {
        throw EFiscalDFeExceptionNoPrivateKey();
    } catch (const EFiscalDFeException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Certificado não permite Exportar Chave Privada."));
    }
    EXPECT_EQ(EFiscalDFeException::CreateDireto(QStringLiteral("Ação inválida")).message(),
              QStringLiteral("Ação inválida"));
    EXPECT_STREQ(EFiscalDFeException(QStringLiteral("ç")).what(), "\xc3\xa7");
}
