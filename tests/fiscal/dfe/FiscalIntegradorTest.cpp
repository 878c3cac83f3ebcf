/*
 * Drives TFiscalIntegrador through its folder exchange with a fake Integrador, then the TFiscalDFe
 * status service routed through it. The fixture creates Input and Output folders in a TempDir,
 * gives SetPastaInput a path with leading spaces, sets a five-second timeout and collects log
 * lines. IntegradorFalso runs a background thread that polls the input folder, deletes and records
 * each command, and writes an answer named after the command's session number, first as .tmp and
 * then renamed to .xml. Tests check the command XML, the split answer, timeout with resends, the
 * log file and how the service reads answer fields.
 */
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uComandoIntegrador.h"
#include "fiscal/dfe/uFiscalIntegrador.h"
#include "fiscal/dfe/uLeitor.h"

#include "support/QtGTest.h"
#include "ServicoStatusTeste.h"
#include "support/Excecoes.h"
#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// Stands for the Integrador program: takes each command file of the input
// folder and writes the answer that `responder` gives into the output folder.
class IntegradorFalso {
public:
    // One command seen: its file name in the input folder and its XML text.
    struct Comando {
        QString arquivo;
        QString xml;
    };
    using Responder = std::function<QString(const QString &numero, const QString &xml)>;

    IntegradorFalso(const QString &entrada, const QString &saida, Responder responder)
        : m_entrada(entrada), m_saida(saida), m_responder(std::move(responder))
    {
        // Polls every 20 ms for at most 1000 rounds, about 20 seconds, or until the destructor
        // sets m_parar.
        m_thread = std::thread([this] {
            for (int volta = 0; volta < 1000 && !m_parar; ++volta) {
                for (const QString &nome : QDir(m_entrada).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
                    QFile arquivo(m_entrada + nome);
                    if (!arquivo.open(QIODevice::ReadOnly))
                        continue;
                    const QString xml = QString::fromUtf8(arquivo.readAll());
                    arquivo.close();
                    // Deleting the command before answering means each is taken once, and the
                    // input folder ends empty as the tests expect.
                    QFile::remove(m_entrada + nome);
                    TLeitor leitor;
                    leitor.Arquivo = xml;
                    // The session number comes from Identificador/Valor of the command and names
                    // the answer file, which is how the component finds its own reply.
                    leitor.ExtrairGrupo(1, QStringLiteral("Identificador"));
                    const QString numero = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("Valor")).toString();
                    {
                        // Appended under the mutex because Comandos() reads the list from the test
                        // thread.
                        std::lock_guard<std::mutex> trava(m_trava);
                        m_comandos.append({nome, xml});
                    }
                    // Writing to .tmp and renaming makes the .xml appear only when complete, so
                    // the component never reads a half-written answer.
                    const QString temporario = m_saida + QStringLiteral("resposta-") + numero + QStringLiteral(".tmp");
                    QFile resposta(temporario);
                    if (resposta.open(QIODevice::WriteOnly)) {
                        resposta.write(m_responder(numero, xml).toUtf8());
                        resposta.close();
                        QFile::rename(temporario, m_saida + QStringLiteral("resposta-") + numero + QStringLiteral(".xml"));
                    }
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    // Stops the loop and joins; the flag is atomic because the thread reads it each round.
    ~IntegradorFalso()
    {
        m_parar = true;
        m_thread.join();
    }

    QList<Comando> Comandos() const
    {
        std::lock_guard<std::mutex> trava(m_trava);
        return m_comandos;
    }

    // Builds an answer with the session number, a result code (AP unless given) and the retorno
    // text.
    static QString Resposta(const QString &numero, const QString &retorno, const QString &codigo = QStringLiteral("AP"))
    {
        return QStringLiteral("<?xml version=\"1.0\"?><Integrador><Identificador><Valor>%1</Valor></Identificador>"
                              "<IntegradorResposta><Codigo>%2</Codigo><Valor>ok</Valor></IntegradorResposta>"
                              "<Resposta><retorno>%3</retorno></Resposta></Integrador>")
            .arg(numero, codigo, retorno);
    }

private:
    QString m_entrada;
    QString m_saida;
    Responder m_responder;
    std::atomic<bool> m_parar{false};
    mutable std::mutex m_trava;
    QList<Comando> m_comandos;
    std::thread m_thread;
};

class FiscalIntegradorTest : public ::testing::Test {
protected:
    FiscalIntegradorTest()
    {
        QDir().mkpath(entrada());
        QDir().mkpath(saida());
        // Leading spaces in the path; the test expects PastaInput() to come back without them and
        // with a trailing slash.
        integrador.SetPastaInput(QStringLiteral("  ") + pasta.file(QStringLiteral("Input")));
        integrador.SetPastaOutput(pasta.file(QStringLiteral("Output")));
        integrador.SetTimeout(5);
        integrador.OnGravarLog = [this](const QString &linha, bool &) { log.append(linha); };
    }

    QString entrada() const { return pasta.file(QStringLiteral("Input/")); }
    QString saida() const { return pasta.file(QStringLiteral("Output/")); }

    TempDir pasta;
    TFiscalIntegrador integrador;
    QStringList log;
};


TEST_F(FiscalIntegradorTest, PastasPadraoNoDriveCDoWine)
{
    EXPECT_TRUE(TFiscalIntegrador::PastaInputPadrao().endsWith(QLatin1String("/drive_c/Integrador/Input/")));
    EXPECT_TRUE(TFiscalIntegrador::PastaOutputPadrao().endsWith(QLatin1String("/drive_c/Integrador/Output/")));
    EXPECT_EQ(entrada(), integrador.PastaInput());
    TFiscalIntegrador padrao;
    // Defaults: a timeout of 30 and the Input and Output folders under drive_c/Integrador.
    EXPECT_EQ(30, padrao.Timeout());
    EXPECT_EQ(TFiscalIntegrador::PastaInputPadrao(), padrao.PastaInput());
}

TEST_F(FiscalIntegradorTest, ComandoERespostaPelasPastas)
{
    // An answer of another exchange is left where it is.
    QFile alheia(saida() + QStringLiteral("alheia.xml"));
    ASSERT_TRUE(alheia.open(QIODevice::WriteOnly));
    alheia.write(IntegradorFalso::Resposta(QStringLiteral("1000000"), QStringLiteral("x")).toUtf8());
    alheia.close();

    IntegradorFalso falso(entrada(), saida(), [](const QString &numero, const QString &) {
        // The retorno starts with a backslash and a quote; the expectations show them dropped
        // before the fields are split on '|', while the log keeps the raw text.
        return IntegradorFalso::Resposta(numero, QStringLiteral("\\\"a|b|c|d|e|f|g"));
    });
    // The number from this callback appears in the file name, the Identificador and the first
    // parameter.
    integrador.OnGetNumeroSessao = [](int &numero) { numero = 4321; };
    integrador.NomeComponente = QStringLiteral("NFCE");
    // With true, the expected XML and file name carry the method name prefixed with H, the file
    // name in lowercase.
    integrador.NomeMetodo(QStringLiteral("NfeStatusServico2Soap12"), true);
    // Parameters are name=value strings; the CDATA value reaches the command unescaped.
    integrador.Parametros << QStringLiteral("versaoDados=4.00") << QStringLiteral("cUF=35")
                          << QStringLiteral("dados=<![CDATA[<x>&</x>]]>");
    EXPECT_EQ(QStringLiteral("a|b|c|d|e|f|g"), integrador.Enviar(true));
    EXPECT_EQ((QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
                           QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g")}),
              integrador.Respostas);
    EXPECT_EQ(4321, integrador.NumeroSessao);
    EXPECT_EQ(QStringLiteral("AP"), integrador.ComandoIntegrador().IntegradorResposta().Codigo);
    EXPECT_EQ(4321, integrador.ComandoIntegrador().IntegradorResposta().Identificador);
    EXPECT_FALSE(integrador.ErroTimeout());

    const QList<IntegradorFalso::Comando> comandos = falso.Comandos();
    ASSERT_EQ(1, comandos.size());
    EXPECT_TRUE(comandos[0].arquivo.startsWith(QLatin1String("hnfestatusservico2soap12-"))) << comandos[0].arquivo.toStdString();
    EXPECT_TRUE(comandos[0].arquivo.endsWith(QLatin1String("-4321.xml"))) << comandos[0].arquivo.toStdString();
    // numeroSessao comes first, ahead of the parameters given.
    EXPECT_EQ(QStringLiteral("<Integrador><Identificador><Valor>4321</Valor></Identificador>"
                             "<Componente Nome=\"NFCE\"><Metodo Nome=\"HNfeStatusServico2Soap12\"><Parametros>"
                             "<Parametro><Nome>numeroSessao</Nome><Valor>4321</Valor></Parametro>"
                             "<Parametro><Nome>versaoDados</Nome><Valor>4.00</Valor></Parametro>"
                             "<Parametro><Nome>cUF</Nome><Valor>35</Valor></Parametro>"
                             "<Parametro><Nome>dados</Nome><Valor><![CDATA[<x>&</x>]]></Valor></Parametro>"
                             "</Parametros></Metodo></Componente></Integrador>"),
              comandos[0].xml);

    // Only the foreign answer remains: the component removed its own answer and left the other
    // untouched.
    EXPECT_EQ(QStringList{QStringLiteral("alheia.xml")}, QDir(saida()).entryList(QDir::Files));
    EXPECT_TRUE(QDir(entrada()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Sessão: 4321, Resposta: \\\"a|b|c|d|e|f|g")));
}

TEST_F(FiscalIntegradorTest, SemIntegradorReenviaEEsgotaOTempo)
{
    // No fake runs here, so nothing answers. Timeout 0 with TimeoutMinimo 1 gives a one-second
    // wait, matched by the elapsed check of at least 1000 ms, and IntervaloReenvio 300 makes the
    // component delete the unprocessed command and resend it within that second.
    integrador.TimeoutMinimo = 1;
    integrador.SetTimeout(0);
    integrador.IntervaloReenvio = 300;
    integrador.NomeMetodo(QStringLiteral("NfeStatusServico2Soap12"), false);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_EQ(QStringLiteral("Sem Resposta do Integrador"), MensagemDe([&] { integrador.Enviar(true); }));
    EXPECT_GE(relogio.elapsed(), 1000);
    EXPECT_TRUE(integrador.ErroTimeout());
    // The last command is deleted on timeout too, leaving the input folder empty.
    EXPECT_TRUE(QDir(entrada()).entryList(QDir::Files).isEmpty());
    EXPECT_GE(log.filter(QStringLiteral("Apagando arquivo não processado: ")).size(), 1) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("EComandoIntegradorException: Sem Resposta do Integrador")));

    // An empty method name is rejected before any file is written, and the log names the exception
    // class.
    integrador.NomeMetodo(QString(), false);
    EXPECT_EQ(QStringLiteral("NomeMetodo não definido"), MensagemDe([&] { integrador.Enviar(true); }));
    EXPECT_EQ(QStringLiteral("EIntegradorException: NomeMetodo não definido"), log.last());
}

TEST_F(FiscalIntegradorTest, LogEmArquivoSalvoQuandoTratado)
{
    // The first line, not handled by the fixture's handler, is appended to the file with a CRLF;
    // the second, marked handled, is not written.
    integrador.ArqLOG = pasta.file(QStringLiteral("integrador.log"));
    integrador.GravarLog(QStringLiteral("primeira"));
    integrador.OnGravarLog = [](const QString &, bool &tratado) { tratado = true; };
    integrador.GravarLog(QStringLiteral("segunda"));
    QFile arquivo(integrador.ArqLOG);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(arquivo.readAll());
    EXPECT_TRUE(texto.endsWith(QLatin1String(" - primeira\r\n"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QLatin1String("segunda")));
}

TEST_F(FiscalIntegradorTest, OperacaoDoComponenteViaIntegrador)
{
    using namespace ServicoStatus;
    std::mutex trava;
    // Seven fields with the SOAP reply in Base64 as the last; the text is shared with the fake's
    // thread, so it is read and changed only under trava.
    QString retorno = QStringLiteral("1|2|3|4|5|6|") + QString::fromLatin1(kRespostaOk.toBase64());
    IntegradorFalso falso(entrada(), saida(), [&](const QString &numero, const QString &) {
        std::lock_guard<std::mutex> bloqueio(trava);
        return IntegradorFalso::Resposta(numero, retorno);
    });
    TempDir programa;
    TFiscalDFe fiscal;
    fiscal.Configuracoes().Arquivos().SetPathSalvar(programa.file(QStringLiteral("Docs")));
    // The service entry gives a URL the exchange never reaches; the request goes through the
    // Integrador instead.
    fiscal.Configuracoes().WebServices().SetParams(
        {QStringLiteral("[NFe_SP_H]"), QStringLiteral("NfeStatusServico_4.00=https://127.0.0.1:1/nao-usado")});
    fiscal.SetIntegrador(&integrador);
    TServicoTeste servico(&fiscal);
    ASSERT_TRUE(servico.Executar());
    EXPECT_EQ(QString::fromUtf8(kRespostaOk), servico.RespostaSoap);

    const QList<IntegradorFalso::Comando> comandos = falso.Comandos();
    ASSERT_EQ(1, comandos.size());
    TLeitor leitor;
    leitor.Arquivo = comandos[0].xml;
    QStringList nomes;
    QString dados;
    // ExtrairGrupo with an index walks the Parametro groups one by one until an empty group ends
    // the loop.
    for (int i = 1; !leitor.ExtrairGrupo(1, QStringLiteral("Parametro"), QString(), i).isEmpty(); ++i) {
        const QString nome = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("Nome")).toString();
        nomes.append(nome);
        if (nome == QLatin1String("dados"))
            dados = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("Valor")).toString();
    }
    EXPECT_EQ((QStringList{QStringLiteral("numeroSessao"), QStringLiteral("versaoDados"), QStringLiteral("cUF"),
                           QStringLiteral("dados")}),
              nomes);
    // The dados parameter carries the SOAP envelope encoded in Base64.
    EXPECT_EQ(servico.Envelope, QString::fromUtf8(QByteArray::fromBase64(dados.toLatin1())));

    // Fewer than seven fields: the third is the error; fewer than two, the answer is invalid.
    const struct {
        QString retorno;
        QString erro;
    } casos[] = {
        {QStringLiteral("1|2|rejeitado pelo Integrador"), QStringLiteral("\r\nrejeitado pelo Integrador")},
        {QStringLiteral("sozinho"), QStringLiteral("\r\nResposta do Integrador inválida")},
    };
    // Each case swaps the fake's answer; the expected message begins with the CRLF that precedes
    // the cause text.
    for (const auto &caso : casos) {
        {
            std::lock_guard<std::mutex> bloqueio(trava);
            retorno = caso.retorno;
        }
        EXPECT_EQ(caso.erro, MensagemDe([&] { servico.Executar(); }));
    }
}

} // namespace
