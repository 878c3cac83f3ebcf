/*
 * Runs TDFeWebService subclasses end to end against a local TestTaxAuthority over HTTPS. Each test
 * builds a service on the fixture's TFiscalDFe, calls Executar, and checks the SOAP envelope, the
 * request the authority received, the files saved under Docs and the captured log. The fixture
 * points the status service at the authority, gives the client certificate and the authority's CA,
 * and records every log line. The `tratarErros` flag decides whether "ERRO: " lines count as
 * handled, which switches a failing call from throwing to returning false. OnTransmit and
 * OnTransmitError hooks replace or supervise the transport, and a subclass republishes a few
 * protected helpers of the base.
 */
#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uDFeWebService.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uGeradorOpcoes.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uTimeZoneConf.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include "support/QtGTest.h"
#include "ServicoStatusTeste.h"
#include "support/Excecoes.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"
#include "support/TestTaxAuthority.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace ServicoStatus;

// Overrides nothing: every step it lacks reports itself.
class TServicoVazio : public TDFeWebService {
public:
    using TDFeWebService::TDFeWebService;
};

class DFeWebServiceTest : public ::testing::Test {
protected:
    // Every test starts from this configuration: the client PFX and password, a 3000 timeout, and
    // a default 200 answer with kRespostaOk, so a call succeeds unless the test redefines the
    // answer or the settings.
    DFeWebServiceTest()
    {
        TConfiguracoes &conf = fiscal.Configuracoes();
        conf.Geral().SetSSLLib(libOpenSSL);
        conf.Certificados().SetDadosPFX(TestCertificates::Instancia().clientePfx);
        conf.Certificados().SetSenha(QString::fromUtf8(TestCertificates::kSenha));
        conf.WebServices().SetTimeOut(3000);
        // This Params line maps NfeStatusServico_4.00 under the [NFe_SP_H] section to the
        // authority's URL, so the service resolves its URL to the local server. The tests confirm
        // this by counting the requests it received.
        conf.WebServices().SetParams(
            {QStringLiteral("[NFe_SP_H]"), QStringLiteral("NfeStatusServico_4.00=") + autoridade.Url()});
        // Saved documents go to Docs inside the temporary folder, which ArquivosSalvos lists.
        conf.Arquivos().SetPathSalvar(pasta.file(QStringLiteral("Docs")));
        // Gives SSL the authority's CA so the HTTPS connection can check the server certificate
        // against it.
        fiscal.SSL().SetArquivoCA(autoridade.ArquivoCA());
        // Every line is recorded. A line counts as handled only when tratarErros is on and it
        // starts with "ERRO: ". The tests use this to turn a thrown error into a false return from
        // Executar, or to let the steps go on.
        fiscal.OnGerarLog = [this](const QString &linha, bool &tratado) {
            log.append(linha);
            tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
        };
        autoridade.DefinirResposta({200, kRespostaOk});
    }

    QStringList ArquivosSalvos() const
    {
        // Lists only files, sorted by name, so tests can address them by position. If Docs was
        // never created, the result is an empty list.
        return QDir(pasta.file(QStringLiteral("Docs"))).entryList(QDir::Files, QDir::Name);
    }

    // Declared before fiscal, the authority is constructed first and destroyed last, so it
    // outlives the component that calls it.
    TestTaxAuthority autoridade;
    TempDir pasta;
    TFiscalDFe fiscal;
    QStringList log;
    // When false, errors reach the caller as exceptions, which MensagemDe catches to read their
    // text.
    bool tratarErros = false;
};


TEST_F(DFeWebServiceTest, ChamadaCompletaComEnvelopeCabecalhosECertificado)
{
    TServicoTeste servico(&fiscal);
    // cStat and VersaoDados are read back from the authority's default answer, so Executar parsed
    // the answer and did not just send the request.
    ASSERT_TRUE(servico.Executar());
    EXPECT_EQ(QStringLiteral("107"), servico.cStat);
    EXPECT_EQ(QStringLiteral("4.00"), servico.VersaoDados);

    // The expected envelope is an XML declaration, then a soap12 Header whose nfeCabecMsg carries
    // cUF and versaoDados, then a Body whose nfeDadosMsg wraps kPedido unchanged.
    const QString envelope = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">"
        "<soap12:Header><nfeCabecMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
        "<cUF>35</cUF><versaoDados>4.00</versaoDados></nfeCabecMsg></soap12:Header>"
        "<soap12:Body><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">")
        + kPedido + QStringLiteral("</nfeDadosMsg></soap12:Body></soap12:Envelope>");
    EXPECT_EQ(envelope, servico.Envelope);

    const QList<TestTaxAuthority::Requisicao> recebidas = autoridade.Requisicoes();
    // Exactly one request shows that no retry took place.
    ASSERT_EQ(1, recebidas.size());
    EXPECT_EQ(envelope.toUtf8(), recebidas[0].corpo);
    EXPECT_EQ(QByteArrayLiteral("POST"), recebidas[0].metodo);
    EXPECT_EQ(QByteArrayLiteral("application/soap+xml; charset=utf-8"), recebidas[0].Cabecalho("Content-Type"));
    // The SOAPAction header is the service's Acao wrapped in double quotes.
    EXPECT_EQ('"' + servico.Acao.toUtf8() + '"', recebidas[0].Cabecalho("SOAPAction"));
    // The server saw the configured PFX's certificate serial, so the call used mutual TLS with
    // that certificate.
    EXPECT_EQ(TestCertificates::Instancia().clienteSerie, recebidas[0].serieCertificadoCliente);

    EXPECT_EQ(QString::fromUtf8(kRespostaOk), servico.RespostaSoap);
    EXPECT_TRUE(servico.RespostaXml.startsWith(QLatin1String("<retConsStatServ")));
    // The first log line is "Inicio " followed by the service's class name.
    EXPECT_EQ(QStringLiteral("Inicio TServicoTeste"), log.value(0));
    EXPECT_TRUE(log.contains(QStringLiteral("Status Código: 107")));

    // Geral.Salvar (on by default) keeps the payloads; the SOAP texts only under WebServices.Salvar.
    const QStringList salvos = ArquivosSalvos();
    ASSERT_EQ(2, salvos.size()) << salvos.join(u' ').toStdString();
    EXPECT_TRUE(salvos[0].endsWith(QLatin1String("-ped-sta.xml")));
    EXPECT_TRUE(salvos[1].endsWith(QLatin1String("-sta.xml")));
    QFile pedido(pasta.file(QStringLiteral("Docs/") + salvos[0]));
    ASSERT_TRUE(pedido.open(QIODevice::ReadOnly));
    // The saved request is the bare payload with a UTF-8 declaration in front, not the SOAP
    // envelope.
    EXPECT_EQ(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kPedido, QString::fromUtf8(pedido.readAll()));
}

TEST_F(DFeWebServiceTest, ArquivosDaChamadaSoComSeusInterruptores)
{
    // geral and webServices set the two Salvar switches. comSufixo false runs a service whose send
    // and answer suffixes are empty. finais lists the expected name endings in sorted order.
    struct Caso {
        bool geral;
        bool webServices;
        bool comSufixo;
        QStringList finais;
    };
    // Cases: both switches off saves nothing. WebServices alone saves only the two SOAP texts.
    // Both on saves all four files. Both on with empty suffixes saves nothing, so files are only
    // written when a suffix exists.
    const Caso casos[] = {
        {false, false, true, {}},
        {false, true, true, {QStringLiteral("-ped-sta-soap.xml"), QStringLiteral("-sta-soap.xml")}},
        {true, true, true,
         {QStringLiteral("-ped-sta-soap.xml"), QStringLiteral("-ped-sta.xml"), QStringLiteral("-sta-soap.xml"),
          QStringLiteral("-sta.xml")}},
        {true, true, false, {}},
    };
    for (const Caso &caso : casos) {
        // Docs is emptied before each case, so the counts cover only that case's call.
        QDir(pasta.file(QStringLiteral("Docs"))).removeRecursively();
        fiscal.Configuracoes().Geral().Salvar = caso.geral;
        fiscal.Configuracoes().WebServices().Salvar = caso.webServices;
        TServicoTeste servico(&fiscal);
        if (!caso.comSufixo) {
            // Derived classes set the suffixes in Clear; here they are emptied after it.
            servico.Executar();
            QDir(pasta.file(QStringLiteral("Docs"))).removeRecursively();
            struct SemSufixo : TServicoTeste {
                using TServicoTeste::TServicoTeste;
                void Clear() override
                {
                    TServicoTeste::Clear();
                    SufixoEnvio.clear();
                    SufixoResposta.clear();
                }
            } semSufixo(&fiscal);
            ASSERT_TRUE(semSufixo.Executar());
        } else {
            ASSERT_TRUE(servico.Executar());
        }
        const QStringList salvos = ArquivosSalvos();
        // The count is checked first, so the indexing below stays within both lists.
        ASSERT_EQ(caso.finais.size(), salvos.size()) << salvos.join(u' ').toStdString();
        QStringList ordenados = salvos;
        // Compares names from their 15th character on, skipping the first 14. The order therefore
        // follows the rest of each name, which is what finais lists.
        std::sort(ordenados.begin(), ordenados.end(), [](const QString &a, const QString &b) { return a.mid(14) < b.mid(14); });
        for (qsizetype i = 0; i < caso.finais.size(); ++i)
            EXPECT_TRUE(ordenados[i].endsWith(caso.finais[i])) << ordenados[i].toStdString();
    }
}

TEST_F(DFeWebServiceTest, SemCabecalhoAcaoVaziaEPayloadAssinado)
{
    TServicoTeste servico(&fiscal);
    // With no header element and a payload that contains a Signature, the expected envelope has
    // neither the XML declaration nor a soap12:Header.
    servico.ElementoCabecalho.clear();
    // An Acao of "*" produces an empty SOAPAction header, as checked at the end.
    servico.Acao = QStringLiteral("*");
    servico.Payload = QStringLiteral("<evento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></evento>");
    ASSERT_TRUE(servico.Executar());
    EXPECT_EQ(QStringLiteral("<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                             "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"><soap12:Body>"
                             "<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4\">"
                             "<evento><Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/></evento>"
                             "</nfeDadosMsg></soap12:Body></soap12:Envelope>"),
              servico.Envelope);
    const QList<TestTaxAuthority::Requisicao> recebidas = autoridade.Requisicoes();
    ASSERT_EQ(1, recebidas.size());
    // The bytes sent are exactly the envelope the service kept.
    EXPECT_EQ(servico.Envelope.toUtf8(), recebidas[0].corpo);
    EXPECT_TRUE(recebidas[0].Cabecalho("SOAPAction").isEmpty());
}

TEST_F(DFeWebServiceTest, Http500ViraErroPelaRotinaDoComponente)
{
    autoridade.DefinirResposta({500, QByteArrayLiteral("<soap:Fault>falha</soap:Fault>")});
    TServicoTeste servico(&fiscal);
    const QString erro = MensagemDe([&] { servico.Executar(); });
    // The HTTP error message starts with a CR LF, then the internal code, the HTTP status and the
    // URL on separate lines, and the same text is logged with the "ERRO: " prefix.
    EXPECT_TRUE(erro.startsWith(QStringLiteral("\r\nErro Interno: 0\nErro HTTP: 500\nURL: ") + autoridade.Url()))
        << erro.toStdString();
    EXPECT_EQ(QStringLiteral("ERRO: ") + erro, log.last());
    // The request was saved, the failed answer was not.
    const QStringList salvos = ArquivosSalvos();
    ASSERT_EQ(1, salvos.size());
    EXPECT_TRUE(salvos[0].endsWith(QLatin1String("-ped-sta.xml")));

    // With error lines handled, the same failing call returns false instead of throwing.
    tratarErros = true;
    EXPECT_FALSE(servico.Executar());
}

TEST_F(DFeWebServiceTest, CertificadoVencidoRecusadoAntesDoEnvio)
{
    fiscal.Configuracoes().Certificados().SetDadosPFX(TestCertificates::Instancia().expiradoPfx);
    TServicoTeste servico(&fiscal);
    // The expected date comes from the certificate that SSL has loaded, formatted dd/MM/yyyy as in
    // the message.
    const QString vencimento = fiscal.SSL().ObterValidadeCertificado().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(QStringLiteral("\r\nData de Validade do Certificado já expirou: ") + vencimento,
              MensagemDe([&] { servico.Executar(); }));
    // The expiry check runs before any connection: the authority saw neither a request nor a
    // refused handshake.
    EXPECT_TRUE(autoridade.Requisicoes().isEmpty());
    EXPECT_EQ(0, autoridade.HandshakesRecusados());

    // Without the check the call goes out (and the authority refuses the certificate).
    fiscal.Configuracoes().Certificados().VerificarValidade = false;
    const QString erro = MensagemDe([&] { servico.Executar(); });
    EXPECT_FALSE(erro.contains(QLatin1String("Validade"))) << erro.toStdString();
    // The second call reaches TLS, and the test waits for the authority to record one refused
    // handshake.
    EXPECT_TRUE(autoridade.AguardarHandshakesRecusados(1));
}

TEST_F(DFeWebServiceTest, GanchoDeRetentativaPedindoDuasVezesFazTresRequisicoes)
{
    // The first two requests get a 500, and later ones get the default good answer.
    autoridade.FalharPrimeiras(2, {500, QByteArrayLiteral("<erro/>")});
    QList<int> codigos;
    fiscal.OnTransmitError = [&](int HttpError, int, const QString &URL, const QString &Dados, const QString &,
                                 bool &Retentar, bool &) {
        codigos.append(HttpError);
        EXPECT_EQ(autoridade.Url(), URL);
        EXPECT_TRUE(Dados.contains(kPedido));
        // A retry is asked after the first and second failures (size 1 and 2). The third request
        // succeeds, so the hook runs twice and the authority receives three requests.
        Retentar = codigos.size() <= 2;
    };
    TServicoTeste servico(&fiscal);
    EXPECT_TRUE(servico.Executar());
    EXPECT_EQ(3, autoridade.Requisicoes().size());
    EXPECT_EQ((QList<int>{500, 500}), codigos);

    // Handled without a retry: the call goes on with an empty answer.
    autoridade.FalharPrimeiras(1, {500, QByteArrayLiteral("<erro/>")});
    fiscal.OnTransmitError = [](int, int, const QString &, const QString &, const QString &, bool &, bool &Tratado) {
        // Tratado stops the transmit error and no retry is asked, so processing goes on with an
        // empty RespostaSoap. The empty answer then raises its own message. The authority counts
        // one more request, four in all.
        Tratado = true;
    };
    EXPECT_EQ(QStringLiteral("\r\nErro ao obter resposta do webservice."), MensagemDe([&] { servico.Executar(); }));
    EXPECT_TRUE(servico.RespostaSoap.isEmpty());
    EXPECT_EQ(4, autoridade.Requisicoes().size());
}

TEST_F(DFeWebServiceTest, TransmissaoPropriaSubstituiOTransporte)
{
    // A set OnTransmit replaces the HTTP transport. It gets the full text starting with the XML
    // declaration and an empty MimeType, and fills the answer and the HTTP code itself.
    fiscal.OnTransmit = [](const QString &Dados, const QString &, const QString &, const QString &MimeType,
                           QString &Resposta, int &HTTPResultCode, int &) {
        EXPECT_TRUE(Dados.startsWith(QLatin1String("<?xml")));
        EXPECT_TRUE(MimeType.isEmpty());
        Resposta = QString::fromUtf8(kRespostaOk);
        HTTPResultCode = 200;
    };
    TServicoTeste servico(&fiscal);
    EXPECT_TRUE(servico.Executar());
    // No request reached the authority, so the built-in transport was not used.
    EXPECT_TRUE(autoridade.Requisicoes().isEmpty());

    int tentativas = 0;
    fiscal.OnTransmit = [&](const QString &, const QString &, const QString &, const QString &, QString &, int &,
                            int &InternalErrorCode) {
        ++tentativas;
        // Only the internal error code is set: HTTP code and answer stay as given. The error hook
        // sees that code, asks no retry, and the call fails with "Erro ao Transmitir" after one
        // attempt.
        InternalErrorCode = 12029;
    };
    fiscal.OnTransmitError = [](int, int InternalError, const QString &, const QString &, const QString &, bool &, bool &) {
        EXPECT_EQ(12029, InternalError);
    };
    EXPECT_EQ(QStringLiteral("\r\nErro ao Transmitir"), MensagemDe([&] { servico.Executar(); }));
    EXPECT_EQ(1, tentativas);
}

TEST_F(DFeWebServiceTest, PassosNaoImplementadosSeApresentam)
{
    TServicoVazio vazio(&fiscal);
    // Unhandled, the first missing step, DefinirURL, throws and stops the call.
    EXPECT_EQ(QStringLiteral("DefinirURL não implementado para: TServicoVazio"), MensagemDe([&] { vazio.Executar(); }));

    // Handled, each step reports and the call goes on to the next.
    tratarErros = true;
    log.clear();
    // An empty OnTransmit keeps the run off the network, so every step can be reached.
    fiscal.OnTransmit = [](const QString &, const QString &, const QString &, const QString &, QString &, int &, int &) {};
    EXPECT_FALSE(vazio.Executar());
    // The log gives the order of the steps: URL, service and action, data message, data version,
    // then answer handling. Each missing definition adds its own error after the step that should
    // have set it.
    const QStringList esperado{
        QStringLiteral("Inicio TServicoVazio"),
        QStringLiteral("ERRO: DefinirURL não implementado para: TServicoVazio"),
        QStringLiteral("ERRO: URL não definida para: TServicoVazio"),
        QStringLiteral("ERRO: DefinirServicoEAction não implementado para: TServicoVazio"),
        QStringLiteral("ERRO: Servico não definido para: TServicoVazio"),
        QStringLiteral("ERRO: SoapAction não definido para: TServicoVazio"),
        QStringLiteral("ERRO: DefinirDadosMsg não implementado para: TServicoVazio"),
        QStringLiteral("ERRO: GerarVersaoDadosSoap não implementado para: TServicoVazio"),
        QStringLiteral("ERRO: TratarResposta não implementado para: TServicoVazio"),
    };
    EXPECT_EQ(esperado, log);
}


// Reaches the helpers the base offers its services.
class TServicoAuxiliar : public TServicoTeste {
public:
    using TServicoTeste::TServicoTeste;
    using TDFeWebService::AssinarMensagem;
    using TDFeWebService::ConfigurarGeradorOpcoes;
    using TDFeWebService::FazerLog;
    using TDFeWebService::GerarPrefixoWSDL;
    using TDFeWebService::GerarUFSoap;
};

// Overrides the namespace so the WSDL prefix has a base. The expected prefix is this URI followed
// by "/wsdl/".
class TFiscalComNamespace : public TFiscalDFe {
public:
    QString GetNameSpaceURI() override { return QStringLiteral("http://www.portalfiscal.inf.br/nfe"); }
};


TEST_F(DFeWebServiceTest, AuxiliaresDosServicos)
{
    TFiscalComNamespace nfe;
    nfe.Configuracoes().WebServices().SetUF(QStringLiteral("MG"));
    nfe.Configuracoes().Geral().SetFormatoAlerta(QStringLiteral("%MSG%"));
    nfe.Configuracoes().Geral().RetirarAcentos = false;
    nfe.Configuracoes().Geral().IdentarXML = true;
    nfe.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
    nfe.Configuracoes().WebServices().TimeZoneConf.setModoDeteccao(TTimeZoneModoDeteccao::tzUF);
    TServicoAuxiliar servico(&nfe);
    EXPECT_EQ(QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/"), servico.GerarPrefixoWSDL());
    // The UF set to MG is expected to yield this cUF element.
    EXPECT_EQ(QStringLiteral("<cUF>31</cUF>"), servico.GerarUFSoap());

    TGeradorOpcoes opcoes;
    // ConfigurarGeradorOpcoes copies the alert format, accent removal, indentation and the
    // WebServices line break into the generator options. It also carries the time-zone mode into
    // the global TimeZoneConfGlobal.
    servico.ConfigurarGeradorOpcoes(opcoes);
    EXPECT_EQ(QStringLiteral("%MSG%"), opcoes.FormatoAlerta);
    EXPECT_FALSE(opcoes.RetirarAcentos);
    EXPECT_TRUE(opcoes.IdentarXML);
    EXPECT_EQ(QStringLiteral(";"), opcoes.QuebraLinha);
    EXPECT_EQ(TTimeZoneModoDeteccao::tzUF, TimeZoneConfGlobal().ModoDeteccao());
    // Puts the global mode back to tzSistema so the change made through ConfigurarGeradorOpcoes
    // does not reach later tests.
    TimeZoneConfGlobal().setModoDeteccao(TTimeZoneModoDeteccao::tzSistema);

    // Log texts are shown only with Visualizar and when no handler took them.
    QStringList exibidas;
    nfe.OnExibirMensagem = [&](const QString &texto) { exibidas.append(texto); };
    // Visualizar is still off here, so this text is not shown.
    servico.FazerLog(QStringLiteral("oculta"), true);
    nfe.Configuracoes().WebServices().Visualizar = true;
    servico.FazerLog(QStringLiteral("exibida"), true);
    // The second argument false keeps the text from being shown even with Visualizar on.
    servico.FazerLog(QStringLiteral("sem exibir"), false);
    nfe.OnGerarLog = [](const QString &, bool &tratado) { tratado = true; };
    servico.FazerLog(QStringLiteral("tratada"), true);
    // Of the four calls, only the one with Visualizar on, the flag true and no handler marking the
    // line handled reaches OnExibirMensagem.
    EXPECT_EQ(QStringList{QStringLiteral("exibida")}, exibidas);

    // A signing failure goes through the error routine with its prefix.
    nfe.OnGerarLog = nullptr;
    const QString erro = MensagemDe([&] {
        // nfe has no certificate set in this test, so signing fails, and the message starts with
        // the given prefix followed by the CR LF that begins the underlying error.
        servico.AssinarMensagem(kPedido, QStringLiteral("consStatServ"), QStringLiteral("consStatServ"),
                                QStringLiteral("Falha ao assinar o pedido "));
    });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Falha ao assinar o pedido \r\n"))) << erro.toStdString();
}

// A service that brings documents runs under the download deadline: an
// answer that keeps coming past TimeOut still arrives whole.
TEST_F(DFeWebServiceTest, DownloadDeDocumentosUsaOPrazoDeDownload)
{
    TestTaxAuthority::Resposta lenta{200, kRespostaOk};
    // The answer is dripped out with a 4 ms pause (gotejarMs), so the whole of it takes longer
    // than the 300 TimeOut.
    lenta.gotejarMs = 4;
    autoridade.DefinirResposta(lenta);
    fiscal.Configuracoes().WebServices().SetTimeOut(300);
    fiscal.Configuracoes().WebServices().SetTimeOutDownload(10000);
    tratarErros = true;

    TServicoTeste consulta(&fiscal);
    // A plain query runs under TimeOut and fails. tratarErros turns that into false.
    EXPECT_FALSE(consulta.Executar());
    TServicoTeste download(&fiscal);
    // DownloadDeDocumentos switches the call to TimeOutDownload, so the same slow answer arrives
    // whole and is parsed.
    download.DownloadDeDocumentos = true;
    ASSERT_TRUE(download.Executar());
    EXPECT_EQ(QStringLiteral("107"), download.cStat);
}

} // namespace
