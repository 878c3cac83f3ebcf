/*
 * Tests of the MDF-e component through the ServicosMDFeTeste fixture, which supplies the component
 * (fiscal), a program folder, and builders of numbered manifests with NF-e keys. They cover the
 * defaults copied into a new manifest, file names derived from the access key, and the QR-code
 * group under each generation rule. They also cover the contingency QR-code URL, the status-code
 * sets, and building a processed manifest from a saved manifest and a receipt file.
 */
#include "ServicosMDFeTeste.h"
#include "ValidadorEsquema.h"

#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uProcMDFe.h"

#include "support/Excecoes.h"
#include "support/TestCertificates.h"

#include <QFile>

using namespace mdfe;

TEST_F(ServicosMDFeTeste, NovoManifestoTomaOsPadroesDoComponente)
{
    // The emission form is set before Add, so the new manifest must pick it up.
    fiscal.Configuracoes().Geral().FormaEmissao = TfscTipoEmissao::teContingencia;
    const Manifesto &m = fiscal.Manifestos().Add();
    EXPECT_EQ(QStringLiteral("58"), m.MDFe().ide.mod);
    EXPECT_EQ(3.00, m.MDFe().infMDFe.versao);
    EXPECT_EQ(QStringLiteral("FiscalMDFe"), m.MDFe().ide.verProc);
    EXPECT_EQ(TfscTipoAmbiente::taHomologacao, m.MDFe().ide.tpAmb);
    EXPECT_EQ(TfscTipoEmissao::teContingencia, m.MDFe().ide.tpEmis);
    EXPECT_EQ(QStringLiteral("Manifesto"), fiscal.Manifestos().GetNamePath());

    TFiscalDFe outro;
    // A manifest list owned by a component of another kind throws this message.
    EXPECT_EQ(QStringLiteral("AOwner deve ser do tipo TFiscalMDFe"), MensagemDe([&] { TManifestos lista(&outro); }));
}

TEST_F(ServicosMDFeTeste, NomeDoArquivoVemDaChave)
{
    Manifesto &m = NovoManifesto(301, DuasChavesNFe(701));
    // Before GerarXML there is no Id, so naming the file throws; afterwards the 44-character key
    // gives the name.
    EXPECT_EQ(QStringLiteral("ID Inválido. Impossível Salvar XML"), MensagemDe([&] { m.CalcularNomeArquivo(); }));
    m.GerarXML();
    EXPECT_EQ(44, m.NumID().size());
    EXPECT_EQ(m.NumID() + QStringLiteral("-mdfe.xml"), m.CalcularNomeArquivo());
    // A name with a folder keeps it; a bare one goes to the MDF-e folder of the
    // issuer (CNPJ) and of the month.
    EXPECT_EQ(QStringLiteral("/tmp/x/a.xml"), m.CalcularNomeArquivoCompleto(QStringLiteral("/tmp/x/a.xml"),
                                                                              QStringLiteral("/outra")));
    EXPECT_EQ(QStringLiteral("/outra/a.xml"), m.CalcularNomeArquivoCompleto(QStringLiteral("a.xml"), QStringLiteral("/outra")));
    EXPECT_TRUE(m.CalcularNomeArquivoCompleto().startsWith(programa.file(QStringLiteral("MDFe/Emitidas"))));
}

TEST_F(ServicosMDFeTeste, GrupoDoQRCodeConformeAConfiguracao)
{
    struct Caso {
        TForcarGeracaoTag regra;
        bool comQRCode;
    };
    const Caso casos[] = {{TForcarGeracaoTag::fgtSempre, true},
                          {TForcarGeracaoTag::fgtSomenteProducao, false},
                          {TForcarGeracaoTag::fgtSomenteHomologacao, true},
                          {TForcarGeracaoTag::fgtNunca, false}};
    int numero = 310;
    for (const Caso &caso : casos) {
        fiscal.Configuracoes().Geral().GerarInfMDFeSupl = caso.regra;
        ++numero;
        // numero grows on each pass, so each case builds a distinct manifest with its own keys.
        Manifesto &m = NovoManifesto(numero, DuasChavesNFe(710 + 2 * numero));
        const QString assinado = m.XMLAssinado();
        // The environment stays homologation, so fgtSomenteProducao leaves the group out and
        // fgtSomenteHomologacao puts it in; the schema must accept both forms.
        EXPECT_EQ(caso.comQRCode, assinado.contains(QLatin1String("<infMDFeSupl>"))) << int(caso.regra);
        EXPECT_EQ(QStringList(), ErrosDeEsquema(assinado, QStringLiteral("mdfe/mdfe_v3.00.xsd"))) << int(caso.regra);
        if (caso.comQRCode) {
            // When present, the supplementary group follows the closed infMDFe.
            EXPECT_LT(assinado.indexOf(QLatin1String("</infMDFe>")), assinado.indexOf(QLatin1String("<infMDFeSupl>")));
        }
    }
}

TEST_F(ServicosMDFeTeste, QRCodeEmContingenciaLevaAAssinaturaDaChave)
{
    const QString chave = ChaveValida(58, 7);
    const QString normal = fiscal.GetURLQRCode(35, TfscTipoAmbiente::taHomologacao, TfscTipoEmissao::teNormal, chave, 3);
    EXPECT_EQ(QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=") + chave + QStringLiteral("&tpAmb=2"),
              normal);
    const QString contingencia =
        fiscal.GetURLQRCode(35, TfscTipoAmbiente::taHomologacao, TfscTipoEmissao::teContingencia, chave, 3);
    // Contingency appends "&sign=" (6 characters) and the signature to the normal URL. A 2048-bit
    // signature is 256 bytes, and in base64 that is 86 groups of 4, or 344 characters.
    ASSERT_TRUE(contingencia.startsWith(normal + QStringLiteral("&sign=")));
    // RSA-SHA1 of a 2048-bit key, in base64.
    EXPECT_EQ(344, contingencia.size() - normal.size() - 6);
}

TEST_F(ServicosMDFeTeste, ConjuntosDeStatus)
{
    // 110 and 301 count as processed but not confirmed, 150 is confirmed, and 155 is cancelled
    // while 100 is not.
    EXPECT_TRUE(TFiscalMDFe::cStatProcessado(110));
    EXPECT_TRUE(TFiscalMDFe::cStatProcessado(301));
    EXPECT_FALSE(TFiscalMDFe::cStatConfirmado(110));
    EXPECT_FALSE(TFiscalMDFe::cStatConfirmado(301));
    EXPECT_TRUE(TFiscalMDFe::cStatConfirmado(150));
    EXPECT_TRUE(TFiscalMDFe::cStatCancelado(155));
    EXPECT_FALSE(TFiscalMDFe::cStatCancelado(100));
}

TEST_F(ServicosMDFeTeste, MdfeProcDoArquivoDeRecibo)
{
    Manifesto &m = NovoManifesto(321, DuasChavesNFe(741));
    const QString assinado = m.XMLAssinado();
    const QString chave = m.NumID();
    const QString arquivoMDFe = TestCertificates::Gravar(programa.file(QStringLiteral("m.xml")), assinado.toUtf8());
    // A receipt of two protocols, the second one of this manifest.
    const QString protocolo = QStringLiteral("<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS1</verAplic>"
                                             "<chMDFe>%1</chMDFe><dhRecbto>2024-07-01T10:00:00-03:00</dhRecbto>"
                                             "<nProt>%2</nProt><digVal>%3</digVal><cStat>100</cStat>"
                                             "<xMotivo>Autorizado o uso do MDF-e</xMotivo></infProt></protMDFe>");
    // The first protocol names another key and digest "x". The expected nProt is the second one's,
    // whose key and digest value belong to the signed manifest.
    const QString recibo = QStringLiteral("<retConsReciMDFe versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/mdfe\">")
                           + protocolo.arg(ChaveValida(58, 9), QStringLiteral("943240000000001"), QStringLiteral("x"))
                           + protocolo.arg(chave, QStringLiteral("943240000000002"), m.MDFe().signature.DigestValue)
                           + QStringLiteral("</retConsReciMDFe>");
    TProcMDFe proc;
    proc.PathMDFe = arquivoMDFe;
    proc.PathRetConsReciMDFe = TestCertificates::Gravar(programa.file(QStringLiteral("r.xml")), recibo.toUtf8());
    proc.versao = QStringLiteral("3.00");
    ASSERT_TRUE(proc.GerarXML()) << proc.Gerador.ListaDeAlertas.join(u'\n').toStdString();
    EXPECT_EQ(QStringLiteral("943240000000002"), proc.nProt);
    EXPECT_EQ(QStringList(), ErrosDeEsquema(proc.Gerador.ArquivoFormatoXML, QStringLiteral("mdfe/procMDFe_v3.00.xsd")));

    TProcMDFe semArquivo;
    semArquivo.PathMDFe = programa.file(QStringLiteral("nenhum.xml"));
    // With no manifest file the build fails and leaves three alerts.
    EXPECT_FALSE(semArquivo.GerarXML());
    EXPECT_EQ(3, semArquivo.Gerador.ListaDeAlertas.size()) << semArquivo.Gerador.ListaDeAlertas.join(u'\n').toStdString();
}
