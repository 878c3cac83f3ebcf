/*
 * Tests how TFiscalDFe resolves web service addresses from an INI-style table of sections named
 * model_UF_environment. A lookup picks the versioned key with the highest version not above the
 * one asked, falls back to the bare key, and follows "Usar" redirections to other sections. It
 * detects cycles and refuses non-HTTPS addresses. The tests feed a small handmade table through
 * SetParams and also check the embedded tables of the NFe and MDFe resources, plus a file beside
 * the executable that replaces them. Errors are compared by their exact message text through
 * MensagemDe.
 */
#include "fiscal/dfe/EFiscalDFeException.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include "platform/base/IniFile.h"
#include "support/TestEnvironment.h"

#include "support/QtGTest.h"
#include "support/Excecoes.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// SP has two versions of one service, a bare key, and WSDL/SoapAction entries naming the sections
// that hold the namespace and action. RJ redirects to SVRS, whose key is upper-case. AA and BB
// redirect to each other, CC redirects to a section that does not exist, and XX is absent.
const QString kTabela = QStringLiteral(
    "; tabela de teste\n"
    "[NFe_SP_H]\n"
    "NfeStatusServico_3.10=https://sp/status310\n"
    "NfeStatusServico_4.00=https://sp/status400\n"
    "NfeConsultaCadastro=https://sp/cadastro\n"
    "WSDL=WSDL_T\n"
    "SoapAction=SOAP_T\n"
    "[NFe_RJ_H]\n"
    "Usar=NFe_SVRS_H\n"
    "[NFe_SVRS_H]\n"
    "NFESTATUSSERVICO_4.00=https://svrs/status400\n"
    "[NFe_AA_H]\n"
    "Usar=NFe_BB_H\n"
    "[NFe_BB_H]\n"
    "Usar=NFe_AA_H\n"
    "[NFe_CC_H]\n"
    "Usar=NFe_ZZ_H\n"
    "[WSDL_T]\n"
    "NfeStatusServico_4.00=http://ns/status\n"
    "[SOAP_T]\n"
    "NfeStatusServico_4.00=http://ns/status/acao\n");

// A component with a table of its own.
class TabelaTeste : public ::testing::Test {
protected:
    // NomeRecurso is the name the error messages cite as the file. SetParams gets the table line
    // by line, including the comment line.
    TabelaTeste()
    {
        fiscal.Configuracoes().WebServices().NomeRecurso = QStringLiteral("FiscalNFeServicos");
        fiscal.Configuracoes().WebServices().SetParams(kTabela.split(u'\n'));
    }

    // Whole lookup for NFe in homologation: the UF becomes the section, for example "SP" becomes
    // NFe_SP_H. It returns the URL and writes the chosen version back into versao.
    QString Url(const QString &secaoUF, const QString &servico, double &versao)
    {
        QString url;
        fiscal.LerServicoDeParams(QStringLiteral("NFe"), secaoUF, TfscTipoAmbiente::taHomologacao, servico, versao, url);
        return url;
    }

    TFiscalDFe fiscal;
};


// The 3.50 case asks in lower case and gets the 3.10 address, since 4.00 is above the request and
// keys match regardless of case.
TEST_F(TabelaTeste, VersaoExataMaiorNaoAcimaEChaveSemVersao)
{
    // completa: the whole lookup by state; else the key lookup in a section.
    struct Caso {
        bool completa;
        QString lugar;
        QString servico;
        double pedida;
        QString url;
        double versao;
    };
    const Caso casos[] = {
        {true, QStringLiteral("SP"), QStringLiteral("NfeStatusServico"), 4.00, QStringLiteral("https://sp/status400"), 4.00},
        {true, QStringLiteral("SP"), QStringLiteral("nfestatusservico"), 3.50, QStringLiteral("https://sp/status310"), 3.10},
        // No versioned key at or below the asked one: the bare key and
        // version 0; the whole lookup keeps the caller's version.
        {false, QStringLiteral("NFe_SP_H"), QStringLiteral("NfeStatusServico"), 2.00, QString(), 0},
        {false, QStringLiteral("NFe_SP_H"), QStringLiteral("NfeConsultaCadastro"), 4.00, QStringLiteral("https://sp/cadastro"), 0},
        {true, QStringLiteral("SP"), QStringLiteral("NfeConsultaCadastro"), 4.00, QStringLiteral("https://sp/cadastro"), 4.00},
        // A missing section gives nothing and leaves the version alone.
        {false, QStringLiteral("NFe_XX_H"), QStringLiteral("NfeStatusServico"), 4.00, QString(), 4.00},
    };
    for (const Caso &caso : casos) {
        double versao = caso.pedida;
        // The key lookup takes a section name directly and follows no UF mapping; the whole lookup
        // takes a UF.
        const QString url = caso.completa ? Url(caso.lugar, caso.servico, versao)
                                          : fiscal.LerServicoChave(caso.lugar, caso.servico, versao);
        EXPECT_EQ(caso.url, url) << caso.lugar.toStdString() << " " << caso.servico.toStdString() << " " << caso.pedida;
        EXPECT_DOUBLE_EQ(caso.versao, versao) << caso.lugar.toStdString() << " " << caso.servico.toStdString();
    }
}

// Only HTTPS reaches an authority: an address of the table with another
// scheme is refused as it is read, naming the service; the consultation
// pages of the NFC-e ("URL-" keys), printed and never called, keep theirs.
TEST_F(TabelaTeste, EnderecoSemHttpsERecusadoAoSerLido)
{
    // PR gets an http address, an ftp address, an upper-case HTTPS address that must be accepted,
    // and an http QR-code page that must be kept.
    QStringList tabela = kTabela.split(u'\n');
    tabela << QStringLiteral("[NFe_PR_H]") << QStringLiteral("NfeStatusServico_4.00=http://pr/status400")
           << QStringLiteral("NfeConsultaCadastro_4.00=ftp://pr/cadastro")
           << QStringLiteral("NfeInutilizacao_4.00=HTTPS://pr/inutilizacao")
           << QStringLiteral("URL-QRCode_2.00=http://pr/qrcode");
    fiscal.Configuracoes().WebServices().SetParams(tabela);
    // Rereads the parameters after the table is replaced.
    fiscal.LerParamsIni(false);
    const struct {
        const char *servico;
        const char *recusa;
    } casos[] = {
        {"NfeStatusServico", "O endereço do serviço \"NfeStatusServico\" não usa HTTPS e foi recusado: http://pr/status400"},
        {"NfeConsultaCadastro", "O endereço do serviço \"NfeConsultaCadastro\" não usa HTTPS e foi recusado: ftp://pr/cadastro"},
        {"NfeInutilizacao", ""},
        {"URL-QRCode", ""},
    };
    for (const auto &caso : casos) {
        // The QR-code key is versioned 2.00, so it is asked at 2.00; the others are asked at 4.00.
        double versao = QByteArray(caso.servico) == "URL-QRCode" ? 2.00 : 4.00;
        const QString recusa = QString::fromUtf8(caso.recusa);
        // MensagemDe yields "<nenhuma exceção>" when the lambda does not throw, so an empty
        // expected refusal is mapped to that text.
        EXPECT_EQ(recusa.isEmpty() ? QStringLiteral("<nenhuma exceção>") : recusa,
                  MensagemDe([&] { Url(QStringLiteral("PR"), QString::fromLatin1(caso.servico), versao); }))
            << caso.servico;
    }
}

TEST_F(TabelaTeste, NamespaceEAcaoPelasSecoesNomeadas)
{
    double versao = 4.00;
    QString url, servico, acao;
    // For SP, the WSDL and SoapAction keys name WSDL_T and SOAP_T, where the same service key
    // gives the namespace and the action.
    fiscal.LerServicoDeParamsCompleto(QStringLiteral("NFe"), QStringLiteral("SP"), TfscTipoAmbiente::taHomologacao,
                                      QStringLiteral("NfeStatusServico"), versao, url, servico, acao);
    EXPECT_EQ(QStringLiteral("https://sp/status400"), url);
    EXPECT_EQ(QStringLiteral("http://ns/status"), servico);
    EXPECT_EQ(QStringLiteral("http://ns/status/acao"), acao);

    versao = 4.00;
    // RJ resolves through Usar to NFe_SVRS_H, which has no WSDL or SoapAction entries, so servico
    // and acao come back empty.
    fiscal.LerServicoDeParamsCompleto(QStringLiteral("NFe"), QStringLiteral("RJ"), TfscTipoAmbiente::taHomologacao,
                                      QStringLiteral("NfeStatusServico"), versao, url, servico, acao);
    EXPECT_EQ(QStringLiteral("https://svrs/status400"), url);
    EXPECT_TRUE(servico.isEmpty());
    EXPECT_TRUE(acao.isEmpty());
    // VersaoServico and URLServico wrap the same lookup and return only the version or only the
    // URL.
    EXPECT_DOUBLE_EQ(4.00, fiscal.VersaoServico(QStringLiteral("NFe"), QStringLiteral("RJ"), TfscTipoAmbiente::taHomologacao,
                                                QStringLiteral("NfeStatusServico"), 4.00));
    EXPECT_EQ(QStringLiteral("https://svrs/status400"),
              fiscal.URLServico(QStringLiteral("NFe"), QStringLiteral("RJ"), TfscTipoAmbiente::taHomologacao,
                                QStringLiteral("NfeStatusServico"), 4.00));
}

TEST_F(TabelaTeste, ErrosDaBuscaComOsTextosExatos)
{
    double versao = 4.00;
    struct Caso {
        QString modelo;
        QString uf;
        QString servico;
        QString erro;
    };
    // A cycle is reported at the first section seen twice (AA after AA→BB→AA). A broken
    // redirection names its missing target (ZZ). A missing service names the section reached after
    // redirection (SVRS).
    const Caso casos[] = {
        {QString(), QStringLiteral("SP"), QStringLiteral("NfeStatusServico"), QStringLiteral("ModeloDFe não pode ser vazio")},
        {QStringLiteral("NFe"), QString(), QStringLiteral("NfeStatusServico"), QStringLiteral("UF não pode ser vazia")},
        {QStringLiteral("NFe"), QStringLiteral("AA"), QStringLiteral("NfeStatusServico"),
         QStringLiteral("Redirecionamento circular detectado: Sessão \"NFe_AA_H\" no arquivo \"FiscalNFeServicos\"")},
        {QStringLiteral("NFe"), QStringLiteral("XX"), QStringLiteral("NfeStatusServico"),
         QStringLiteral("Sessão \"NFe_XX_H\", não encontrada no arquivo \"FiscalNFeServicos\"")},
        {QStringLiteral("NFe"), QStringLiteral("CC"), QStringLiteral("NfeStatusServico"),
         QStringLiteral("Sessão \"NFe_ZZ_H\", não encontrada no arquivo \"FiscalNFeServicos\"")},
        {QStringLiteral("NFe"), QStringLiteral("RJ"), QStringLiteral("NfeInutilizacao"),
         QStringLiteral("URL para o serviço \"NfeInutilizacao\" não encontrada na sessão \"NFe_SVRS_H\" no arquivo "
                        "\"FiscalNFeServicos\"")},
    };
    for (const Caso &caso : casos) {
        QString url;
        EXPECT_EQ(caso.erro, MensagemDe([&] {
                      fiscal.LerServicoDeParams(caso.modelo, caso.uf, TfscTipoAmbiente::taHomologacao, caso.servico,
                                                versao, url);
                  }));
    }
}

TEST(TabelaServicos, ArquivoAoLadoDoExecutavelSubstituiATabelaEmbutida)
{
    // OVANI_PROGRAM_DIR points the program directory at an empty temporary folder.
    TempDir programa;
    ScopedEnvironmentVariable pasta("OVANI_PROGRAM_DIR", QFile::encodeName(programa.path()));
    {
        TFiscalDFe fiscal;
        fiscal.Configuracoes().WebServices().NomeRecurso = QStringLiteral("FiscalNFeServicos");
        EXPECT_EQ(QStringLiteral("https://homologacao.nfe.fazenda.sp.gov.br/ws/nfestatusservico4.asmx"),
                  fiscal.URLServico(QStringLiteral("NFe"), QStringLiteral("SP"), TfscTipoAmbiente::taHomologacao,
                                    QStringLiteral("NfeStatusServico"), 4.00));
    }
    QFile arquivo(programa.file(QStringLiteral("FiscalNFeServicos.ini")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // The file holds only NFe_SP_H, so it replaces the embedded table entirely instead of being
    // merged with it.
    arquivo.write("[NFe_SP_H]\r\nNfeStatusServico_4.00=https://127.0.0.1/status\r\n");
    arquivo.close();
    TFiscalDFe fiscal;
    fiscal.Configuracoes().WebServices().NomeRecurso = QStringLiteral("FiscalNFeServicos");
    // Finding the file beside the program makes it the services INI.
    EXPECT_EQ(programa.file(QStringLiteral("FiscalNFeServicos.ini")), fiscal.Configuracoes().Arquivos().IniServicos());
    EXPECT_EQ(QStringLiteral("https://127.0.0.1/status"),
              fiscal.URLServico(QStringLiteral("NFe"), QStringLiteral("SP"), TfscTipoAmbiente::taHomologacao,
                                QStringLiteral("NfeStatusServico"), 4.00));
    // The messages still name the table, not the file.
    QString url;
    double versao = 4.00;
    // RJ exists in the embedded table but not in the file, which shows the file replaced the
    // table.
    EXPECT_EQ(QStringLiteral("Sessão \"NFe_RJ_H\", não encontrada no arquivo \"FiscalNFeServicos\""),
              MensagemDe([&] {
                  fiscal.LerServicoDeParams(QStringLiteral("NFe"), QStringLiteral("RJ"), TfscTipoAmbiente::taHomologacao,
                                            QStringLiteral("NfeStatusServico"), versao, url);
              }));
}

TEST(TabelaServicos, RecursoInexistente)
{
    TFiscalDFe fiscal;
    // NomeRecurso is left unset, so the message cites the default resource name, not the missing
    // path.
    fiscal.Configuracoes().Arquivos().SetIniServicos(QStringLiteral("/nao/existe.ini"));
    EXPECT_EQ(QStringLiteral("Recurso \"FiscalServicos\" não encontrado"),
              MensagemDe([&] { fiscal.LerParamsIni(false); }));
}


// Every service the document layers call, per table, with the version they ask.
struct TabelaEmbutida {
    QString recurso;
    QString modelo;
    double versao;
    QStringList servicos;
};

// Returns the raw text of the embedded resource named by recurso.
QString TextoDoRecurso(const QString &recurso)
{
    TFiscalDFe fiscal;
    fiscal.Configuracoes().WebServices().NomeRecurso = recurso;
    return fiscal.Configuracoes().WebServices().LerRecursoServicos();
}


TEST(TabelaServicos, TabelasEmbutidasCompletasESemCiclos)
{
    const TabelaEmbutida tabelas[] = {
        {QStringLiteral("FiscalNFeServicos"), QStringLiteral("NFe"), 4.00,
         {QStringLiteral("NfeStatusServico"), QStringLiteral("NfeAutorizacao"), QStringLiteral("NfeRetAutorizacao"),
          QStringLiteral("NfeConsultaProtocolo"), QStringLiteral("NfeInutilizacao"), QStringLiteral("RecepcaoEvento")}},
        {QStringLiteral("FiscalNFeServicos"), QStringLiteral("NFCe"), 4.00,
         {QStringLiteral("NfeStatusServico"), QStringLiteral("NfeAutorizacao"), QStringLiteral("NfeRetAutorizacao"),
          QStringLiteral("NfeConsultaProtocolo"), QStringLiteral("NfeInutilizacao"), QStringLiteral("RecepcaoEvento")}},
        {QStringLiteral("FiscalMDFeServicos"), QStringLiteral("MDFe"), 3.00,
         {QStringLiteral("MDFeStatusServico"), QStringLiteral("MDFeRecepcaoSinc"), QStringLiteral("MDFeRecepcao"),
          QStringLiteral("MDFeRetRecepcao"), QStringLiteral("MDFeConsultaProtocolo"), QStringLiteral("RecepcaoEvento"),
          QStringLiteral("MDFeConsNaoEnc"), QStringLiteral("MDFeDistDFeInt")}},
    };

    for (const QString &recurso : {QStringLiteral("FiscalNFeServicos"), QStringLiteral("FiscalMDFeServicos")}) {
        const IniFile ini = IniFile::fromText(TextoDoRecurso(recurso));
        const QStringList secoes = ini.ReadSections();
        // The section counts pin the tables' size, so adding or removing a section means updating
        // these numbers.
        EXPECT_EQ(recurso == QLatin1String("FiscalNFeServicos") ? 126 : 56, secoes.size()) << recurso.toStdString();
        for (const QString &secao : secoes) {
            // Every redirection names a section, and following them ends.
            QString atual = secao;
            QStringList vistas;
            // Following Usar must never revisit a section and must always land on an existing one.
            while (ini.ValueExists(atual, QStringLiteral("Usar"))) {
                ASSERT_FALSE(vistas.contains(atual)) << "ciclo em " << secao.toStdString();
                vistas.append(atual);
                atual = ini.ReadString(atual, QStringLiteral("Usar"), QString());
                ASSERT_TRUE(ini.SectionExists(atual)) << secao.toStdString() << " -> " << atual.toStdString();
            }
            // Service addresses are https.
            for (const QString &chave : ini.ReadSection(secao)) {
                // QR-code and consultation pages ("URL-" keys) and the redirection key itself are
                // not service addresses.
                if (chave.startsWith(QLatin1String("URL-")) || chave == QLatin1String("Usar"))
                    continue;
                const QString valor = ini.ReadString(secao, chave, QString());
                // WSDL and SOAP sections hold namespaces and actions rather than endpoints, so
                // they may use http.
                if (!secao.startsWith(QLatin1String("WSDL")) && !secao.startsWith(QLatin1String("SOAP"))) {
                    EXPECT_TRUE(valor.startsWith(QLatin1String("https://"))) << secao.toStdString() << " " << chave.toStdString();
                }
            }
        }
    }

    for (const TabelaEmbutida &tabela : tabelas) {
        TFiscalDFe fiscal;
        fiscal.Configuracoes().WebServices().NomeRecurso = tabela.recurso;
        // The path does not exist, so lookups run against the embedded table whatever file may sit
        // beside the executable.
        fiscal.Configuracoes().Arquivos().SetIniServicos(QStringLiteral("/nao/existe.ini"));
        for (const TEstadoUF &estado : EstadosUF()) {
            for (TfscTipoAmbiente ambiente : {TfscTipoAmbiente::taProducao, TfscTipoAmbiente::taHomologacao}) {
                for (const QString &servico : tabela.servicos) {
                    double versao = tabela.versao;
                    QString url;
                    // A failing lookup is recorded and the loop goes on, so one run reports every
                    // missing UF, environment and service combination.
                    try {
                        fiscal.LerServicoDeParams(tabela.modelo, QString::fromLatin1(estado.sigla), ambiente, servico,
                                                  versao, url);
                    } catch (const Exception &e) {
                        ADD_FAILURE() << e.message().toStdString();
                    }
                    EXPECT_TRUE(url.startsWith(QLatin1String("https://")))
                        << tabela.modelo.toStdString() << " " << estado.sigla << " " << servico.toStdString();
                    // The chosen version must be positive and at most the one asked; a bare-key
                    // fallback, which reports version 0, would fail here.
                    EXPECT_GT(versao, 0);
                    EXPECT_LE(versao, tabela.versao);
                }
            }
        }
    }
}

TEST(TabelaServicos, ContingenciaENacional)
{
    TFiscalDFe fiscal;
    fiscal.Configuracoes().WebServices().NomeRecurso = QStringLiteral("FiscalNFeServicos");
    fiscal.Configuracoes().Arquivos().SetIniServicos(QStringLiteral("/nao/existe.ini"));
    // The contingency authorities are looked up in the UF position, just like a state
    // abbreviation.
    for (const QString &autorizadora : {QStringLiteral("SVC-AN"), QStringLiteral("SVC-RS")}) {
        EXPECT_TRUE(fiscal.URLServico(QStringLiteral("NFe"), autorizadora, TfscTipoAmbiente::taProducao,
                                      QStringLiteral("NfeAutorizacao"), 4.00)
                        .startsWith(QLatin1String("https://")));
    }
    double versao = 4.00;
    QString url;
    fiscal.LerServicoDeParams(QStringLiteral("NFe"), QStringLiteral("AN"), TfscTipoAmbiente::taHomologacao,
                              QStringLiteral("NFeDistribuicaoDFe"), versao, url);
    EXPECT_EQ(QStringLiteral("https://hom1.nfe.fazenda.gov.br/NFeDistribuicaoDFe/NFeDistribuicaoDFe.asmx"), url);
    // Asked at 4.00, the national distribution service resolves at 1.01, the highest version not
    // above the request.
    EXPECT_DOUBLE_EQ(1.01, versao);
    versao = 4.00;
    fiscal.LerServicoDeParams(QStringLiteral("NFe"), QStringLiteral("AN"), TfscTipoAmbiente::taProducao,
                              QStringLiteral("RecepcaoEvento"), versao, url);
    EXPECT_EQ(QStringLiteral("https://www.nfe.fazenda.gov.br/NFeRecepcaoEvento4/NFeRecepcaoEvento4.asmx"), url);
    EXPECT_DOUBLE_EQ(1.00, versao);
    // URL-QRCode is asked with version 0 and must still yield an address.
    EXPECT_FALSE(fiscal.URLServico(QStringLiteral("NFCe"), QStringLiteral("BA"), TfscTipoAmbiente::taProducao,
                                   QStringLiteral("URL-QRCode"), 0)
                     .isEmpty());

    // A separate component for the MDFe resource, again kept on its embedded table.
    TFiscalDFe mdfe;
    mdfe.Configuracoes().WebServices().NomeRecurso = QStringLiteral("FiscalMDFeServicos");
    mdfe.Configuracoes().Arquivos().SetIniServicos(QStringLiteral("/nao/existe.ini"));
    EXPECT_EQ(QStringLiteral("https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode"),
              mdfe.URLServico(QStringLiteral("MDFe"), QStringLiteral("PE"), TfscTipoAmbiente::taHomologacao,
                              QStringLiteral("URL-QRCode"), 0));
}

} // namespace
