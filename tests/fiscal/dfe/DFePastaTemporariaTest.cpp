/*
 * Checks the per-process temporary folder: repeated calls return one path under the user's temp
 * folder, ending in a slash, and neither the folder nor a file written there through
 * GravarArquivoTemporario has any group or other permission.
 */
#include "fiscal/dfe/DFePastaTemporaria.h"

#include "platform/base/SystemInfo.h"

#include "support/QtGTest.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(DFePastaTemporariaTest, UmaPastaPorProcessoSoDoUsuario)
{
    const QString pasta = PastaTemporariaDoProcesso();
    EXPECT_EQ(pasta, PastaTemporariaDoProcesso());
    EXPECT_TRUE(pasta.startsWith(UserTempFolder())) << pasta.toStdString();
    EXPECT_TRUE(pasta.endsWith(u'/'));
    // Masking with every group and other bit and expecting an empty set means any such bit fails.
    const QFileDevice::Permissions alheias = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileDevice::Permissions(), QFileInfo(pasta).permissions() & alheias);

    const QString arquivo = GravarArquivoTemporario(QStringLiteral("temp.xml"), QByteArrayLiteral("<a/>"));
    EXPECT_EQ(pasta + QStringLiteral("temp.xml"), arquivo);
    // Writing the same name again replaces the content in place, as the read below shows.
    GravarArquivoTemporario(QStringLiteral("temp.xml"), QByteArrayLiteral("<b/>"));
    QFile leitura(arquivo);
    ASSERT_TRUE(leitura.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArrayLiteral("<b/>"), leitura.readAll());
    EXPECT_EQ(QFileDevice::Permissions(), QFileInfo(arquivo).permissions() & alheias);
}
