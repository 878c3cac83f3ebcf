// The files the fiscal layer reads whole (the endpoint table beside the
// program, a PFX certificate) are checked for size before they are read.
#include "fiscal/dfe/DFeLeituraLimitada.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include "support/Excecoes.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file of the given size (sparse: nothing is written).
QString ArquivoDeTamanho(const TempDir &Pasta, const QString &Nome, qint64 Tamanho)
{
    QFile arquivo(Pasta.file(Nome));
    EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
    EXPECT_TRUE(arquivo.resize(Tamanho));
    return arquivo.fileName();
}

QString RecusaDeTamanho(const QString &Arquivo, qint64 Limite)
{
    return QStringLiteral("O arquivo %1 tem mais de %2 bytes e não foi lido.").arg(Arquivo).arg(Limite);
}

}  // namespace

TEST(LeituraLimitada, AteOLimiteLeEAcimaRecusaSemLer)
{
    TempDir pasta;
    const QString noLimite = ArquivoDeTamanho(pasta, QStringLiteral("no-limite.bin"), 1000);
    const QString acima = ArquivoDeTamanho(pasta, QStringLiteral("acima.bin"), 1001);
    QFile arquivo(noLimite);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(1000, LerArquivoLimitado(arquivo, 1000).size());
    QFile grande(acima);
    ASSERT_TRUE(grande.open(QIODevice::ReadOnly));
    EXPECT_EQ(RecusaDeTamanho(acima, 1000), MensagemDe([&] { LerArquivoLimitado(grande, 1000); }));
    EXPECT_EQ(0, grande.pos());
}

// A 127 MB endpoint table beside the program took 1,8 GB to read: now it
// is refused before it is read, and no call starts.
TEST(LeituraLimitada, TabelaDeServicosGrandeDemaisERecusada)
{
    TempDir pasta;
    const QString tabela = ArquivoDeTamanho(pasta, QStringLiteral("FiscalNFeServicos.ini"), 127 * 1024 * 1024);
    TFiscalDFe fiscal;
    fiscal.Configuracoes().WebServices().NomeRecurso = QStringLiteral("FiscalNFeServicos");
    fiscal.Configuracoes().Arquivos().SetIniServicos(tabela);
    EXPECT_EQ(RecusaDeTamanho(tabela, kTamanhoMaximoTabelaServicos), MensagemDe([&] { fiscal.LerParamsIni(false); }));
}

TEST(LeituraLimitada, PFXGrandeDemaisERecusado)
{
    TempDir pasta;
    const QString pfx = ArquivoDeTamanho(pasta, QStringLiteral("empresa.pfx"), kTamanhoMaximoPFX + 1);
    for (TSSLCryptLib lib : {cryOpenSSL, cryWinCrypt}) {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(lib);
        ssl.SetArquivoPFX(pfx);
        ssl.SetSenha(QString::fromUtf8(TestCertificates::kSenha));
        EXPECT_EQ(RecusaDeTamanho(pfx, kTamanhoMaximoPFX), MensagemDe([&] { ssl.CarregarCertificado(); })) << lib;
        EXPECT_FALSE(ssl.CertificadoCarregado());
    }
}
