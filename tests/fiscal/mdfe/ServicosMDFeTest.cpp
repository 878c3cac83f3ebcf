/*
 * Runs the MDF-e web services against the test authority in sefaz, through the ServicosMDFeTeste
 * fixture: status, asynchronous authorisation (reception, then the receipt query), late
 * authorisation, rejection, synchronous compressed sending and its one-manifest limit, digest
 * mismatch, and an answer without a result element. Checks use what sefaz records (Requisicoes,
 * Chamadas, Recusas), the files written, the schemas, and xmlsec1 for signatures. MensagemDe
 * catches the message of a raised error. When tratarErros is set, the handler takes the error
 * instead, and Executar returns false with the report in Mensagem.
 */
#include "AssinaturaTeste.h"
#include "ServicosMDFeTeste.h"
#include "ValidadorEsquema.h"

#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/dfe/uRetConsReciDFe.h"
#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeConsulta.h"
#include "fiscal/mdfe/uMDFeConsultaMDFeNaoEnc.h"
#include "fiscal/mdfe/uMDFeDistribuicaoDFe.h"
#include "fiscal/mdfe/uMDFeEnvEvento.h"
#include "fiscal/mdfe/uMDFeRecepcao.h"
#include "fiscal/mdfe/uMDFeRetRecepcao.h"
#include "fiscal/mdfe/uMDFeStatusServico.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uRetConsMDFeNaoEnc.h"
#include "fiscal/mdfe/uWebServicesMDFe.h"

#include "support/Excecoes.h"
#include "support/TestTaxAuthorityRespostas.h"

#include <QFile>

using namespace mdfe;
using SM = TestTaxAuthorityMDFe::Servico;

namespace {

// Schema path relative to the schema folder, e.g. "procMDFe_v3.00.xsd" gives
// "mdfe/procMDFe_v3.00.xsd".
QString EsquemaProc(const char *Arquivo)
{
    return QStringLiteral("mdfe/") + QLatin1String(Arquivo);
}

} // namespace

TEST_F(ServicosMDFeTeste, StatusDoServicoComCabecalhoDoMDFe)
{
    QList<TStatusFiscalMDFe> estados;
    // Records each status the component goes through, in order.
    fiscal.OnStatusChange = [&] { estados.append(fiscal.Status()); };
    TMDFeStatusServico &status = fiscal.WebServices().ServicoStatus();
    ASSERT_TRUE(status.Executar()) << status.Mensagem.toStdString();
    EXPECT_EQ(107, status.cStat);
    EXPECT_EQ(QStringLiteral("Serviço em Operação"), status.xMotivo);
    EXPECT_EQ(35, status.cUF);
    EXPECT_EQ(QStringLiteral("3.00"), status.versao);
    // Recusas lists the requests sefaz refused; it must be empty.
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    EXPECT_EQ((QList<TStatusFiscalMDFe>{TStatusFiscalMDFe::stMDFeStatusServico, TStatusFiscalMDFe::stMDFeIdle}), estados);
    // Layout 3.00 still carries the MDF-e header, with the state and version.
    const QList<TestTaxAuthority::Requisicao> pedidos = sefaz.Requisicoes();
    // Exactly one request, the status query itself.
    ASSERT_EQ(1, pedidos.size());
    EXPECT_TRUE(pedidos[0].corpo.contains("<mdfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/mdfe/wsdl/"
                                          "MDFeStatusServico\"><cUF>35</cUF><versaoDados>3.00</versaoDados>"));
    EXPECT_EQ(QByteArrayLiteral("\"http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico/mdfeStatusServicoMDF\""),
              pedidos[0].Cabecalho("SOAPAction"));
}

// Autorizar sends the batch asynchronously and then queries the receipt; the test expects two
// receipt queries before the outcome.
TEST_F(ServicosMDFeTeste, ManifestoComDuasNFeAutorizadoGuardaMdfeProcValidoEAssinado)
{
    const QStringList chaves = DuasChavesNFe(501);
    Manifesto &manifesto = NovoManifesto(101, chaves);
    ASSERT_TRUE(Autorizar()) << fiscal.WebServices().ServicoRetorno().Mensagem.toStdString();
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    EXPECT_EQ(2, sefaz.Chamadas(SM::RetRecepcao));

    const auto registrado = sefaz.Manifesto(manifesto.NumID());
    ASSERT_TRUE(registrado.has_value());
    EXPECT_TRUE(manifesto.Confirmado());
    EXPECT_EQ(100, manifesto.MDFe().procMDFe.cStat);
    EXPECT_EQ(registrado->nProt, manifesto.MDFe().procMDFe.nProt);
    // The protocol's digVal must equal the digest of the manifest's own signature.
    EXPECT_EQ(manifesto.MDFe().signature.DigestValue, manifesto.MDFe().procMDFe.digVal);
    EXPECT_EQ(registrado->nProt, fiscal.WebServices().ServicoRetorno().nProt);

    // The file of the authorised manifest: mdfeProc with both keys, valid
    // against its schema, its signature verified from outside.
    const QString arquivo = manifesto.CalcularNomeArquivoCompleto();
    // The file name is the manifest key followed by "-mdfe.xml".
    EXPECT_TRUE(arquivo.endsWith(manifesto.NumID() + QStringLiteral("-mdfe.xml")));
    const QString xml = LerArquivo(arquivo);
    ASSERT_TRUE(xml.contains(QLatin1String("<mdfeProc versao=\"3.00\""))) << xml.toStdString();
    for (const QString &chave : chaves)
        EXPECT_TRUE(xml.contains(QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe>")));
    // The QR code element, inside CDATA, carries the key and tpAmb=2.
    EXPECT_TRUE(xml.contains(QLatin1String("<qrCodMDFe><![CDATA[https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=")
                             + manifesto.NumID() + QLatin1String("&tpAmb=2]]></qrCodMDFe>")));
    EXPECT_EQ(QStringList(), ErrosDeEsquema(xml, EsquemaProc("procMDFe_v3.00.xsd")));
    QString saida;
    // saida receives the tool's output, which is printed if verification fails.
    EXPECT_TRUE(VerificadoPeloXmlSec1(xml, QStringLiteral("infMDFe"), saida)) << saida.toStdString();
}

TEST_F(ServicosMDFeTeste, AutorizadoForaDoPrazoTambemGanhaMdfeProc)
{
    Manifesto &atrasado = NovoManifesto(112, DuasChavesNFe(513));
    // The key is known once generated.
    atrasado.GerarXML();
    sefaz.AutorizarForaDoPrazo(atrasado.NumID());
    ASSERT_TRUE(Autorizar()) << fiscal.WebServices().ServicoRetorno().Mensagem.toStdString();

    EXPECT_TRUE(atrasado.Confirmado());
    // Status 150 still counts as confirmed and gets an mdfeProc.
    EXPECT_EQ(150, atrasado.cStat());
    const QString xml = LerArquivo(atrasado.CalcularNomeArquivoCompleto());
    EXPECT_TRUE(xml.contains(QLatin1String("<cStat>150</cStat>"))) << xml.toStdString();
    EXPECT_EQ(QStringList(), ErrosDeEsquema(xml, EsquemaProc("procMDFe_v3.00.xsd")));
    // XMLOriginal holds exactly the text saved to the file.
    EXPECT_EQ(xml, atrasado.XMLOriginal());
}

TEST_F(ServicosMDFeTeste, ManifestoRecusadoFicaSemProtocoloEListado)
{
    Manifesto &recusado = NovoManifesto(121, DuasChavesNFe(521));
    recusado.GerarXML();
    // sefaz answers 611 for this key only.
    sefaz.Rejeitar(recusado.NumID(), 611, QStringLiteral("Rejeição: Existe MDF-e não encerrado para esta placa"));
    EXPECT_FALSE(Autorizar());
    EXPECT_EQ(611, recusado.cStat());
    EXPECT_TRUE(recusado.MDFe().procMDFe.nProt.isEmpty());
    // The report lists each manifest as number->status-reason, each line ending in CRLF.
    EXPECT_EQ(QStringLiteral("Manifesto(s) não confirmado(s):\r\n121->611-Rejeição: Existe MDF-e não encerrado para "
                             "esta placa\r\n"),
              fiscal.WebServices().ServicoRetorno().Mensagem);
    // The signed manifest saved when it was signed stays as it was.
    EXPECT_FALSE(LerArquivo(recusado.CalcularNomeArquivoCompleto()).contains(QLatin1String("<mdfeProc")));
}

TEST_F(ServicosMDFeTeste, EnvioSincronoCompactadoAutorizaUmManifesto)
{
    Manifesto &manifesto = NovoManifesto(131, DuasChavesNFe(531));
    TMDFeRecepcao &envio = fiscal.WebServices().ServicoEnvio();
    // Synchronous mode goes through the RecepcaoSinc service, so the receipt query is not used.
    envio.indSinc = true;
    envio.SetidLote(QStringLiteral("7"));
    ASSERT_TRUE(envio.Executar()) << envio.Mensagem.toStdString();
    EXPECT_EQ(QStringList(), sefaz.Recusas());
    EXPECT_EQ(1, sefaz.Chamadas(SM::RecepcaoSinc));
    EXPECT_EQ(100, envio.cStat);
    // The synchronous answer returns the manifest text, starting with the MDFe element.
    EXPECT_TRUE(envio.TextoSincrono().startsWith(QLatin1String("<MDFe xmlns")));
    // The request is the manifest's gzip stream in base64, never the XML.
    EXPECT_FALSE(envio.MensagemDados.contains(u'<'));
    EXPECT_TRUE(manifesto.Confirmado());
    EXPECT_EQ(sefaz.Manifesto(manifesto.NumID())->nProt, manifesto.MDFe().procMDFe.nProt);
    const QString xml = LerArquivo(manifesto.CalcularNomeArquivoCompleto());
    EXPECT_EQ(QStringList(), ErrosDeEsquema(xml, EsquemaProc("procMDFe_v3.00.xsd")));
}

// With indSinc set, two manifests are refused before anything is sent; RecepcaoSinc gets no call.
TEST_F(ServicosMDFeTeste, EnvioSincronoDeDoisManifestosRecusadoAntesDeEnviar)
{
    NovoManifesto(141, DuasChavesNFe(541));
    NovoManifesto(142, DuasChavesNFe(543));
    TMDFeRecepcao &envio = fiscal.WebServices().ServicoEnvio();
    envio.indSinc = true;
    EXPECT_EQ(QStringLiteral("ERRO: Conjunto de MDF-e transmitidos (máximo de 1 MDF-e) excedido. Quantidade atual: 2"),
              MensagemDe([&] { envio.Executar(); }));
    EXPECT_EQ(0, sefaz.Chamadas(SM::RecepcaoSinc));
}

TEST_F(ServicosMDFeTeste, ProtocoloDeOutroDigestRecusado)
{
    Manifesto &manifesto = NovoManifesto(151, DuasChavesNFe(551));
    manifesto.GerarXML();
    // The protocol sefaz returns carries a digest that differs from the manifest's, so the
    // authorisation raises an error naming the key.
    sefaz.DivergirDigest(manifesto.NumID());
    EXPECT_EQ(QStringLiteral("DigestValue do documento %1 não confere.").arg(manifesto.NumID()),
              MensagemDe([&] { Autorizar(); }));
    EXPECT_TRUE(manifesto.MDFe().procMDFe.nProt.isEmpty());
    // The manifest keeps no protocol, and the file is not turned into an mdfeProc.
    EXPECT_FALSE(LerArquivo(manifesto.CalcularNomeArquivoCompleto()).contains(QLatin1String("<mdfeProc")));
}

TEST_F(ServicosMDFeTeste, RespostaSemElementoDeResultadoRelatadaComATextoRecebido)
{
    // A valid SOAP envelope whose body has some other element than the expected result.
    const QByteArray semResultado = QByteArrayLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\">"
        "<soap:Body><outroResult>manutenção</outroResult></soap:Body></soap:Envelope>");
    TMDFeStatusServico &status = fiscal.WebServices().ServicoStatus();
    // ResponderUmaVez affects only the next Status call, which is why it is set again before the
    // second attempt.
    sefaz.ResponderUmaVez(SM::Status, semResultado);
    try {
        status.Executar();
        FAIL() << "a resposta sem resultado passou";
    } catch (const EFiscalDFeException &e) {
        // By default the error is raised, and its message holds the fixed prefix and the text
        // received.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Erro ao obter resposta do webservice.\r\n")))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("<outroResult>manutenção</outroResult>")));
    }

    // A log handler that takes the error gets false and the report in Mensagem.
    tratarErros = true;
    sefaz.ResponderUmaVez(SM::Status, semResultado);
    EXPECT_FALSE(status.Executar());
    EXPECT_TRUE(status.Mensagem.startsWith(QStringLiteral("Erro ao obter resposta do webservice.\r\n<?xml")));
    // No status is read from such an answer.
    EXPECT_EQ(0, status.cStat);
}
