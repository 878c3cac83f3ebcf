// The rules the quotes, orders, sales and returns hold in their data module:
// the restricted client's release, the delivery date from the term, the
// products offered while a document is edited, the quantity checks, the
// client's price table, the product brought by an item, the quote's
// components, and the lookups their windows' combos list.

#include "OvaniTestSupport.h"

#include "core/SenhaTestSupport.h"
#include "core/UsuariosTestSupport.h"
#include "data/documentos/RegrasDocumentoVenda.h"

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

// The fixture seeds three products: 10 is sold and active, priced 10 on table A and 12 on table B;
// 20 is active but not sold; 30 is sold but inactive. It adds client 5 with table B and client 6
// with no table, sets the settings table to 'A', and opens the datasets of headers and items.
class RegrasDocumentoVendaTest : public OvaniTest {
protected:
    void SetUp() override
    {
        OvaniTest::SetUp();
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "VL_VENDA_B, TP_VENDAS, TP_SITUACAO, TP_SERIE) VALUES (10, '10', 'CHAPA', 'PC', 10, 12, 'S', 'A', 'N')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "TP_VENDAS, TP_SITUACAO, TP_SERIE) VALUES (20, '20', 'PARAFUSO', 'UN', 1, 'N', 'A', 'N')");
        executar("INSERT INTO OVN_PRODUTOS (ID_PRODUTO, CD_PRODUTO, TX_DESCRICAO, TX_UNIDADE_ESTOQUE, VL_VENDA_A, "
                 "TP_VENDAS, TP_SITUACAO, TP_SERIE) VALUES (30, '30', 'MOTOR VELHO', 'UN', 5, 'S', 'I', 'N')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME, TP_TABELA) VALUES (5, 'ANA', 'B')");
        executar("INSERT INTO QSV_CLIENTES (ID_CLIENTE, TX_NOME) VALUES (6, 'BIA')");
        TdtmOvani &o = ovani();
        // The settings are changed after ovani() has run, so the module exists and its settings
        // dataset is refreshed when open.
        configurar("TP_TABELA = 'A'");
        // The datasets are opened once here, so each test can Append straight away.
        for (Dataset *d : std::initializer_list<Dataset *>{&o.tblPedidos, &o.tblPedidosProdutos, &o.tblPedidosComponentes,
                                                           &o.tblOrcamentos, &o.tblOrcamentosProdutos,
                                                           &o.tblOrcamentosComponentes, &o.tblVendas,
                                                           &o.tblVendasProdutos})
            d->Open();
    }
    // A cashier's group that must ask for a release.
    void caixaLogado()
    {
        // Creates group 20, denies it both release rights and makes it the logged user's group.
        InserirGrupo(database().connection(), 20, u"CAIXAS"_s);
        direito(AcessoLiberarClienteRestrito, false);
        direito(AcessoVenderClienteRestrito, false);
        sistema().IdGrupo = 20;
    }
    // Writes the right for group 20, then refreshes whichever rights datasets are open, so the
    // next check reads the new value.
    void direito(const QString &acesso, bool permitido)
    {
        DefinirDireito(database().connection(), 20, acesso, permitido ? u"S"_s : u"N"_s);
        for (Dataset *direitos : std::initializer_list<Dataset *>{&sistema().tblGrupos, &sistema().tblAcessos,
                                                                  &sistema().tblGruposAcessos})
            if (direitos->Active())
                direitos->Refresh();
    }
    // Short names for the order and quote headers of the commercial module.
    Query &pedido() { return ovani().tblPedidos; }
    Query &orcamento() { return ovani().tblOrcamentos; }
};

// Free, released or refused in the password prompt: the order takes a
// refused client off, the sale keeps it; each says so in its own box and
// sends the focus to its combo.
TEST_F(RegrasDocumentoVendaTest, ARestrictedClientStaysOnlyWhenTheGroupMaySellOrAUserReleasesIt)
{
    // Group 20 is logged in; group 10 may release restricted clients. User 101 belongs to group
    // 10, user 102 to group 20.
    caixaLogado();
    InserirGrupo(database().connection(), 10, u"GERENTES"_s);
    DefinirDireito(database().connection(), 10, AcessoLiberarClienteRestrito, u"S"_s);
    InserirUsuario(database().connection(), {101, u"GERENTE"_s, u"Chefe"_s, 10, u"ANA GERENTE"_s});
    InserirUsuario(database().connection(), {102, u"CAIXA"_s, u"caixa1"_s, 20, u"BIA CAIXA"_s});
    // The users dataset is refreshed when open, so the password prompt sees the two new users.
    if (sistema().tblUsuarios.Active())
        sistema().tblUsuarios.Refresh();
    // A case gives the client's situation text (empty for a free client), whether the group may
    // sell, the prompt answers, whether the client should stay, and how many refusal messages the
    // prompt itself shows.
    struct Caso {
        const char *nome;
        QString situacao;
        bool grupoVende;
        std::vector<RespostasModais::Acao> prompt; // the answers typed, in order
        bool liberado;
        int recusasPrompt = 0; // messages of the prompt's own refusals
    };
    const Caso casos[] = {
        {"free client", QString(), false, {}, true},
        {"group may sell", u"BLOQUEADO "_s, true, {}, true},
        {"released by a manager", u"EM ATRASO "_s, false, {RespostaSenha(u"GERENTE"_s, u"Chefe"_s)}, true},
        {"given up", u"BLOQUEADO "_s, false, {RespostaSenha(u"GERENTE"_s, u"Chefe"_s, true)}, false},
        // A user without the right cannot release: the prompt refuses, and
        // stays until the user gives up.
        {"a cashier cannot release", u"COM CHEQUE DEVOLVIDO"_s, false,
         {[](QWidget *prompt) {
             // The cashier's first answer is refused by the prompt, which shows one message and
             // stays open; the second answer, with the flag set, gives up.
             RespostaSenha(u"CAIXA"_s, u"caixa1"_s)(prompt);
             RespostaSenha(u"CAIXA"_s, u"caixa1"_s, true)(prompt);
         }},
         false, 1},
    };
    for (const Caso &caso : casos) {
        for (const bool venda : {false, true}) {
            SCOPED_TRACE(std::string(caso.nome) + (venda ? " / sale" : " / order"));
            direito(AcessoVenderClienteRestrito, caso.grupoVende);
            Query &documento = venda ? ovani().tblVendas : pedido();
            documento.Append();
            documento.FieldByName("ID_CLIENTE").SetAsInteger(6);
            // One Ok is queued for each refusal by the prompt, then one more for the final
            // message, which appears after a prompt release or after any refusal.
            const bool perguntou = !caso.prompt.empty();
            for (int i = 0; i < caso.recusasPrompt; ++i)
                dialogs->Answer(DialogService::Ok);
            if (perguntou || !caso.liberado)
                dialogs->Answer(DialogService::Ok);
            // Counting before the call lets each branch check how many messages this call showed.
            const std::size_t antes = dialogs->shown().size();
            RespostasModais respostas(caso.prompt);
            // The situation text goes to the release of the chosen document, for a sale or for an
            // order.
            const ResultadoDocumento r = venda ? ovani().LiberarClienteVenda(caso.situacao)
                                               : ovani().LiberarClientePedido(caso.situacao);
            // The case's answers must all have been consumed by the prompt.
            EXPECT_TRUE(respostas.todasUsadas());
            EXPECT_EQ(r.Feito(), caso.liberado);
            const auto &mostradas = dialogs->shown();
            // A release after a prompt shows one confirmation, Information for the sale and Plain
            // for the order. A release without a prompt shows nothing. A refusal shows the
            // prompt's own messages plus one warning.
            if (caso.liberado && perguntou) {
                ASSERT_EQ(mostradas.size(), antes + 1);
                EXPECT_EQ(mostradas.back().text, u"PEDIDO LIBERADO PARA EMISSÃO"_s);
                EXPECT_EQ(mostradas.back().kind,
                          venda ? DialogService::Kind::Information : DialogService::Kind::Plain);
            } else if (caso.liberado) {
                EXPECT_EQ(mostradas.size(), antes);
            } else {
                ASSERT_EQ(mostradas.size(), antes + caso.recusasPrompt + 1);
                EXPECT_EQ(mostradas.back().kind, DialogService::Kind::Warning);
                EXPECT_EQ(mostradas.back().text, MensagemClienteNaoAutorizado);
                EXPECT_EQ(r.mensagem, MensagemClienteNaoAutorizado);
                // The refusal names the control to focus: edtCliente for the sale, cmbCliente for
                // the order.
                EXPECT_EQ(r.foco, venda ? u"edtCliente"_s : u"cmbCliente"_s);
            }
            // Only the order lets a refused client go.
            EXPECT_EQ(documento.FieldByName("ID_CLIENTE").IsNull(), !caso.liberado && !venda);
            // The appended row is dropped so the next case starts from a new record.
            documento.Cancel();
        }
    }
}

TEST_F(RegrasDocumentoVendaTest, TheDeliveryDateFollowsTheTermWhileTheOrderIsEdited)
{
    struct Caso {
        int prazo;
        bool comData;
        QDate entrega; // invalid: none
    };
    // Worked through: 15 March + 10 days gives 25 March. A term of zero or below, or a missing
    // order date, leaves the delivery date null.
    for (const Caso &caso : {Caso{10, true, QDate(2024, 3, 25)}, Caso{0, true, QDate()}, Caso{-3, true, QDate()},
                             Caso{10, false, QDate()}}) {
        SCOPED_TRACE(caso.prazo);
        pedido().Append();
        if (caso.comData)
            pedido().FieldByName("DT_PEDIDO").SetValue(QDate(2024, 3, 15));
        else
            pedido().FieldByName("DT_PEDIDO").Clear();
        // The delivery date is cleared first, so a value seen afterwards can only come from
        // AplicarPrazoPedido.
        pedido().FieldByName("DT_ENTREGA").Clear();
        pedido().FieldByName("NR_PRAZO").SetAsInteger(caso.prazo);
        ovani().AplicarPrazoPedido();
        if (caso.entrega.isValid())
            EXPECT_EQ(pedido().FieldByName("DT_ENTREGA").AsDateTime().date(), caso.entrega);
        else
            EXPECT_TRUE(pedido().FieldByName("DT_ENTREGA").IsNull());
        pedido().Cancel();
    }
    // A browsed order keeps what is stored.
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, DT_PEDIDO, NR_PRAZO, TP_SITUACAO) "
             "VALUES (900, '900', '2024-03-15', 5, 'A')");
    // Refresh then Locate leaves the stored order in browse, so applying the term there must not
    // write a delivery date.
    pedido().Refresh();
    ASSERT_TRUE(pedido().Locate("ID_PEDIDO", 900));
    ovani().AplicarPrazoPedido();
    EXPECT_TRUE(pedido().FieldByName("DT_ENTREGA").IsNull());
}

TEST_F(RegrasDocumentoVendaTest, WhileADocumentIsEditedItsProductsAreTheActiveOnesSold)
{
    Query &produtos = ovani().tblProdutos;
    produtos.Open();
    const auto codigos = [&produtos] {
        QStringList lista;
        for (produtos.First(); !produtos.Eof(); produtos.Next())
            lista << produtos.FieldByName("CD_PRODUTO").AsString();
        lista.sort();
        return lista;
    };
    // With true, only product 10 is listed, being both sold and active; with false, the unsold 20
    // and the inactive 30 come back.
    ovani().OferecerProdutosVendidos(true);
    EXPECT_EQ(codigos(), QStringList{u"10"_s});
    ovani().OferecerProdutosVendidos(false);
    EXPECT_EQ(codigos(), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
}

// No quote or order item with a product is posted without a quantity above
// 0, whoever posts it; an item without a product is not asked.
TEST_F(RegrasDocumentoVendaTest, AQuoteOrOrderItemWithAProductNeedsAQuantityAboveZero)
{
    struct Caso {
        bool produto;
        double quantidade;
        bool gravado;
    };
    for (const bool doPedido : {false, true}) {
        Query &cabecalho = doPedido ? pedido() : orcamento();
        Query &itens = doPedido ? ovani().tblPedidosProdutos : ovani().tblOrcamentosProdutos;
        // A product with 0 or -2 is refused; 0.5 is accepted despite the message's wording; no
        // product with 0 is accepted.
        for (const Caso &caso : {Caso{true, 0, false}, Caso{true, -2, false}, Caso{true, 0.5, true},
                                 Caso{false, 0, true}}) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(doPedido ? "order" : "quote").arg(caso.produto).arg(caso.quantidade).toStdString());
            cabecalho.Append();
            cabecalho.FieldByName("TP_TABELA").SetAsString("A");
            itens.Append();
            if (caso.produto)
                itens.FieldByName("ID_PRODUTO").SetAsInteger(10);
            itens.FieldByName("NR_QUANTIDADE").SetAsFloat(caso.quantidade);
            itens.FieldByName("VL_UNITARIO").SetAsFloat(10);
            // An Ok is queued only for the refused cases, since only they show a message.
            if (!caso.gravado)
                dialogs->Answer(DialogService::Ok);
            const std::size_t antes = dialogs->shown().size();
            // A refused Post raises EAbort, which is caught here; the item's state after Post
            // tells the outcome, with Browse meaning it was written.
            try {
                itens.Post();
            } catch (const EAbort &) {
            }
            EXPECT_EQ(itens.State() == DatasetState::Browse, caso.gravado);
            if (!caso.gravado) {
                ASSERT_EQ(dialogs->shown().size(), antes + 1);
                EXPECT_EQ(dialogs->lastText(), u"A quantidade deve ser maior ou igual a 1"_s);
                // A refused item is still being inserted, so it is cancelled before its header.
                itens.Cancel();
            }
            cabecalho.Cancel();
        }
    }
}

TEST_F(RegrasDocumentoVendaTest, ASaleItemBeingEditedNeedsAQuantityUnlessTheSaleComplementsAnother)
{
    Query &itens = ovani().tblVendasProdutos;
    struct Caso {
        bool editando;
        double quantidade;
        bool complementar;
        bool recusado;
    };
    // While the item is edited, only a quantity of zero is refused, and not when the sale
    // complements another; -1 and 2 pass. An item that is not being edited is never refused.
    for (const Caso &caso : {Caso{true, 0, false, true}, Caso{true, 0, true, false}, Caso{true, -1, false, false},
                             Caso{true, 2, false, false}, Caso{false, 0, false, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(caso.editando).arg(caso.quantidade).arg(caso.complementar).toStdString());
        if (caso.editando) {
            ovani().tblVendas.Append();
            itens.Append();
            itens.FieldByName("NR_QUANTIDADE").SetAsFloat(caso.quantidade);
        }
        EXPECT_EQ(RecusaQuantidadeItemVenda(itens, caso.complementar),
                  caso.recusado ? u"A quantidade deve ser diferente de zero."_s : QString());
        // A quantity left as it was entered asks no order line.
        EXPECT_EQ(RecusaQuantidadePedidoVenda(itens, itens.FieldByName("NR_QUANTIDADE").AsFloat()), QString());
        if (caso.editando) {
            itens.Cancel();
            ovani().tblVendas.Cancel();
        }
    }
}

// The quote and the order take the client's own table, else the settings';
// the order also its seller.
TEST_F(RegrasDocumentoVendaTest, TheChosenClientGivesTheDocumentItsPriceTable)
{
    // Only client 5 has a seller, 3.
    executar("UPDATE QSV_CLIENTES SET ID_VENDEDOR = 3 WHERE ID_CLIENTE = 5");
    // Client 5 brings its own table B; client 6 has none and gets the settings' 'A'. Either
    // replaces the C set beforehand.
    for (const auto &[cliente, tabela] : {std::pair{5, "B"}, std::pair{6, "A"}}) {
        SCOPED_TRACE(cliente);
        orcamento().Append();
        orcamento().FieldByName("TP_TABELA").SetAsString("C");
        orcamento().FieldByName("ID_CLIENTE").SetAsInteger(cliente);
        ovani().AplicarClienteOrcamento();
        EXPECT_EQ(orcamento().FieldByName("TP_TABELA").AsString(), QString::fromLatin1(tabela));
        orcamento().Cancel();

        pedido().Append();
        pedido().FieldByName("ID_CLIENTE").SetAsInteger(cliente);
        ovani().AplicarClientePedido();
        EXPECT_EQ(pedido().FieldByName("TP_TABELA").AsString(), QString::fromLatin1(tabela));
        // The order takes seller 3 from client 5, and reads 0 for client 6, who has none.
        EXPECT_EQ(pedido().FieldByName("ID_VENDEDOR").AsInteger(), cliente == 5 ? 3 : 0);
        pedido().Cancel();
    }
    // A quote without a client, or not being edited, keeps its table.
    orcamento().Append();
    orcamento().FieldByName("TP_TABELA").SetAsString("C");
    ovani().AplicarClienteOrcamento();
    EXPECT_EQ(orcamento().FieldByName("TP_TABELA").AsString(), u"C"_s);
    orcamento().Cancel();
}

// A product put on an item brings its price of the document's table and its
// unit, with no window open; an order only while it is edited.
TEST_F(RegrasDocumentoVendaTest, AProductPutOnAnItemBringsItsDefaults)
{
    // The item is given only product 10 and reads back, with no call of its own, the table B price
    // 12, unit PC, quantity 1 and description CHAPA.
    for (const bool doPedido : {false, true}) {
        SCOPED_TRACE(doPedido ? "order" : "quote");
        Query &cabecalho = doPedido ? pedido() : orcamento();
        Query &itens = doPedido ? ovani().tblPedidosProdutos : ovani().tblOrcamentosProdutos;
        cabecalho.Append();
        cabecalho.FieldByName("TP_TABELA").SetAsString("B");
        itens.Append();
        itens.FieldByName("ID_PRODUTO").SetAsInteger(10);
        EXPECT_NEAR(itens.FieldByName("VL_UNITARIO").AsFloat(), 12, 1e-9);
        EXPECT_EQ(itens.FieldByName("TX_UNIDADE").AsString(), u"PC"_s);
        EXPECT_NEAR(itens.FieldByName("NR_QUANTIDADE").AsFloat(), 1, 1e-9);
        EXPECT_EQ(itens.FieldByName("TX_PRODUTO").AsString(), u"CHAPA"_s);
        itens.Cancel();
        cabecalho.Cancel();
    }
    // An item of an order shown, not edited, is left as it is.
    executar("INSERT INTO OVN_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_TABELA, TP_SITUACAO) VALUES (900, '900', 'A', 'A')");
    executar("INSERT INTO OVN_PEDIDOS_PRODUTOS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, NR_QUANTIDADE, VL_UNITARIO) "
             "VALUES (900, 900, 10, 2, 7)");
    // Refresh then Locate keeps the header in browse while only the item is edited, so switching
    // to product 30 leaves the price at 7.
    pedido().Refresh();
    ASSERT_TRUE(pedido().Locate("ID_PEDIDO", 900));
    Query &itens = ovani().tblPedidosProdutos;
    ASSERT_FALSE(itens.IsEmpty());
    itens.Edit();
    itens.FieldByName("ID_PRODUTO").SetAsInteger(30);
    EXPECT_NEAR(itens.FieldByName("VL_UNITARIO").AsFloat(), 7, 1e-9);
    itens.Cancel();
}

TEST_F(RegrasDocumentoVendaTest, AQuoteItemWithoutComponentsRefusesTheComponentsDialog)
{
    orcamento().Append();
    // The new quote item has no product, so no components; the queued Ok answers the message this
    // shows.
    ovani().tblOrcamentosProdutos.Append();
    dialogs->Answer(DialogService::Ok);
    const ResultadoDocumento r = ovani().PrepararComponentesOrcamento();
    EXPECT_FALSE(r.Feito());
    EXPECT_EQ(dialogs->lastText(), u"Este produto não é formado por componentes."_s);
    // The refusal returns the same text it showed.
    EXPECT_EQ(r.mensagem, dialogs->lastText());
    ovani().tblOrcamentosProdutos.Cancel();
    orcamento().Cancel();
}

// Each combo of the document windows lists what the header's declared
// lookup reads: its list, the key it stores and the text it shows.
TEST_F(RegrasDocumentoVendaTest, TheDocumentWindowsLookupsAreDeclaredOnTheirFields)
{
    TdtmOvani &o = ovani();
    // quistavell() runs ovani() first, so both modules exist before their datasets are compared.
    TdtmQuistavell &q = quistavell();
    struct Caso {
        Query *dataset;
        const char *campo;
        const char *chave;
        Dataset *lista;
        const char *chaveLista;
        const char *exibido;
    };
    const Caso casos[] = {
        {&o.tblOrcamentos, "TX_CLIENTE", "ID_CLIENTE", &q.tblClientes, "ID_CLIENTE", "TX_NOME"},
        {&o.tblOrcamentos, "TX_FORMARECEBIMENTO", "ID_FORMARECEBIMENTO", &q.tblFormasRecebimento,
         "ID_FORMARECEBIMENTO", "TX_DESCRICAO"},
        {&o.tblPedidos, "TX_COMISSAO", "ID_COMISSAO", &o.tblComissoes, "ID_COMISSAO", "TX_DESCRICAO"},
        {&o.tblPedidos, "TX_CFOP", "ID_CFOP", &o.tblCFOP, "ID_CFOP", "TX_TITULO"},
        {&o.tblPedidos, "CD_ORCAMENTO", "ID_ORCAMENTO", &o.tblOrcamentos, "ID_ORCAMENTO", "CD_ORCAMENTO"},
        {&o.tblVendas, "TX_CENTROCUSTO", "ID_CENTROCUSTO", &q.tblCentrosCusto, "ID_CENTROCUSTO", "TX_TITULO"},
        {&o.tblVendas, "TX_CONTA_CREDITO", "ID_CONTA_CREDITO", &q.tblContasCorrente, "ID_PLANOCONTA", "TX_TITULO"},
        {&o.tblVendas, "TX_MOTORISTA", "ID_MOTORISTA", &o.tblMotoristas, "ID_MOTORISTA", "TX_NOME"},
        {&o.tblVendas, "TX_ROTA", "ID_ROTA", &o.tblRotas, "ID_ROTA", "TX_DESCRICAO"},
        {&o.tblVendas, "CD_CFOP", "ID_CFOP", &o.tblCFOP, "ID_CFOP", "CD_CFOP"},
        {&o.tblDevolucoes, "TX_CONTA_RECEITA", "ID_CONTA_RECEITA", &q.tblContasReceitas, "ID_PLANOCONTA", "TX_TITULO"},
        {&o.tblDevolucoes, "CD_VENDA", "ID_VENDA", &o.tblVendas, "ID_VENDA", "CD_VENDA"},
        {&o.tblDevolucoesProdutos, "CD_PRODUTO_LISTA", "ID_PRODUTO", &o.tblProdutos, "ID_PRODUTO", "CD_PRODUTO"},
        {&o.tblManifestos, "TX_MOTORISTA", "ID_MOTORISTA", &o.tblMotoristas, "ID_MOTORISTA", "TX_NOME"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.campo);
        // FindField returns null for an unknown name, and ASSERT ends the case before that pointer
        // is used.
        const Field *campo = caso.dataset->FindField(QString::fromLatin1(caso.campo));
        ASSERT_NE(campo, nullptr);
        // Each field must be a lookup whose key, list, list key and shown field match the case.
        EXPECT_EQ(campo->Kind(), FieldKind::Lookup);
        EXPECT_EQ(campo->LookupKeyFields(), QString::fromLatin1(caso.chave));
        EXPECT_EQ(campo->LookupDataSet(), caso.lista);
        EXPECT_EQ(campo->LookupListKeyFields(), QString::fromLatin1(caso.chaveLista));
        EXPECT_EQ(campo->LookupResultField(), QString::fromLatin1(caso.exibido));
    }
    // A sale shows the names of its route and driver.
    executar("INSERT INTO OVN_ROTAS (ID_ROTA, TX_DESCRICAO) VALUES (4, 'NORTE')");
    executar("INSERT INTO OVN_MOTORISTAS (ID_MOTORISTA, TX_NOME) VALUES (8, 'RUI')");
    o.tblRotas.Open();
    o.tblMotoristas.Open();
    // Setting only the keys on a new sale is enough for the lookups to show the names.
    o.tblVendas.Append();
    o.tblVendas.FieldByName("ID_ROTA").SetAsInteger(4);
    o.tblVendas.FieldByName("ID_MOTORISTA").SetAsInteger(8);
    EXPECT_EQ(o.tblVendas.FieldByName("TX_ROTA").AsString(), u"NORTE"_s);
    EXPECT_EQ(o.tblVendas.FieldByName("TX_MOTORISTA").AsString(), u"RUI"_s);
    o.tblVendas.Cancel();
}
