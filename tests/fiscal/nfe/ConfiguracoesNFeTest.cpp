#include "../dfe/ImprimirQString.h"

#include "support/TempDir.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "platform/base/IniFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(TConfiguracoesNFe, Defaults)
{
    TConfiguracoesNFe conf;
    EXPECT_EQ(conf.SessaoIni, QStringLiteral("NFe"));
    EXPECT_EQ(conf.NomeRecursoServicos, QStringLiteral("FiscalNFeServicos"));
    EXPECT_EQ(conf.Geral.ModeloDF(), TfscModeloDF::moNFe);
    EXPECT_EQ(conf.Geral.ModeloDFCodigo(), 55);
    EXPECT_EQ(conf.Geral.VersaoDF(), TfscVersaoDF::ve400);
    EXPECT_EQ(conf.Geral.VersaoQRCode, TfscVersaoQrCode::veqr000);
    EXPECT_TRUE(conf.Geral.CamposFatObrigatorios);
    EXPECT_EQ(conf.Geral.ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtNunca);
    EXPECT_FALSE(conf.Geral.AtualizarXMLCancelado);
    EXPECT_EQ(conf.Geral.IdCSC(), QString());
    EXPECT_FALSE(conf.Arquivos.EmissaoPathNFe || conf.Arquivos.SalvarEvento || conf.Arquivos.SalvarApenasNFeProcessadas
                 || conf.Arquivos.NormatizarMunicipios);
    EXPECT_EQ(conf.Arquivos.PathNFe, QString());
}

TEST(TConfiguracoesNFe, SettersOfModelAndToken)
{
    TGeralConfNFe g;
    g.SetModeloDF(TfscModeloDF::moNFCe);
    EXPECT_EQ(g.ModeloDFCodigo(), 65);
    g.SetIdCSC(QStringLiteral("12"));
    EXPECT_EQ(g.IdCSC(), QStringLiteral("000012"));
    g.SetIdCSC(QStringLiteral("abc"));
    EXPECT_EQ(g.IdCSC(), QStringLiteral("000000"));
    g.SetCSC(QStringLiteral("  A1B2-C3D4  "));
    EXPECT_EQ(g.CSC(), QStringLiteral("A1B2-C3D4"));
}

TEST(TConfiguracoesNFe, FolderLiterals)
{
    EXPECT_EQ(TArquivosConfNFe::LiteralPathNFe(55, QStringLiteral("NFCe")), QStringLiteral("NFe"));
    EXPECT_EQ(TArquivosConfNFe::LiteralPathNFe(65, QStringLiteral("NFe")), QStringLiteral("NFCe"));
    EXPECT_EQ(TArquivosConfNFe::LiteralPathNFe(0, QStringLiteral("NFCe")), QStringLiteral("NFCe"));
    EXPECT_EQ(TArquivosConfNFe::LiteralPathNFe(0), QStringLiteral("NFe"));
    EXPECT_EQ(TArquivosConfNFe::LiteralPathInu(), QStringLiteral("Inu"));
    EXPECT_EQ(TArquivosConfNFe::LiteralPathEvento(), QStringLiteral("Evento"));
}

TEST(TConfiguracoesNFe, EventFolderOfACorrectionLetter)
{
    TempDir pasta;
    const QString base = pasta.file(QStringLiteral("Eventos/34128745000152"));
    const QString cce = TArquivosConfNFe::PastaDoEvento(base, TfscTpEvento::teCCe, true);
    EXPECT_EQ(cce, base + QStringLiteral("/CCe"));
    EXPECT_TRUE(QDir(cce).exists());
    EXPECT_EQ(TArquivosConfNFe::PastaDoEvento(base, TfscTpEvento::teCancelamento, false), base);
    EXPECT_EQ(TArquivosConfNFe::PastaDoEvento(QString(), TfscTpEvento::teCCe, true), QString());
}

TEST(TConfiguracoesNFe, KeysOfTheIniFileWithoutTheTokenInClear)
{
    TempDir pasta;
    const QString arquivo = pasta.file(QStringLiteral("nfe.ini"));
    TConfiguracoesNFe conf;
    conf.Geral.SetModeloDF(TfscModeloDF::moNFCe);
    conf.Geral.SetVersaoDF(TfscVersaoDF::ve310);
    conf.Geral.SetIdCSC(QStringLiteral("2"));
    conf.Geral.SetCSC(QStringLiteral("SEGREDO-DO-CSC"));
    conf.Geral.VersaoQRCode = TfscVersaoQrCode::veqr200;
    conf.Geral.CamposFatObrigatorios = false;
    conf.Geral.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSomenteHomologacao;
    conf.Geral.AtualizarXMLCancelado = true;
    conf.Arquivos.SalvarEvento = true;
    conf.Arquivos.EmissaoPathNFe = true;
    conf.Arquivos.PathNFe = QStringLiteral("/dados/NFe/Emitidas");
    conf.Arquivos.PathEvento = QStringLiteral("/dados/NFe/Eventos");
    {
        IniFile ini(arquivo);
        conf.GravarIni(ini);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(texto.contains(QStringLiteral("SEGREDO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[NFe]")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TagNT2018005=2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ModeloDF=1")));

    IniFile lido(arquivo);
    lido.WriteString(QStringLiteral("NFe"), QStringLiteral("CSC"), QStringLiteral(" TOKEN "));
    TConfiguracoesNFe outra;
    outra.LerIni(lido);
    EXPECT_EQ(outra.Geral.ModeloDF(), TfscModeloDF::moNFCe);
    EXPECT_EQ(outra.Geral.ModeloDFCodigo(), 65);
    EXPECT_EQ(outra.Geral.VersaoDF(), TfscVersaoDF::ve310);
    EXPECT_EQ(outra.Geral.IdCSC(), QStringLiteral("000002"));
    EXPECT_EQ(outra.Geral.CSC(), QStringLiteral("TOKEN"));
    EXPECT_EQ(outra.Geral.VersaoQRCode, TfscVersaoQrCode::veqr200);
    EXPECT_FALSE(outra.Geral.CamposFatObrigatorios);
    EXPECT_EQ(outra.Geral.ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSomenteHomologacao);
    EXPECT_TRUE(outra.Geral.AtualizarXMLCancelado);
    EXPECT_TRUE(outra.Arquivos.SalvarEvento);
    EXPECT_TRUE(outra.Arquivos.EmissaoPathNFe);
    EXPECT_FALSE(outra.Arquivos.SalvarApenasNFeProcessadas);
    EXPECT_EQ(outra.Arquivos.PathNFe, QStringLiteral("/dados/NFe/Emitidas"));
    EXPECT_EQ(outra.Arquivos.PathEvento, QStringLiteral("/dados/NFe/Eventos"));
}
