/*
 * Exercises TFiscalDFe against a temporary folder: schema lookup by version, UTF-8 XML saving,
 * error reporting through the log callback, links to the mail and Integrador components, and
 * e-mail delivery checked on a fake SMTP server. Each test gets a fresh fixture whose constructor
 * points the save and schema paths into its own TempDir and installs an OnGerarLog handler that
 * records every line. That handler marks a line handled only when tratarErros is set and the line
 * starts with "ERRO: ", which lets a test switch GerarException and SalvarXML from throwing to
 * returning quietly. Messages of thrown exceptions are captured with MensagemDe and compared with
 * their logged copy.
 */
#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uFiscalIntegrador.h"
#include "fiscal/dfe/uFiscalMail.h"

#include "platform/net/MimeMessage.h"

#include "support/FakeSmtpServer.h"
#include "support/TestCertificates.h"
#include "../../platform/net/MimeTestHelpers.h"
#include "support/QtGTest.h"
#include "support/Excecoes.h"
#include "support/TempDir.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing file shows up
// as a mismatch in the expectation rather than as an error.
QByteArray Ler(const QString &arquivo)
{
    QFile leitura(arquivo);
    return leitura.open(QIODevice::ReadOnly) ? leitura.readAll() : QByteArray();
}

// Opening for writing is enough to create an empty file (or truncate one); the schema lookup only
// needs the names to exist.
void Criar(const QString &arquivo)
{
    QFile escrita(arquivo);
    escrita.open(QIODevice::WriteOnly);
}

class FiscalDFeTest : public ::testing::Test {
protected:
    FiscalDFeTest()
    {
        fiscal.Configuracoes().Arquivos().SetPathSalvar(pasta.file(QStringLiteral("Docs")));
        fiscal.Configuracoes().Arquivos().SetPathSchemas(pasta.file(QStringLiteral("Schemas")));
        // Every line is kept in order, so log.last() is the line of the latest error. Setting
        // tratado tells the component the error was dealt with; the tests then expect no
        // exception.
        fiscal.OnGerarLog = [this](const QString &linha, bool &tratado) {
            log.append(linha);
            tratado = tratarErros && linha.startsWith(QLatin1String("ERRO: "));
        };
    }

    TempDir pasta;
    TFiscalDFe fiscal;
    QStringList log;
    // Starts false so errors throw; tests flip it midway to check the handled path.
    bool tratarErros = false;
};


TEST_F(FiscalDFeTest, LocalizaOSchemaPelaVersao)
{
    const QString schemas = pasta.file(QStringLiteral("Schemas"));
    QDir().mkpath(schemas);
    // With the folder present but empty, lookup fails with a message naming the folder with a
    // trailing slash.
    EXPECT_EQ(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + schemas + u'/',
              MensagemDe([&] {
                  double v = 4.00;
                  fiscal.LocalizarSchema(QStringLiteral("consStatServ"), v);
              }));
    // Two versioned files, one without a version and one for another schema, so matching by name
    // and choosing by version are both checked.
    for (const char *nome : {"consStatServ_v3.10.xsd", "consStatServ_v4.00.xsd", "consStatServ.xsd", "outro_v9.00.xsd"})
        Criar(schemas + u'/' + QLatin1String(nome));

    struct Caso {
        double pedida;
        const char *arquivo;
        double encontrada;
    };
    // Each case gives the version asked for, the file expected and the version written back
    // through the reference. Asking 3.50 finds 3.10, the highest not above it; 5.00 falls to 4.00;
    // 2.00 is below every versioned file, so the path is empty and the version becomes 0; 0
    // selects the unversioned file.
    const Caso casos[] = {
        {4.00, "consStatServ_v4.00.xsd", 4.00},
        {3.50, "consStatServ_v3.10.xsd", 3.10},
        {5.00, "consStatServ_v4.00.xsd", 4.00},
        {2.00, "", 0},
        {0, "consStatServ.xsd", 0},
    };
    for (const Caso &caso : casos) {
        double versao = caso.pedida;
        // The uppercase name still matches the lowercase files, so the name comparison ignores
        // case.
        const QString achado = fiscal.LocalizarSchema(QStringLiteral("CONSSTATSERV"), versao);
        EXPECT_EQ(*caso.arquivo ? schemas + u'/' + QLatin1String(caso.arquivo) : QString(), achado) << caso.pedida;
        EXPECT_DOUBLE_EQ(caso.encontrada, versao);
    }
    double versao = 4.00;
    // An empty name finds nothing and leaves the version as it was.
    EXPECT_TRUE(fiscal.LocalizarSchema(QString(), versao).isEmpty());
    EXPECT_DOUBLE_EQ(4.00, versao);

    EXPECT_EQ(QStringLiteral("4.00"), fiscal.VersaoDoNomeSchema(QStringLiteral("nfe_v4.00.xsd")));
    EXPECT_TRUE(fiscal.VersaoDoNomeSchema(QStringLiteral("nfe.xsd")).isEmpty());
    // Versions are written with two decimals (3.1 becomes "3.10") and zero as empty; parsing
    // accepts a comma as the decimal separator and gives 0 for text that is not a number.
    EXPECT_EQ(QStringLiteral("3.10"), fiscal.FormatarVersao(3.1));
    EXPECT_TRUE(fiscal.FormatarVersao(0).isEmpty());
    EXPECT_DOUBLE_EQ(1.01, fiscal.StrToVersao(QStringLiteral("1,01")));
    EXPECT_DOUBLE_EQ(0, fiscal.StrToVersao(QStringLiteral("x")));
}

TEST_F(FiscalDFeTest, SalvarXMLEmUTF8NaPastaCerta)
{
    // The expected file shows the "<->" markers removed and a UTF-8 declaration put in front of
    // the content.
    ASSERT_TRUE(fiscal.SalvarXML(QStringLiteral("a.xml"), QStringLiteral("<a>ação<-><-></a>")));
    EXPECT_EQ(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>ação</a>").toUtf8(),
              Ler(pasta.file(QStringLiteral("Docs/a.xml"))));

    // With a folder argument the file goes there, and a UTF-8 declaration already present is not
    // written twice.
    ASSERT_TRUE(fiscal.SalvarXML(QStringLiteral("b.xml"), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><b/>"),
                                 true, pasta.file(QStringLiteral("outra"))));
    EXPECT_EQ(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><b/>"), Ler(pasta.file(QStringLiteral("outra/b.xml"))));

    // The name's own folder wins; another declared encoding is replaced.
    ASSERT_TRUE(fiscal.SalvarXML(pasta.file(QStringLiteral("propria/c.xml")),
                                 QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c/>"), false,
                                 pasta.file(QStringLiteral("outra"))));
    EXPECT_EQ(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><c/>"), Ler(pasta.file(QStringLiteral("propria/c.xml"))));

    // An empty name throws, and the same message is logged with the "ERRO: " prefix.
    EXPECT_EQ(QStringLiteral("Erro ao salvar.\r\nNome de arquivo não informado"),
              MensagemDe([&] { fiscal.SalvarXML(QString(), QStringLiteral("<a/>")); }));
    EXPECT_EQ(QStringLiteral("ERRO: Erro ao salvar.\r\nNome de arquivo não informado"), log.last());
    tratarErros = true;
    // A path ending in a slash names no file; once errors are handled, SalvarXML returns false
    // instead of throwing.
    EXPECT_FALSE(fiscal.SalvarXML(pasta.file(QStringLiteral("pasta/")), QStringLiteral("<a/>")));
}

TEST_F(FiscalDFeTest, GerarExceptionPassaPeloLog)
{
    // The cause's message is appended to the new one after a CRLF.
    const EFiscalDFeException causa(QStringLiteral("causa"));
    EXPECT_EQ(QStringLiteral("falhou\r\ncausa"), MensagemDe([&] { fiscal.GerarException(QStringLiteral("falhou"), &causa); }));
    EXPECT_EQ(QStringLiteral("ERRO: falhou\r\ncausa"), log.last());
    tratarErros = true;
    EXPECT_NO_THROW(fiscal.GerarException(QStringLiteral("tratado")));
    EXPECT_EQ(QStringLiteral("ERRO: tratado"), log.last());
    // tratado starts true so the check shows FazerLog ends with it false for an empty line.
    bool tratado = true;
    fiscal.FazerLog(QString(), tratado);
    EXPECT_FALSE(tratado);
}

TEST_F(FiscalDFeTest, VinculosSaoDesfeitosQuandoOComponenteVai)
{
    // Links are set and each component destroyed in turn; the expectations require that destroying
    // one clears only its own link in fiscal.
    auto mail = std::make_unique<TFiscalMail>();
    auto integrador = std::make_unique<TFiscalIntegrador>();
    fiscal.SetMAIL(mail.get());
    fiscal.SetIntegrador(integrador.get());
    mail.reset();
    EXPECT_EQ(nullptr, fiscal.MAIL());
    EXPECT_EQ(integrador.get(), fiscal.Integrador());
    integrador.reset();
    EXPECT_EQ(nullptr, fiscal.Integrador());

    // A component destroyed first leaves no link behind in the mail.
    TFiscalMail outro;
    {
        TFiscalDFe temporario;
        temporario.SetMAIL(&outro);
    }
    // fiscal was never linked to outro, so sending fails with the not-associated message before
    // any mail is built.
    EXPECT_EQ(QStringLiteral("Componente FiscalMail não associado"),
              MensagemDe([&] { fiscal.EnviarEmail(QStringLiteral("a@b.com"), QStringLiteral("x")); }));
}

TEST_F(FiscalDFeTest, EnviarEmailComAnexosPeloServidorSMTP)
{
    // Plain mode with PlainForTestsOnly keeps TLS out of the way so the session data can be read
    // as sent.
    FakeSmtpServer servidor(FakeSmtpServer::Mode::Plain);
    TFiscalMail mail;
    mail.Host = QStringLiteral("127.0.0.1");
    mail.Port = servidor.port();
    mail.Seguranca = SmtpClient::Security::PlainForTestsOnly;
    mail.Username = QString::fromLatin1(FakeSmtpServer::kUser);
    mail.Password = QString::fromLatin1(FakeSmtpServer::kPassword);
    mail.From = QString::fromLatin1(FakeSmtpServer::kUser);
    mail.FromName = QStringLiteral("Loja Ovani");
    mail.TimeOut = 5000;
    fiscal.SetMAIL(&mail);

    const QString xml = pasta.file(QStringLiteral("nota-nfe.xml"));
    {
        QFile arquivo(xml);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("<nfeProc/>");
    }
    // The PDF is given as an open QIODevice plus a file name, while the XML is given as a path on
    // disk.
    QBuffer pdf;
    pdf.setData(QByteArrayLiteral("%PDF-1.4 danfe"));
    pdf.open(QIODevice::ReadOnly);
    // Arguments, as the expectations read them: recipient, subject, body lines, copy recipients,
    // XML files, PDF stream, PDF name and reply-to list.
    fiscal.EnviarEmail(QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("NF-e nº 123"),
                       {QStringLiteral("<p>Prezado cliente,</p>"), QStringLiteral("segue a nota &amp; o DANFE.")},
                       {QStringLiteral("contador@exemplo.com.br")}, {xml}, &pdf, QStringLiteral("danfe.pdf"),
                       {QStringLiteral("vendas@exemplo.com.br")});

    ASSERT_TRUE(servidor.waitForSessions(1));
    const FakeSmtpServer::Session sessao = servidor.sessions().first();
    // The copy recipient travels in the SMTP envelope after the main one.
    const QList<QByteArray> destinos{"cliente@exemplo.com.br", "contador@exemplo.com.br"};
    EXPECT_EQ(destinos, sessao.recipients);
    const MimeEntity mensagem = MimeEntity::parse(sessao.data);
    EXPECT_EQ(QStringLiteral("NF-e nº 123"), decodeEncodedWords(mensagem.header("Subject")));
    EXPECT_EQ(QByteArrayLiteral("vendas@exemplo.com.br"), mensagem.header("Reply-To"));
    const QList<MimeEntity> partes = mensagem.parts();
    // Three parts in order: the alternative body, the PDF, then the XML.
    ASSERT_EQ(3, partes.size());
    const QList<MimeEntity> corpo = partes[0].parts();
    ASSERT_EQ(2, corpo.size());
    // The text alternative is derived from the HTML lines: tags dropped, a closing paragraph
    // becoming a blank line and the entity decoded; the HTML alternative joins the lines with
    // CRLF.
    EXPECT_EQ(QStringLiteral("Prezado cliente,\r\n\r\nsegue a nota & o DANFE."), QString::fromUtf8(corpo[0].decodedBody()));
    EXPECT_EQ(QStringLiteral("<p>Prezado cliente,</p>\r\nsegue a nota &amp; o DANFE."), QString::fromUtf8(corpo[1].decodedBody()));
    EXPECT_EQ(QByteArrayLiteral("danfe.pdf"), partes[1].parameter("Content-Disposition", "filename"));
    EXPECT_EQ(QByteArrayLiteral("%PDF-1.4 danfe"), partes[1].decodedBody());
    EXPECT_EQ(QByteArrayLiteral("<nfeProc/>"), partes[2].decodedBody());
}

} // namespace

// The fiscal mail goes over TLS: STARTTLS (the default) or TLS from the
// first byte, the server checked against the roots given; a server that
// offers no STARTTLS gets neither the password nor the message. Plain text
// is only for tests, asked for by name (PlainForTestsOnly).
TEST_F(FiscalDFeTest, EmailFiscalSempreCifrado)
{
    // The CA is written to a file because the mailer takes it as a path in ArquivoCA.
    const QString ca = TestCertificates::Gravar(pasta.file(QStringLiteral("ca.pem")), TestCertificates::Instancia().caPem);
    // In the last case a STARTTLS client meets a server offering no STARTTLS; the expectations
    // require it to stop before authenticating, so no TLS, no data and no password reach the
    // server.
    const struct {
        FakeSmtpServer::Mode servidor;
        SmtpClient::Security seguranca;
        bool enviado;
    } casos[] = {
        {FakeSmtpServer::Mode::StartTls, SmtpClient::Security::StartTls, true},
        {FakeSmtpServer::Mode::ImplicitTls, SmtpClient::Security::ImplicitTls, true},
        {FakeSmtpServer::Mode::Plain, SmtpClient::Security::StartTls, false},
    };
    // A default-constructed mailer asks for STARTTLS.
    EXPECT_EQ(SmtpClient::Security::StartTls, TFiscalMail().Seguranca);
    for (const auto &caso : casos) {
        FakeSmtpServer servidor(caso.servidor);
        TFiscalMail mail;
        mail.Host = QStringLiteral("127.0.0.1");
        mail.Port = servidor.port();
        mail.Seguranca = caso.seguranca;
        mail.ArquivoCA = ca;
        mail.Username = QString::fromLatin1(FakeSmtpServer::kUser);
        mail.Password = QString::fromLatin1(FakeSmtpServer::kPassword);
        mail.From = QString::fromLatin1(FakeSmtpServer::kUser);
        mail.TimeOut = 5000;
        mail.AddAddress(QStringLiteral("cliente@exemplo.com.br"));
        mail.Subject = QStringLiteral("NFe 123");
        mail.Body = QStringLiteral("Segue em anexo a NFe emitida.");
        const QString erro = MensagemDe([&] { mail.Send(); });
        // The server records a session even in the refused case, so the checks below can show what
        // did not arrive.
        ASSERT_TRUE(servidor.waitForSessions(1)) << int(caso.servidor);
        const FakeSmtpServer::Session sessao = servidor.sessions().first();
        // "<nenhuma exceção>" is the text MensagemDe gives when the call throws nothing.
        EXPECT_EQ(caso.enviado, erro == QStringLiteral("<nenhuma exceção>")) << erro.toStdString();
        EXPECT_EQ(caso.enviado, sessao.tlsActive);
        EXPECT_EQ(caso.enviado, !sessao.data.isEmpty());
        if (caso.enviado) {
            EXPECT_EQ(QStringLiteral("NFe 123"), decodeEncodedWords(MimeEntity::parse(sessao.data).header("Subject")));
        } else {
            EXPECT_TRUE(sessao.authPassword.isEmpty());
        }
    }
}
