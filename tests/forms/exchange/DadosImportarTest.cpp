/*
 * Tests for the import window, which receives point-of-sale remittances from a folder or a
 * mailbox. A remittance is written with IntercambioPdv::GravarArquivo in text or spreadsheet form,
 * either into a temporary folder or zipped into a message held by a local POP3 fake. Each test
 * opens the window, picks the transport, queues the folder or prompt replies and clicks btnReceber
 * or a menu action. It then checks the memo's per-table counts, the rows in OVN_VENDAS and
 * OVN_INDICACOES, and which files remain. Sale 1001, seeded in SetUp, is the row a remittance
 * changes, and one bad row must leave the whole database as it was.
 */
#include "IntercambioTestSupport.h"

#include "data/pdv/ImportacaoPdv.h"
#include "forms/exchange/ufrmDadosImportar.h"
#include "platform/files/ArquivoZip.h"
#include "platform/net/MimeMessage.h"
#include "platform/ui/StatusBar.h"
#include "support/FakePop3Server.h"

#include <zip.h>

namespace {

using IntercambioPdv::Formato;

class DadosImportarTest : public IntercambioTest {
protected:
    // The base SetUp runs first because it prepares the database that the insert below writes to.
    void SetUp() override
    {
        IntercambioTest::SetUp();
        // A sale of the point of sale already here, which the remittance changes.
        executar(QStringLiteral("INSERT INTO OVN_VENDAS (ID_VENDA, CD_VENDA, VL_SUBTOTAL, PR_DESCONTO) VALUES (1001, 'P1001', 10, 5)"));
    }

    // A remittance: an added and a changed sale, an added referrer, and
    // `vendas` as the sales' rows when given.
    static void remessa(const QString &pasta, const QList<QStringList> &vendas = {})
    {
        // Referrers go as a text file and sales as a spreadsheet, so one remittance exercises both
        // readers.
        IntercambioPdv::GravarArquivo(pasta, QStringLiteral("indicacoes.dat"), Formato::Texto,
                                      {{"ID_INDICACAO", "TX_NOME", "PR_COMISSAO"}, {"1500", "Clube Novo", "2,5"}});
        // By default sale 1001 gets "R$ 1.234,50" and an empty discount, and sale 1002 gets a date
        // with a time; COLUNA_DO_PDV matches no column of the table and must not stop the import.
        IntercambioPdv::GravarArquivo(
            pasta, QStringLiteral("vendas.dat"), Formato::Planilha,
            vendas.isEmpty() ? QList<QStringList>{{"ID_VENDA", "CD_VENDA", "DT_VENDA", "VL_SUBTOTAL", "PR_DESCONTO", "COLUNA_DO_PDV"},
                                                  {"1001", "P1001", "05/03/2026", "R$ 1.234,50", "", "x"},
                                                  {"1002", "P1002", "06/03/2026 14:30:00", "R$ 20,00", "10", "y"}}
                             : vendas);
    }

    // Returns "code|subtotal in cents|discount in cents", with "nulo" for a null discount; for
    // example the row seeded in SetUp reads "P1001|1000|500".
    QStringList venda(int id)
    {
        // Amounts in cents: dialect 1 gives decimals as doubles.
        return valores(QStringLiteral("SELECT CD_VENDA || '|' || CAST(VL_SUBTOTAL * 100 AS INTEGER) || '|' || "
                                      "COALESCE(CAST(CAST(PR_DESCONTO * 100 AS INTEGER) AS VARCHAR(20)), 'nulo') FROM OVN_VENDAS WHERE ID_VENDA = %1")
                           .arg(id));
    }

    TempDir pasta;
};

// Reading the default remittance with "Manual" adds 1002 and changes 1001; each table the folder
// lacks gets a "not found" line instead of stopping the run.
TEST_F(DadosImportarTest, RemessaComLinhaNovaEAlteradaDaAsContagensDoMemo)
{
    remessa(pasta.path());
    abrir<TfrmDadosImportar>();
    escolherTipo(QStringLiteral("Manual"));
    dialogs->AnswerPath(pasta.path());
    clicar(QStringLiteral("btnReceber"));

    const QString texto = memo();
    // The first memo line names the chosen folder with a trailing "/".
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Importando os dados de ") + pasta.path() + u'/')) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Importando Vendas...\n"
                                              "Registros ....... 2\n"
                                              "Adicionados ..... 1\n"
                                              "Modificados ..... 1\n"
                                              "Erros ........... 0\n")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Importando Indicações...\nRegistros ....... 1\nAdicionados ..... 1\n")));
    for (const char *falta : {"Plano de Contas...", "Clientes...", "Clientes (Referências Comerciais)...",
                              "Clientes (Referências Bancárias)...", "Vendas - Produtos...", "Vendas - Recebimentos..."})
        EXPECT_TRUE(texto.contains(QStringLiteral("Não foi encontrado o arquivo de ") + QString::fromUtf8(falta) + u'\n')) << falta;
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\nFim da Importação"))) << texto.toStdString();

    // "R$ 1.234,50" becomes 123450 cents, and the empty discount becomes 0 rather than null, since
    // null would print "nulo".
    EXPECT_EQ(venda(1001), QStringList{QStringLiteral("P1001|123450|0")});
    // Sale 1002 gets 2000 and 1000 cents from "R$ 20,00" and "10".
    EXPECT_EQ(venda(1002), QStringList{QStringLiteral("P1002|2000|1000")});
    EXPECT_EQ(valores(QStringLiteral("SELECT TX_NOME FROM OVN_INDICACOES WHERE ID_INDICACAO = 1500")),
              QStringList{QStringLiteral("Clube Novo")});
    // The scrambled files stay; no readable copy does.
    EXPECT_EQ(arquivos(pasta.path()), (QStringList{"indicacoes.dat", "vendas.dat"}));
}

// Each bad row refuses the whole remittance: the referrer read before it is
// not stored either, and the sale already here keeps its values.
TEST_F(DadosImportarTest, LinhaRuimDeixaOBancoComoEstava)
{
    // linha is a four-column sale row that follows a valid change to 1001; texto is the error the
    // memo must name.
    struct Caso {
        const char *motivo;
        QStringList linha;
        const char *texto;
    };
    // The three cases are a day that does not exist, an ID outside the range of the point of sale,
    // and a non-numeric amount.
    const Caso casos[] = {
        {"data que não existe", {"1002", "P1002", "31/02/2026", "1"}, "Valor inválido para DT_VENDA"},
        {"id fora da faixa do PDV", {"5", "P5", "01/03/2026", "1"}, "ID_VENDA 5 fora da faixa"},
        {"número que não é número", {"1002", "P1002", "01/03/2026", "doze"}, "Valor inválido para VL_SUBTOTAL"},
    };
    abrir<TfrmDadosImportar>();
    escolherTipo(QStringLiteral("Manual"));
    // The window stays open and each case gets its own folder, so a case cannot read the previous
    // case's files.
    for (const Caso &caso : casos) {
        TempDir remessaRuim;
        // The valid row sets 1001 to 99; if any part were stored, venda(1001) would read 9900
        // instead of the values from SetUp.
        remessa(remessaRuim.path(), {{"ID_VENDA", "CD_VENDA", "DT_VENDA", "VL_SUBTOTAL"},
                                     {"1001", "P1001", "05/03/2026", "99"},
                                     caso.linha});
        dialogs->AnswerPath(remessaRuim.path());
        clicar(QStringLiteral("btnReceber"));
        const QString texto = memo();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.texto))) << caso.motivo << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("A remessa foi recusada: nada foi gravado."))) << caso.motivo;
        EXPECT_FALSE(texto.contains(QStringLiteral("Fim da Importação"))) << caso.motivo;
        EXPECT_EQ(venda(1001), QStringList{QStringLiteral("P1001|1000|500")}) << caso.motivo;
        EXPECT_EQ(contar(QStringLiteral("OVN_VENDAS")), 1) << caso.motivo;
        // The referrer file was read without error, but its row is still absent, so the refusal
        // undoes it as well.
        EXPECT_EQ(contar(QStringLiteral("OVN_INDICACOES")), 0) << caso.motivo;
    }
}

TEST_F(DadosImportarTest, DetalhesSemCabecalhoNaoSaoLidosEOFechamentoOcupaOMemo)
{
    // Product lines of a transfer with no transfer file to go with them, which the import must
    // skip.
    IntercambioPdv::GravarArquivo(pasta.path(), QStringLiteral("transferencias_produtos.dat"), Formato::Planilha,
                                  {{"ID_ITEM", "ID_TRANSFERENCIA"}, {"1", "999"}});
    // The closing report is a plain text of the point of sale.
    QFile fechamento(pasta.file(QStringLiteral("_f")));
    ASSERT_TRUE(fechamento.open(QIODevice::WriteOnly));
    // The report is written with CR LF line ends and WIN1252 text, as the point of sale would send
    // it.
    fechamento.write(Win1252::encode(QStringLiteral("Caixa fechado às 18:00\r\nSaldo final: R$ 10,00\r\n")));
    fechamento.close();
    // Scrambles the report with the same key used for remittance files, so the import reads it
    // like any other remittance file.
    EncryptFile(fechamento.fileName(), pasta.file(QStringLiteral("fechamento.dat")), IntercambioPdv::ChaveArquivos);
    // Only the scrambled fechamento.dat is left for the import to find.
    QFile::remove(fechamento.fileName());
    abrir<TfrmDadosImportar>();
    escolherTipo(QStringLiteral("Manual"));
    dialogs->AnswerPath(pasta.path());
    clicar(QStringLiteral("btnReceber"));
    // The memo is exactly the report with its line ends turned to "\n", and none of the usual
    // import lines appear.
    EXPECT_EQ(memo(), QStringLiteral("Caixa fechado às 18:00\nSaldo final: R$ 10,00\n"));
    EXPECT_EQ(arquivos(pasta.path()), (QStringList{"fechamento.dat", "transferencias_produtos.dat"}));
    // The transfer lines were not stored, because their header file is missing.
    EXPECT_EQ(contar(QStringLiteral("OVN_TRANSFERENCIAS_PRODUTOS")), 0);
}

TEST_F(DadosImportarTest, AbrirArquivosDeixaAsCopiasLegiveisSemImportar)
{
    remessa(pasta.path());
    auto &importar = abrir<TfrmDadosImportar>();
    dialogs->AnswerPath(pasta.path());
    // The menu action decodes every file into a "_"-prefixed copy and imports nothing.
    importar.mnuAbrirArquivos->trigger();
    EXPECT_EQ(arquivos(pasta.path()), (QStringList{"_indicacoes.dat", "_vendas.dat", "indicacoes.dat", "vendas.dat"}));
    QFile legivel(pasta.file(QStringLiteral("_indicacoes.dat")));
    ASSERT_TRUE(legivel.open(QIODevice::ReadOnly));
    // The readable copy is the plain text form: quoted fields, TAB between them, CR LF at each
    // line end.
    EXPECT_EQ(legivel.readAll(), QByteArray("\"ID_INDICACAO\"\t\"TX_NOME\"\t\"PR_COMISSAO\"\r\n\"1500\"\t\"Clube Novo\"\t\"2,5\"\r\n"));
    EXPECT_EQ(contar(QStringLiteral("OVN_INDICACOES")), 0);
}

// "Importar Todas Vendas" reads a plain text file of sales that the user
// picks, all or nothing as a remittance.
TEST_F(DadosImportarTest, ImportarTodasVendasDeUmArquivoTexto)
{
    // Written unscrambled, because this action reads a plain text file.
    QFile texto(pasta.file(QStringLiteral("vendas.dat")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("\"ID_VENDA\"\t\"CD_VENDA\"\t\"VL_SUBTOTAL\"\r\n\"1001\"\t\"P1001\"\t\"R$ 7,00\"\r\n"
                "\"1003\"\t\"P1003\"\t\"R$ 3,00\"\r\n");
    texto.close();
    abrir<TfrmDadosImportar>();
    // Here the queued path answers a file picker, so it names the file itself rather than a
    // folder.
    dialogs->AnswerPath(texto.fileName());
    clicar(QStringLiteral("btnImportarTodasVendas"));
    EXPECT_EQ(memo(), QStringLiteral("Vendas importadas: 2"));
    // Sale 1001 takes the new subtotal and keeps its discount of 500, since the file has no
    // PR_DESCONTO column; new sale 1003 gets a null discount.
    EXPECT_EQ(venda(1001), QStringList{QStringLiteral("P1001|700|500")});
    EXPECT_EQ(venda(1003), QStringList{QStringLiteral("P1003|300|nulo")});
}

// The mailbox: a message from an unknown sender, one whose archive holds a
// path out of the folder, and a good remittance of the point of sale.
TEST_F(DadosImportarTest, CaixaPostalSoImportaRemessasDosPdvsEApagaAsGravadas)
{
    FakePop3Server servidor(FakePop3Server::Mode::StartTls);
    // 25 is the SMTP port, which goes unused here; the POP3 fake's port is the one the mailbox is
    // read from.
    contaEmailEmpresa(25, servidor.port(), FakePop3Server::kUser, FakePop3Server::kPassword);

    // Builds a message from `remetente` with the archive attached as dados_pdv.zip, then
    // serializes it for the fake server.
    auto mensagem = [](const char *remetente, const QByteArray &zip) {
        MimeMessage m;
        m.from = {QStringLiteral("PDV"), QString::fromLatin1(remetente)};
        m.to = {{QString(), QStringLiteral("loja@exemplo.com.br")}};
        m.subject = QStringLiteral("ENVIO DE DADOS");
        m.textBody = QStringLiteral("remessa");
        m.attachments.append({QStringLiteral("dados_pdv.zip"), QByteArray(), zip});
        return m.toBytes();
    };
    auto lerZip = [](const QString &caminho) {
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return arquivo.readAll();
    };
    // A valid archive of the default remittance, reused by messages 1, 4 and 5.
    TempDir boa;
    remessa(boa.path());
    ArquivoZip::compactar(boa.file(QStringLiteral("dados_pdv.zip")),
                          {boa.file(QStringLiteral("indicacoes.dat")), boa.file(QStringLiteral("vendas.dat"))});
    const QByteArray zipBom = lerZip(boa.file(QStringLiteral("dados_pdv.zip")));
    // An archive whose entries are a relative path that climbs out of the folder and an absolute
    // path; the import must refuse to unpack it.
    TempDir ruim;
    {
        int erro = 0;
        zip_t *zip = zip_open(QFile::encodeName(ruim.file(QStringLiteral("r.zip"))).constData(), ZIP_CREATE, &erro);
        ASSERT_NE(zip, nullptr);
        // A freep of 0 leaves the string literal owned by the caller, which is required because it
        // cannot be freed.
        zip_file_add(zip, "../x", zip_source_buffer(zip, "x", 1, 0), 0);
        zip_file_add(zip, "/tmp/vendas.dat", zip_source_buffer(zip, "x", 1, 0), 0);
        ASSERT_EQ(zip_close(zip), 0);
    }
    // Sale 7 lies outside the range of the point of sale, so this remittance is refused after the
    // row for 1001 has been read.
    TempDir linhaRuim;
    remessa(linhaRuim.path(), {{"ID_VENDA", "CD_VENDA"}, {"1001", "OUTRA"}, {"7", "FORA DA FAIXA"}});
    ArquivoZip::compactar(linhaRuim.file(QStringLiteral("dados_pdv.zip")),
                          {linhaRuim.file(QStringLiteral("indicacoes.dat")), linhaRuim.file(QStringLiteral("vendas.dat"))});
    const QByteArray desconhecida = mensagem("estranho@exemplo.com", zipBom);
    // The sender differs from the registered address only in letter case and is still treated as
    // the point of sale, so the failure reported is the unpacking error.
    const QByteArray caminhosRuins = mensagem("PDV.Centro@exemplo.com.br", lerZip(ruim.file(QStringLiteral("r.zip"))));
    const QByteArray comLinhaRuim = mensagem("pdv.centro@exemplo.com.br", lerZip(linhaRuim.file(QStringLiteral("dados_pdv.zip"))));
    const QByteArray recusadaPeloUsuario = mensagem("pdv.centro@exemplo.com.br", zipBom);
    // The order added sets the message numbers 1 to 5 that the memo refers to.
    servidor.addMessage(desconhecida);
    servidor.addMessage(caminhosRuins);
    servidor.addMessage(comLinhaRuim);
    servidor.addMessage(mensagem("pdv.centro@exemplo.com.br", zipBom));
    servidor.addMessage(recusadaPeloUsuario);

    abrir<TfrmDadosImportar>();
    escolherTipo(QStringLiteral("Internet"));
    // Four prompts, one for each message from the point of sale, consume these replies in order:
    // Yes for messages 2 to 4 and No for message 5, which is then kept.
    dialogs->Answer(DialogService::Yes).Answer(DialogService::Yes).Answer(DialogService::Yes).Answer(DialogService::No);
    clicar(QStringLiteral("btnReceber"));

    const QString texto = memo();
    // The memo starts with the connection line and the count of all five messages.
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Conectado ao servidor.\n\nArquivos no servidor: 5\n"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Mensagem 1 de \"estranho@exemplo.com\" mantida no servidor"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Ocorreu um erro ao descompactar o arquivo de remessa.\n"
                                              "O arquivo compactado contém um arquivo não esperado: \"../x\".")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ID_VENDA 7 fora da faixa")));
    // The one change counted comes from message 4; message 3's change to 1001 was rolled back with
    // its bad row.
    EXPECT_TRUE(texto.contains(QStringLiteral("Modificados ..... 1")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Mensagem 5 de PDV Centro mantida no servidor.")));
    EXPECT_TRUE(dialogs->allAnswered());
    // Only message 4 was imported, so only it was deleted, and the four others stay in their
    // original order.
    EXPECT_EQ(servidor.messages(), (QList<QByteArray>{desconhecida, caminhosRuins, comLinhaRuim, recusadaPeloUsuario}));
    EXPECT_TRUE(servidor.loginUnderTls());
    EXPECT_EQ(venda(1002), QStringList{QStringLiteral("P1002|2000|1000")});
    // The status bar shows the session closed once the mailbox run ends.
    EXPECT_EQ(janela->findChild<StatusBar *>()->SimpleText(), QStringLiteral("Desconectado"));
    EXPECT_FALSE(texto.contains(QLatin1String(FakePop3Server::kPassword)));
}

TEST_F(DadosImportarTest, CaixaPostalVaziaOuInacessivel)
{
    {
        FakePop3Server servidor(FakePop3Server::Mode::StartTls);
        contaEmailEmpresa(25, servidor.port(), FakePop3Server::kUser, FakePop3Server::kPassword);
        abrir<TfrmDadosImportar>();
        escolherTipo(QStringLiteral("Internet"));
        clicar(QStringLiteral("btnReceber"));
        // An empty mailbox ends the run right after connecting, with a single line and no prompt.
        EXPECT_EQ(memo(), QStringLiteral("Conectado ao servidor.\n\nNão existem arquivos de dados no servidor.\n"));
    }
    // A second server with a wrong password; the window opened in the block above is still open
    // and is reused.
    FakePop3Server servidor(FakePop3Server::Mode::StartTls);
    contaEmailEmpresa(25, servidor.port(), FakePop3Server::kUser, "senha-errada");
    clicar(QStringLiteral("btnReceber"));
    // A failed login goes to the status bar rather than to the memo, and the password is not
    // echoed anywhere.
    EXPECT_EQ(janela->findChild<StatusBar *>()->SimpleText(), QStringLiteral("Não foi possível conectar ao servidor de e-mails"));
    EXPECT_FALSE(memo().contains(QStringLiteral("senha-errada")));
}

} // namespace
