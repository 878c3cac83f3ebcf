/*
 * Tests that drive the export window end to end and check its output byte for byte. Each test
 * seeds rows, opens the window, ticks boxes, picks a point of sale and a transport, queues replies
 * on the `dialogs` fake and clicks btnEnviar. The checks then cover the files in a temporary
 * folder, the progress memo and OVN_PONTOSVENDA.DT_EXPORTACAO. "Manual" and "Rede" write straight
 * to a folder, while "Internet" zips the same files and mails them through a local SMTP fake.
 * Checks that refuse a run must do so before any file exists, and a failed send must leave
 * DT_EXPORTACAO unset.
 */
#include "IntercambioTestSupport.h"

#include "forms/exchange/ufrmDadosExportar.h"
#include "platform/files/ArquivoZip.h"
#include "platform/net/ReceivedMessage.h"
#include "support/LeitorPlanilhaExterno.h"
#include "platform/ui/DBLookupCombo.h"
#include "support/FakeSmtpServer.h"

#include <QCheckBox>

namespace {

// Fixture shared by every export test; a fresh instance per test means a fresh `destino` folder
// and a fresh set of queued dialog replies.
class DadosExportarTest : public IntercambioTest {
protected:
    // One row for each registration the files carry, with the values whose
    // form the files fix: accents, quotes, amounts, dates, zero and null.
    void cadastros()
    {
        // Product 11 carries the awkward values: 1234.5 must come out as "R$ 1.234,50", 0 as "R$
        // 0,00", 17.5 as "17,5" with no currency prefix, and the embedded quotes are doubled
        // inside the quoted field.
        executar(QStringLiteral(
            "INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, CD_EAN, TX_DESCRICAO, TX_DESCRICAO_REDUZIDA, VL_VENDA_A, "
            "VL_VENDA_B, PR_ICMS_VENDA, DT_PROMOCAO, VL_PROMOCAO, TP_ESTOQUE, TP_SITUACAO, TX_UNIDADE_ESTOQUE, TP_VENDAS) "
            "VALUES (11, '000011', '7891234567895', 'Pão de Açúcar \"Especial\"', 'PAO ACUCAR', 1234.5, 0, 17.5, "
            "'2026-03-05', 9.99, 'S', 'A', 'UN', 'S')"));
        // Product 12 has TP_VENDAS 'N', and the expected produtos.dat holds only row 11, so this
        // row checks that the export filters products by that flag.
        executar(QStringLiteral("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TP_VENDAS) "
                                "VALUES (12, '000012', 'Fora do PDV', 'N')"));
        // Stock 7 is not inserted here, yet estoques.dat is expected to carry it, so that row has
        // to come from data already present before cadastros runs.
        executar(QStringLiteral("INSERT INTO OVN_PRODUTOS_ESTOQUES (ID_ITEM, ID_PRODUTO, ID_ESTOQUE) VALUES (21, 11, 7)"));
        executar(QStringLiteral("INSERT INTO OVN_VENDEDORES (ID_VENDEDOR, TX_NOME, PR_COMISSAO, PR_DESCONTO, TP_PDV, TP_SITUACAO) "
                                "VALUES (31, 'Ana Lúcia', 2.5, 10, 'S', 'A')"));
        // Ties seller 31 to point of sale 3, the one escolherPontoVenda(3) picks, so
        // vendedores_pdv.dat gets exactly this row.
        executar(QStringLiteral("INSERT INTO OVN_VENDEDORES_PDV (ID_ITEM, ID_VENDEDOR, ID_PONTOVENDA) VALUES (41, 31, 3)"));
        // Client 51 lands in the spreadsheet clientes.dat, where the limit 1500 must read "R$
        // 1.500,00" and the date must appear as day/month/year.
        executar(QStringLiteral("INSERT INTO QSV_CLIENTES (ID_CLIENTE, CD_CLIENTE, TX_NOME, VL_LIMITE, DT_CADASTRO) "
                                "VALUES (51, '00051', 'José Conceição', 1500, '2025-12-01')"));
        executar(QStringLiteral("INSERT INTO QSV_CLIENTES_COMERCIAIS (ID_REFERENCIA, ID_CLIENTE, TX_EMPRESA) "
                                "VALUES (61, 51, 'Mercado Bom Preço')"));
        executar(QStringLiteral("INSERT INTO OVN_HISTORICO (ID_HISTORICO, TX_DESCRICAO) VALUES (71, 'Transferência entre lojas')"));
        // Referrer 81 repeats the doubled-quote case and an accented city in a second text file;
        // indicacoes.dat is written even with no box ticked.
        executar(QStringLiteral("INSERT INTO OVN_INDICACOES (ID_INDICACAO, TX_NOME, PR_COMISSAO, TP_SITUACAO, TX_CIDADE) "
                                "VALUES (81, 'Clube \"Amigos\"', 1.25, 'A', 'São Paulo')"));
    }

    TfrmDadosExportar &abrirJanela() { return abrir<TfrmDadosExportar>(); }

    // Each name is clicked once, and a click toggles a QCheckBox, so listing a box twice would
    // leave it unticked.
    void marcar(std::initializer_list<const char *> caixas)
    {
        for (const char *nome : caixas)
            achar<QCheckBox>(QString::fromLatin1(nome))->click();
    }

    // Sets the lookup's key directly by ID rather than through its popup; passing a point of sale
    // that has no row is how the check cases trigger their warnings.
    void escolherPontoVenda(int id) { achar<DBLookupCombo>(QStringLiteral("cboPontoVenda"))->SetKeyValue(id); }

    TempDir destino;
};

// What the files carry, written by hand: WIN1252, TAB, every value quoted,
// CR LF, "R$ " amounts with "." and ",", dates dd/mm/yyyy.
QByteArray esperado(const char *texto)
{
    // Re-encodes the UTF-8 literal to WIN1252 so that accented characters compare equal to the
    // bytes the export wrote.
    return Win1252::encode(QString::fromUtf8(texto));
}

TEST_F(DadosExportarTest, TodasAsCaixasGravamCadaArquivoNoFormatoDoPdv)
{
    // Rows must exist before the window opens, since the window may load its lookups at creation.
    cadastros();
    abrirJanela();
    marcar({"chkConfiguracao", "chkProdutos", "chkVendedores", "chkClientes", "chkFormas"});
    escolherPontoVenda(3);
    escolherTipo(QStringLiteral("Manual"));
    // Queues the folder the "Manual" transport asks for; without a queued reply the folder
    // question would have nothing to answer it.
    dialogs->AnswerPath(destino.path());
    clicar(QStringLiteral("btnEnviar"));

    // Five boxes give seventeen files, because several boxes write more than one table and history
    // and referrers come with no box at all; the list is compared in alphabetical order.
    EXPECT_EQ(arquivos(destino.path()),
              (QStringList{"centroscusto.dat", "clientes.dat", "clientes_bancos.dat", "clientes_comerciais.dat",
                           "configuracao_financeiro.dat", "configuracao_pdv.dat", "estoques.dat", "formas.dat",
                           "historico.dat", "indicacoes.dat", "planocontas.dat", "prazos.dat", "produtos.dat",
                           "produtos_estoques.dat", "tabelas.dat", "vendedores.dat", "vendedores_pdv.dat"}));
    struct Texto {
        const char *arquivo;
        const char *conteudo;
    };
    // Empty tables still get their header line, and null or absent columns become an empty quoted
    // field "", never a missing one.
    const Texto textos[] = {
        {"produtos.dat",
         "\"ID_PRODUTO\"\t\"CD_PRODUTO\"\t\"CD_EAN\"\t\"CD_PRODUTO_FABRICANTE\"\t\"TX_DESCRICAO\"\t\"TX_DESCRICAO_REDUZIDA\"\t"
         "\"VL_VENDA_A\"\t\"VL_VENDA_B\"\t\"VL_VENDA_C\"\t\"VL_VENDA_D\"\t\"VL_VENDA_E\"\t\"VL_VENDA_F\"\t\"PR_ICMS_VENDA\"\t"
         "\"DT_PROMOCAO\"\t\"VL_PROMOCAO\"\t\"TP_ESTOQUE\"\t\"TP_SITUACAO\"\t\"TX_UNIDADE_ESTOQUE\"\t\"CD_CLASSIFICACAO_FISCAL\"\t"
         "\"CD_CLASSIFICACAO_EXPORTACAO\"\t\"CD_SITUACAO_TRIBUTARIA\"\t\"CD_CSOSN\"\r\n"
         "\"11\"\t\"000011\"\t\"7891234567895\"\t\"\"\t\"Pão de Açúcar \"\"Especial\"\"\"\t\"PAO ACUCAR\"\t\"R$ 1.234,50\"\t"
         "\"R$ 0,00\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"17,5\"\t\"05/03/2026\"\t\"R$ 9,99\"\t\"S\"\t\"A\"\t\"UN\"\t\"\"\t\"\"\t\"\"\t\"\"\r\n"},
        {"produtos_estoques.dat", "\"ID_ITEM\"\t\"ID_PRODUTO\"\t\"ID_ESTOQUE\"\r\n\"21\"\t\"11\"\t\"7\"\r\n"},
        {"vendedores.dat",
         "\"ID_VENDEDOR\"\t\"TX_NOME\"\t\"PR_COMISSAO\"\t\"PR_DESCONTO\"\t\"PR_AUTORIZACAO\"\t\"TX_AUTORIZACAO\"\t\"TP_PDV\"\t"
         "\"TP_SITUACAO\"\r\n\"31\"\t\"Ana Lúcia\"\t\"2,5\"\t\"10\"\t\"\"\t\"\"\t\"S\"\t\"A\"\r\n"},
        {"vendedores_pdv.dat", "\"ID_ITEM\"\t\"ID_VENDEDOR\"\t\"ID_PONTOVENDA\"\r\n\"41\"\t\"31\"\t\"3\"\r\n"},
        {"planocontas.dat",
         "\"ID_PLANOCONTA\"\t\"CD_CLASSIFICACAO\"\t\"TX_TITULO\"\t\"TP_CONTA\"\t\"TP_GRUPO\"\t\"TP_ORIGEM\"\t\"TP_SITUACAO\"\r\n"},
        {"formas.dat",
         "\"ID_FORMARECEBIMENTO\"\t\"CD_FORMARECEBIMENTO\"\t\"TX_DESCRICAO\"\t\"TP_IMPRESSAO\"\t\"TP_CLIENTE\"\t\"TP_SITUACAO\"\r\n"},
        {"prazos.dat",
         "\"ID_PRAZORECEBIMENTO\"\t\"TX_DESCRICAO\"\t\"TP_PRAZO\"\t\"NR_PARCELAS\"\t\"NR_PRAZO_1\"\t\"NR_PRAZO_2\"\t\"NR_PRAZO_3\"\t"
         "\"NR_PRAZO_4\"\t\"NR_PRAZO_5\"\t\"NR_PRAZO_6\"\t\"NR_PRAZO_7\"\t\"NR_PRAZO_8\"\t\"NR_PRAZO_9\"\t\"NR_PRAZO_10\"\t"
         "\"NR_PRAZO_11\"\t\"NR_PRAZO_12\"\t\"TP_SITUACAO\"\r\n"},
        {"centroscusto.dat", "\"ID_CENTROCUSTO\"\t\"TX_TITULO\"\t\"TP_SITUACAO\"\r\n"},
        {"estoques.dat", "\"ID_ESTOQUE\"\t\"TX_DESCRICAO\"\t\"ID_CENTROCUSTO\"\r\n\"7\"\t\"Loja Centro\"\t\"\"\r\n"},
        {"configuracao_financeiro.dat", "\"ID_CONFIGURACAO\"\t\"CD_CONTA_CLIENTES\"\r\n\"1\"\t\"\"\r\n"},
        {"tabelas.dat",
         "\"ID_CONFIGURACAO\"\t\"TX_TABELA_A\"\t\"TX_TABELA_B\"\t\"TX_TABELA_C\"\t\"TX_TABELA_D\"\t\"TX_TABELA_E\"\t"
         "\"TX_TABELA_F\"\r\n\"1\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\t\"\"\r\n"},
        {"historico.dat", "\"ID_HISTORICO\"\t\"TX_DESCRICAO\"\r\n\"71\"\t\"Transferência entre lojas\"\r\n"},
        {"indicacoes.dat",
         "\"ID_INDICACAO\"\t\"TX_NOME\"\t\"PR_COMISSAO\"\t\"TP_SITUACAO\"\t\"TX_ENDERECO\"\t\"TX_BAIRRO\"\t\"TX_CIDADE\"\t"
         "\"TX_ESTADO\"\t\"TX_CEP\"\t\"TX_TELEFONE\"\t\"TX_CELULAR\"\r\n"
         "\"81\"\t\"Clube \"\"Amigos\"\"\"\t\"1,25\"\t\"A\"\t\"\"\t\"\"\t\"São Paulo\"\t\"\"\t\"\"\t\"\"\t\"\"\r\n"},
    };
    // Streaming the file name into the failure message shows which of the thirteen text files
    // differs.
    for (const Texto &texto : textos)
        EXPECT_EQ(aberto(destino.file(QString::fromLatin1(texto.arquivo))), esperado(texto.conteudo)) << texto.arquivo;

    // The spreadsheets: OLE2 files that another reader opens, same value forms.
    for (const char *planilha : {"clientes.dat", "clientes_comerciais.dat", "clientes_bancos.dat", "configuracao_pdv.dat"})
        EXPECT_TRUE(aberto(destino.file(QString::fromLatin1(planilha))).startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) << planilha;
    const QStringList clientes = LidoPorOutroLeitor(aberto(destino.file(QStringLiteral("clientes.dat")))).split(u'\n');
    EXPECT_TRUE(clientes.value(0).startsWith(QStringLiteral("ID_CLIENTE|ID_PLANOCONTA|TP_CADASTRO|"))) << clientes.value(0).toStdString();
    EXPECT_TRUE(clientes.value(0).endsWith(QStringLiteral("|ID_PONTOVENDA|ID_INDICACAO|TX_SENHA")));
    EXPECT_TRUE(clientes.value(1).startsWith(QStringLiteral("51|_|_|_|_|00051|José Conceição|"))) << clientes.value(1).toStdString();
    EXPECT_TRUE(clientes.value(1).contains(QStringLiteral("|01/12/2025|")));
    EXPECT_TRUE(clientes.value(1).contains(QStringLiteral("|R$ 1.500,00|")));
    // The first export carries every reference; zero values are empty cells.
    const QStringList comerciais = LidoPorOutroLeitor(aberto(destino.file(QStringLiteral("clientes_comerciais.dat")))).split(u'\n');
    EXPECT_TRUE(comerciais.value(0).startsWith(QStringLiteral("ID_REFERENCIA|ID_CLIENTE|TX_EMPRESA|")));
    EXPECT_TRUE(comerciais.value(1).startsWith(QStringLiteral("61|51|Mercado Bom Preço|"))) << comerciais.value(1).toStdString();
    // A single newline means the bank-reference spreadsheet holds only its header, since no bank
    // reference is seeded.
    EXPECT_EQ(LidoPorOutroLeitor(aberto(destino.file(QStringLiteral("clientes_bancos.dat")))).count(u'\n'), 1);
    const QString configuracao = LidoPorOutroLeitor(aberto(destino.file(QStringLiteral("configuracao_pdv.dat"))));
    // The point of sale's e-mail address travels in the configuration spreadsheet; it is the same
    // recipient the Internet test expects.
    EXPECT_TRUE(configuracao.contains(QStringLiteral("|pdv.centro@exemplo.com.br|"))) << configuracao.toStdString();

    // Choosing the configuration for point of sale 3 stamps that point's DT_EXPORTACAO once the
    // run ends.
    EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM OVN_PONTOSVENDA WHERE ID_PONTOVENDA = 3 AND DT_EXPORTACAO IS NOT NULL")),
              QStringList{"1"});
    // The memo ends with configuration, history and referrers in that order, then a blank line
    // before the closing text.
    EXPECT_TRUE(memo().endsWith(QStringLiteral("Exportando Configuração do PDV...\nExportando Histórico...\n"
                                               "Exportando Indicações...\n\nFim da Exportação")));
}

TEST_F(DadosExportarTest, SemNenhumaCaixaSoHistoricoEIndicacoes)
{
    cadastros();
    abrirJanela();
    escolherTipo(QStringLiteral("Manual"));
    dialogs->AnswerPath(destino.path());
    clicar(QStringLiteral("btnEnviar"));
    // With no box ticked, only the two files written on every run appear.
    EXPECT_EQ(arquivos(destino.path()), (QStringList{"historico.dat", "indicacoes.dat"}));
    EXPECT_EQ(aberto(destino.file(QStringLiteral("historico.dat"))),
              esperado("\"ID_HISTORICO\"\t\"TX_DESCRICAO\"\r\n\"71\"\t\"Transferência entre lojas\"\r\n"));
    // The first memo line names the chosen folder with a trailing "/", and nothing else is logged
    // between the two steps.
    EXPECT_EQ(memo(), QStringLiteral("Exportando os dados para %1/\nExportando Histórico...\nExportando Indicações...\n\nFim da Exportação")
                          .arg(destino.path()));
    // Nothing chosen: the point of sale's last send stays unset.
    EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM OVN_PONTOSVENDA WHERE DT_EXPORTACAO IS NOT NULL")), QStringList{"0"});
}

// Each check ends the run before any file is written.
TEST_F(DadosExportarTest, VerificacoesRecusamAntesDeGravarQualquerArquivo)
{
    // Rows are seeded once, and every case below runs against the same database.
    cadastros();
    // A pontoVenda of 0 means the case never picks a point of sale; point of sale 4 is picked but
    // has no stock set in its registration.
    struct Caso {
        std::initializer_list<const char *> caixas;
        int pontoVenda;
        const char *tipo;
        const char *aviso;
    };
    const Caso casos[] = {
        {{"chkProdutos"}, 0, "Manual", "Para salvar PRODUTOS ESPECÍFICOS POR ESTOQUE você deve selecionar o PONTO DE VENDA."},
        {{"chkProdutos", "chkConfiguracao"}, 4, "Manual",
         "Para salvar PRODUTOS ESPECÍFICOS POR ESTOQUE\n\nvocê deve selecionar um ESTOQUE no cadastro do PONTO DE VENDA."},
        {{"chkConfiguracao"}, 0, "Manual", "Para exportar CONFIGURAÇÕES você deve selecionar um PONTO DE VENDA."},
        {{"chkClientes"}, 0, "Internet", "Para enviar dados por e-mail você deve selecionar o PONTO DE VENDA."},
    };
    // Each case opens a new window, so box state from the previous case cannot carry over.
    for (const Caso &caso : casos) {
        abrirJanela();
        marcar(caso.caixas);
        if (caso.pontoVenda)
            escolherPontoVenda(caso.pontoVenda);
        escolherTipo(QString::fromLatin1(caso.tipo));
        // Dismisses the warning box each case expects; the warning text is then read from the last
        // shown dialog.
        dialogs->Answer(DialogService::Ok);
        clicar(QStringLiteral("btnEnviar"));
        // Stops the test if no warning appeared, since reading back() of an empty list would be
        // undefined.
        ASSERT_FALSE(dialogs->shown().empty());
        EXPECT_EQ(dialogs->shown().back().text, QString::fromUtf8(caso.aviso));
        EXPECT_TRUE(memo().isEmpty()) << caso.aviso;
        // The folder must still be empty, which shows that every check runs before the first file
        // is created.
        EXPECT_TRUE(arquivos(destino.path()).isEmpty()) << caso.aviso;
        // Closed so the next abrirJanela starts from a window that has not run.
        janela->close();
    }
    // The folder dialog cancelled writes nothing either.
    abrirJanela();
    escolherTipo(QStringLiteral("Manual"));
    // An empty path is the reply a cancelled folder dialog gives.
    dialogs->AnswerPath(QString());
    clicar(QStringLiteral("btnEnviar"));
    EXPECT_TRUE(memo().isEmpty());
}

TEST_F(DadosExportarTest, InternetEnviaOZipAoPdvEMarcaOEnvio)
{
    cadastros();
    // The fake server requires STARTTLS, so the session flag checked below shows that the
    // credentials went over TLS.
    FakeSmtpServer servidor(FakeSmtpServer::Mode::StartTls);
    // The first port is the SMTP one used here; 110 is the POP3 port, which this export never
    // contacts.
    contaEmailEmpresa(servidor.port(), 110, FakeSmtpServer::kUser, FakeSmtpServer::kPassword);
    abrirJanela();
    marcar({"chkConfiguracao", "chkVendedores"});
    escolherPontoVenda(3);
    escolherTipo(QStringLiteral("Internet"));
    clicar(QStringLiteral("btnEnviar"));

    // Waits for the send to finish; the check after it stops the test if no session ever arrived,
    // so sessions().first() is then safe.
    ASSERT_TRUE(servidor.waitForSessions(1));
    const FakeSmtpServer::Session sessao = servidor.sessions().first();
    EXPECT_TRUE(sessao.tlsActive);
    EXPECT_EQ(sessao.recipients, QList<QByteArray>{"pdv.centro@exemplo.com.br"});
    EXPECT_EQ(sessao.mailFrom, QByteArray("loja@exemplo.com.br"));
    EXPECT_TRUE(sessao.data.contains("Subject: ENVIO DE DADOS\r\n"));
    EXPECT_TRUE(sessao.data.contains("\r\nENVIO DE DADOS PARA O PDV\r\n"));
    // The body also carries a uuencoded copy of the archive, checked by its header line, besides
    // the MIME attachment parsed below.
    EXPECT_TRUE(sessao.data.contains("\r\nbegin 644 dados_ovani.zip\r\n"));
    const ReceivedMessage recebida = ReceivedMessage::parse(sessao.data);
    ASSERT_EQ(recebida.attachments.size(), 1);
    EXPECT_EQ(recebida.attachments.first().fileName, QStringLiteral("dados_ovani.zip"));
    // The attachment is written out to disk because ArquivoZip::extrair works on a file name, not
    // on bytes in memory.
    QFile zip(destino.file(QStringLiteral("dados_ovani.zip")));
    ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.write(recebida.attachments.first().content);
    zip.close();
    const QStringList nomes{"centroscusto.dat", "configuracao_financeiro.dat", "configuracao_pdv.dat", "estoques.dat",
                            "historico.dat", "indicacoes.dat", "tabelas.dat", "vendedores.dat", "vendedores_pdv.dat"};
    // Nine files: the two always written plus those from the configuration and seller boxes; the
    // list is sorted because the archive order is not fixed.
    QStringList extraidos = ArquivoZip::extrair(zip.fileName(), destino.path(), nomes);
    extraidos.sort();
    EXPECT_EQ(extraidos, nomes);
    // An extracted file equals what "Manual" writes, so zipping does not change the bytes.
    EXPECT_EQ(aberto(destino.file(QStringLiteral("vendedores_pdv.dat"))),
              esperado("\"ID_ITEM\"\t\"ID_VENDEDOR\"\t\"ID_PONTOVENDA\"\r\n\"41\"\t\"31\"\t\"3\"\r\n"));

    const QString texto = memo();
    EXPECT_TRUE(texto.contains(QStringLiteral("\n\nCompactando os arquivos\n\nEnviando e-mail para pdv.centro@exemplo.com.br\n"
                                              "E-mail enviado com sucesso.\n\nFim da Exportação")))
        << texto.toStdString();
    // The account password is never echoed into the memo.
    EXPECT_FALSE(texto.contains(QLatin1String(FakeSmtpServer::kPassword)));
    EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM OVN_PONTOSVENDA WHERE ID_PONTOVENDA = 3 AND DT_EXPORTACAO IS NOT NULL")),
              QStringList{"1"});
}

// "Rede" asks for the network folder once and keeps it; the transport
// chosen at "Enviar" is the one the window shows next time.
TEST_F(DadosExportarTest, RedeGuardaAPastaEOTipoFicaParaAProximaVez)
{
    // The first run asks for the network folder; the path queued next is its only reply.
    abrirJanela();
    escolherTipo(QStringLiteral("Rede"));
    dialogs->AnswerPath(destino.path());
    clicar(QStringLiteral("btnEnviar"));
    EXPECT_EQ(arquivos(destino.path()), (QStringList{"historico.dat", "indicacoes.dat"}));
    janela->close();

    // Removing one file makes the second run prove it wrote again to the remembered folder.
    QFile::remove(destino.file(QStringLiteral("historico.dat")));
    abrirJanela();
    // The transport radio button comes back as "Rede" when the window reopens.
    EXPECT_TRUE(achar<QRadioButton>(QStringLiteral("rdgTipoRede"))->isChecked());
    clicar(QStringLiteral("btnEnviar")); // no folder question this time
    // The only reply queued was used by the first run, so the second run asked nothing.
    EXPECT_TRUE(dialogs->allAnswered());
    EXPECT_EQ(arquivos(destino.path()), (QStringList{"historico.dat", "indicacoes.dat"}));
}

TEST_F(DadosExportarTest, FalhaNoEnvioFicaNoMemoENaoMarcaOEnvio)
{
    FakeSmtpServer servidor(FakeSmtpServer::Mode::StartTls);
    // The wrong password makes SMTP authentication fail after STARTTLS.
    contaEmailEmpresa(servidor.port(), 110, FakeSmtpServer::kUser, "senha-errada");
    abrirJanela();
    marcar({"chkConfiguracao"});
    escolherPontoVenda(3);
    escolherTipo(QStringLiteral("Internet"));
    clicar(QStringLiteral("btnEnviar"));
    const QString texto = memo();
    // The failure is reported in the memo after "Erro no envio: " rather than as a dialog the test
    // would have to answer.
    EXPECT_TRUE(texto.contains(QStringLiteral("\nErro no envio: "))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("senha-errada")));
    EXPECT_FALSE(texto.contains(QStringLiteral("E-mail enviado com sucesso.")));
    // A failed send leaves DT_EXPORTACAO unset for every point of sale.
    EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM OVN_PONTOSVENDA WHERE DT_EXPORTACAO IS NOT NULL")), QStringList{"0"});
}

} // namespace
