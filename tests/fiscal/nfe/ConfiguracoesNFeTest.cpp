/*
 * Unit tests of the NF-e settings tree, run without any web service. They check the defaults and
 * the typed Geral and Arquivos branches, how the CSC identifier and token are normalised, how the
 * paths for invoices, voided numbers and events are built, and a round trip through an INI file.
 * The round trip keeps the token out of plain text and carries it encrypted only when a passphrase
 * is set. Assign is checked to copy both branches.
 */
#include "support/QtGTest.h"

#include "support/TempDir.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "platform/base/IniFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(TConfiguracoesNFe, TheTreeHasTheNFeBranchesAndDefaults)
{
    TConfiguracoesNFe conf;
    EXPECT_EQ(conf.SessaoIni, QStringLiteral("NFe"));
    EXPECT_EQ(conf.WebServices().NomeRecurso, QStringLiteral("FiscalNFeServicos"));
    // The dynamic casts show that the base class's Geral and Arquivos return the NFe-specific
    // objects.
    EXPECT_NE(dynamic_cast<TGeralConfNFe *>(&static_cast<TConfiguracoes &>(conf).Geral()), nullptr);
    EXPECT_NE(dynamic_cast<TArquivosConfNFe *>(&static_cast<TConfiguracoes &>(conf).Arquivos()), nullptr);
    const TGeralConfNFe &g = conf.Geral();
    EXPECT_EQ(g.ModeloDF(), TfscModeloDF::moNFe);
    EXPECT_EQ(g.ModeloDFCodigo(), 55);
    EXPECT_EQ(g.VersaoDF(), TfscVersaoDF::ve400);
    EXPECT_EQ(g.VersaoQRCode, TfscVersaoQrCode::veqr000);
    EXPECT_TRUE(g.CamposFatObrigatorios);
    EXPECT_EQ(g.ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtNunca);
    EXPECT_FALSE(g.AtualizarXMLCancelado);
    EXPECT_EQ(g.IdCSC(), QString());
    const TArquivosConfNFe &a = conf.Arquivos();
    EXPECT_FALSE(a.EmissaoPathNFe || a.SalvarEvento || a.SalvarApenasNFeProcessadas || a.NormatizarMunicipios);
    EXPECT_EQ(a.PathNFe, QString());
}

TEST(TConfiguracoesNFe, SettersOfModelAndToken)
{
    TConfiguracoesNFe conf;
    TGeralConfNFe &g = conf.Geral();
    g.SetModeloDF(TfscModeloDF::moNFCe);
    EXPECT_EQ(g.ModeloDFCodigo(), 65);
    g.SetIdCSC(QStringLiteral("12"));
    // SetIdCSC left-pads to six digits, so "12" becomes "000012".
    EXPECT_EQ(g.IdCSC(), QStringLiteral("000012"));
    g.SetIdCSC(QStringLiteral("abc"));
    // Text that is not a number gives "000000".
    EXPECT_EQ(g.IdCSC(), QStringLiteral("000000"));
    g.SetCSC(QStringLiteral("  A1B2-C3D4  "));
    // SetCSC trims surrounding spaces.
    EXPECT_EQ(g.CSC(), QStringLiteral("A1B2-C3D4"));
}

TEST(TConfiguracoesNFe, FoldersOfInvoicesVoidingAndEvents)
{
    TempDir pasta;
    TConfiguracoesNFe conf;
    TArquivosConfNFe &a = conf.Arquivos();
    a.AdicionarLiteral = true;
    a.PathNFe = pasta.file(QStringLiteral("Emitidas"));
    a.PathInu = pasta.file(QStringLiteral("Inutilizadas"));
    a.PathEvento = pasta.file(QStringLiteral("Eventos"));
    conf.Geral().SetModeloDF(TfscModeloDF::moNFe);
    // An explicit model code wins over the component's model: 65 gives NFCe even though the model
    // set is NFe.
    EXPECT_TRUE(a.GetPathNFe(QDateTime(), QString(), 65).endsWith(QStringLiteral("/Emitidas/NFCe")));
    EXPECT_TRUE(a.GetPathNFe(QDateTime(), QString(), 55).endsWith(QStringLiteral("/Emitidas/NFe")));
    // Model 0: the owning component's model name, "NFe" without a component.
    EXPECT_TRUE(a.GetPathNFe().endsWith(QStringLiteral("/Emitidas/NFe")));
    EXPECT_TRUE(a.GetPathInu().endsWith(QStringLiteral("/Inutilizadas/Inu")));
    const QString cce = a.GetPathEvento(TfscTpEvento::teCCe);
    EXPECT_TRUE(cce.endsWith(QStringLiteral("/Eventos/Evento/CCe"))) << cce.toStdString();
    // GetPathEvento creates the folder it returns.
    EXPECT_TRUE(QDir(cce).exists());
    a.AdicionarLiteral = false;
    a.OrdenacaoPath.clear();
    // With no literal and no ordering, the event path is PathEvento itself, compared after
    // cleaning separators.
    EXPECT_EQ(QDir::cleanPath(a.GetPathEvento(TfscTpEvento::teCancelamento)), QDir::cleanPath(a.PathEvento));
    // Given model 0, LiteralPathNFe uses the name passed in, and "NFe" when there is none.
    EXPECT_EQ(TArquivosConfNFe::LiteralPathNFe(0, QStringLiteral("NFCe")), QStringLiteral("NFCe"));
    EXPECT_EQ(TArquivosConfNFe::LiteralPathNFe(0), QStringLiteral("NFe"));
}

TEST(TConfiguracoesNFe, IniKeysWithTheTokenKeptAsASecret)
{
    TempDir pasta;
    const QString arquivo = pasta.file(QStringLiteral("nfe.ini"));
    TConfiguracoesNFe conf;
    TGeralConfNFe &g = conf.Geral();
    g.SetModeloDF(TfscModeloDF::moNFCe);
    g.SetVersaoDF(TfscVersaoDF::ve310);
    g.SetIdCSC(QStringLiteral("2"));
    g.SetCSC(QStringLiteral("SEGREDO-DO-CSC"));
    g.VersaoQRCode = TfscVersaoQrCode::veqr200;
    g.CamposFatObrigatorios = false;
    g.ForcarGerarTagRejeicao938 = TForcarGeracaoTag::fgtSomenteHomologacao;
    g.AtualizarXMLCancelado = true;
    conf.Arquivos().SalvarEvento = true;
    conf.Arquivos().EmissaoPathNFe = true;
    conf.Arquivos().PathNFe = QStringLiteral("/dados/NFe/Emitidas");
    conf.Arquivos().PathEvento = QStringLiteral("/dados/NFe/Eventos");
    {
        IniFile ini(arquivo);
        conf.GravarIni(ini);
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromLatin1(f.readAll());
    // Without a passphrase the token is not written at all.
    EXPECT_FALSE(texto.contains(QStringLiteral("SEGREDO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("[NFe]")));
    // The tag policy is saved under the key TagNT2018005, with fgtSomenteHomologacao stored as 2;
    // moNFCe is stored as ModeloDF=1.
    EXPECT_TRUE(texto.contains(QStringLiteral("TagNT2018005=2")));
    EXPECT_TRUE(texto.contains(QStringLiteral("ModeloDF=1")));

    TConfiguracoesNFe outra;
    outra.LerIni(IniFile(arquivo));
    EXPECT_EQ(outra.Geral().ModeloDF(), TfscModeloDF::moNFCe);
    EXPECT_EQ(outra.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(outra.Geral().VersaoDF(), TfscVersaoDF::ve310);
    EXPECT_EQ(outra.Geral().IdCSC(), QStringLiteral("000002"));
    // The token comes back empty because it was never saved.
    EXPECT_EQ(outra.Geral().CSC(), QString());
    EXPECT_EQ(outra.Geral().VersaoQRCode, TfscVersaoQrCode::veqr200);
    EXPECT_FALSE(outra.Geral().CamposFatObrigatorios);
    EXPECT_EQ(outra.Geral().ForcarGerarTagRejeicao938, TForcarGeracaoTag::fgtSomenteHomologacao);
    EXPECT_TRUE(outra.Geral().AtualizarXMLCancelado);
    EXPECT_TRUE(outra.Arquivos().SalvarEvento);
    EXPECT_TRUE(outra.Arquivos().EmissaoPathNFe);
    EXPECT_FALSE(outra.Arquivos().SalvarApenasNFeProcessadas);
    EXPECT_EQ(outra.Arquivos().PathNFe, QStringLiteral("/dados/NFe/Emitidas"));
    EXPECT_EQ(outra.Arquivos().PathEvento, QStringLiteral("/dados/NFe/Eventos"));

    // With a passphrase the token travels encrypted and comes back.
    conf.ChaveCripto = QStringLiteral("frase da empresa");
    const QString cifrado = pasta.file(QStringLiteral("cifrado.ini"));
    {
        IniFile ini(cifrado);
        conf.GravarIni(ini);
    }
    QFile c(cifrado);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    // Even with a passphrase the token does not appear as plain text in the file.
    EXPECT_FALSE(QString::fromLatin1(c.readAll()).contains(QStringLiteral("SEGREDO")));
    TConfiguracoesNFe decifrada;
    // Reading needs the same passphrase that was used to write the file.
    decifrada.ChaveCripto = conf.ChaveCripto;
    decifrada.LerIni(IniFile(cifrado));
    EXPECT_EQ(decifrada.Geral().CSC(), QStringLiteral("SEGREDO-DO-CSC"));
}

TEST(TConfiguracoesNFe, AssignCopiesTheNFeSettings)
{
    TConfiguracoesNFe origem;
    origem.Geral().SetModeloDF(TfscModeloDF::moNFCe);
    origem.Geral().SetCSC(QStringLiteral("TOKEN"));
    origem.Arquivos().PathInu = QStringLiteral("/dados/Inu");
    TConfiguracoesNFe copia;
    copia.Assign(origem);
    // Both the model code and the token reach the copy, along with the Arquivos path.
    EXPECT_EQ(copia.Geral().ModeloDFCodigo(), 65);
    EXPECT_EQ(copia.Geral().CSC(), QStringLiteral("TOKEN"));
    EXPECT_EQ(copia.Arquivos().PathInu, QStringLiteral("/dados/Inu"));
}
