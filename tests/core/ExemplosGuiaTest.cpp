// The examples of the guide for the next windows (src/core/WRITING-WINDOWS.md),
// run against the real system data module: a data module with a master and
// a detail, its register window, a list window, and a document with its
// window.

#include "SistemaTestSupport.h"

#include "core/Documento.h"
#include "core/FiltrosRelatorio.h"
#include "core/GradeLeitura.h"
#include "core/JanelasCadastro.h"
#include "core/LayoutsRelatorio.h"
#include "core/LinhasFormulario.h"
#include "core/PaginaSelecaoDocumento.h"
#include "core/SelecaoFiltrada.h"
#include "core/RegrasDataset.h"
#include "core/udtmSistema.h"
#include "core/umstDocumento.h"
#include "core/umstCadastro.h"
#include "core/umstLista.h"
#include "core/umstMarcacao.h"
#include "core/umstRelatorio.h"
#include "platform/db/TransactionScope.h"
#include "platform/report/ReportDatasetPipeline.h"
#include "platform/base/Currency.h"
#include "platform/report/Report.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/StatusBar.h"
#include "support/WindowTesting.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// A data module: datasets, their declared fields and their rules.
class TdtmExemplo {
public:
    // The queries built here take the database handed in, while tblPedidos and tblPedidosItens
    // take dtmSistema()'s in their member initializers. Members are built in declaration order,
    // not in the order of this list. So each DeclareField reference is bound to an existing query,
    // and Pedido already wraps tblPedidos, before this body configures them.
    explicit TdtmExemplo(TdtmSistema &sistema)
        : tblClientes(sistema.IBODatabase), tblClientesContatos(sistema.IBODatabase), tblUnidades(sistema.IBODatabase)
    {
        tblClientes.SetName(QStringLiteral("tblClientes"));
        tblClientes.SetSQL(QStringLiteral("SELECT * FROM TST_CLIENTES ORDER BY TX_NOME"));
        // The register test expects the first client to come back as "1 00001 A 7": id 1, code
        // 00001, situation A, and ID_USUARIO 7 from the IdUsuario that SetUp sets. Those are the
        // columns these rules name.
        RegrasDataset(tblClientes)
            .Id(QStringLiteral("ID_CLIENTE"), QStringLiteral("TST_CLIENTES"))
            .Codigo(QStringLiteral("CD_CLIENTE"), QStringLiteral("TST_CLIENTES"))
            .Padrao(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"))
            .Carimbo();
        // SetDisplayLabel returns the field, so SetRequired chains onto the same declared TX_NOME.
        tblClientesTX_NOME.SetDisplayLabel(QStringLiteral("Nome")).SetRequired(true);
        // With the comma-decimal locale the tests type in, "1500,5" is shown back as "1.500,50".
        tblClientesVL_LIMITE.SetDisplayFormat(QStringLiteral("#,##0.00"));

        tblClientesContatos.SetName(QStringLiteral("tblClientesContatos"));
        // The :ID_CLIENTE parameter is tied to the master's ID_CLIENTE by the next call, so the
        // grid shows only the current client's contacts.
        tblClientesContatos.SetSQL(
            QStringLiteral("SELECT * FROM TST_CLIENTES_CONTATOS WHERE ID_CLIENTE = :ID_CLIENTE ORDER BY TX_NOME"));
        tblClientesContatos.SetMasterSource(&tblClientes, QStringLiteral("ID_CLIENTE"));
        // MestreAntes: in the register test, appending a contact while the client is still new
        // leaves tblClientes in Edit. The client row has been posted before the detail row is
        // started.
        RegrasDataset(tblClientesContatos)
            .Id(QStringLiteral("ID_CONTATO"), QStringLiteral("TST_CLIENTES_CONTATOS"))
            .MestreAntes(tblClientes)
            .Carimbo();

        tblUnidades.SetName(QStringLiteral("tblUnidades"));
        tblUnidades.SetSQL(QStringLiteral("SELECT * FROM TST_UNIDADES ORDER BY TX_UNIDADE"));
        RegrasDataset(tblUnidades).Id(QStringLiteral("ID_UNIDADE"), QStringLiteral("TST_UNIDADES")).Carimbo();

        tblPedidos.SetName(QStringLiteral("tblPedidos"));
        tblPedidos.SetSQL(QStringLiteral("SELECT * FROM TST_PEDIDOS ORDER BY CD_PEDIDO"));
        // Same rule set as the clients: new id and code per row, TP_SITUACAO defaults to A, plus
        // the stamp columns.
        RegrasDataset(tblPedidos)
            .Id(QStringLiteral("ID_PEDIDO"), QStringLiteral("TST_PEDIDOS"))
            .Codigo(QStringLiteral("CD_PEDIDO"), QStringLiteral("TST_PEDIDOS"))
            .Padrao(QStringLiteral("TP_SITUACAO"), QStringLiteral("A"))
            .Carimbo();
        tblPedidosItens.SetName(QStringLiteral("tblPedidosItens"));
        tblPedidosItens.SetSQL(
            QStringLiteral("SELECT * FROM TST_PEDIDOS_ITENS WHERE ID_PEDIDO = :ID_PEDIDO ORDER BY ID_ITEM"));
        // Items follow the current order through :ID_PEDIDO, as the contacts follow their client.
        tblPedidosItens.SetMasterSource(&tblPedidos, QStringLiteral("ID_PEDIDO"));
        RegrasDataset(tblPedidosItens)
            .Id(QStringLiteral("ID_ITEM"), QStringLiteral("TST_PEDIDOS_ITENS"))
            .MestreAntes(tblPedidos)
            .Carimbo();

        // The document: its datasets, totals, read-only columns, texts and
        // rules.
        Pedido.Itens(tblPedidosItens)
            .Chaves(QStringLiteral("ID_PEDIDO"), QStringLiteral("CD_PEDIDO"), QStringLiteral("ID_ITEM"))
            .Totais([this](LinhasDocumento &itens) {
                // The total starts from a default Currency and adds the VL_TOTAL of every line
                // that LinhasDocumento reports. A single line of 5,00 gives a header total of
                // 5,00.
                Currency total;
                for (int linha = 0; linha < itens.Quantidade(); ++linha)
                    total += itens.Valor(linha, tblPedidosItensVL_TOTAL);
                // Written into the header's declared VL_TOTAL, which SomenteLeitura below keeps
                // out of the user's reach. The window's edtTotal shows it read-only.
                tblPedidosVL_TOTAL.SetAsCurrency(total);
            })
            .SomenteLeitura({QStringLiteral("VL_TOTAL"), QStringLiteral("TP_SITUACAO")})
            .Mensagens({QStringLiteral("O PEDIDO deve ser confirmado antes do CANCELAMENTO"),
                        QStringLiteral("Todos os produtos lançados serão apagados. Confirma?"),
                        QStringLiteral("Não foi possível apagar completamente este PEDIDO."),
                        QStringLiteral("Pedido duplicado com sucesso!")});
        // The totals panel the window shows, in its order.
        Pedido.PainelTotais({{QStringLiteral("edtTotal"), QStringLiteral("VL_TOTAL"), QStringLiteral("Valor Total")}},
                            [this](const QString &) { Pedido.RecalcularTotais(); });
        // Runs when the user confirms. A refusal keeps the order in Insert, shows the text, and
        // moves the focus to the named control grdProdutos, as the document test checks.
        Pedido.AoConfirmar = [this] {
            if (tblPedidosItens.IsEmpty())
                RecusarDocumento(QStringLiteral("O PEDIDO deve ter produtos."), QStringLiteral("grdProdutos"));
        };
        // Each product read prices its line as quantity × 2.5. Product 5 read twice gives one line
        // of quantity 2, so its VL_TOTAL is 5.0.
        Pedido.AoLancarProduto = [this] {
            tblPedidosItensVL_TOTAL.SetAsCurrency(Currency::fromDouble(
                tblPedidosItens.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat() * 2.5));
        };

        // All rules and field declarations are in place before any query opens, and each master is
        // opened before its detail.
        tblClientes.Open();
        tblClientesContatos.Open();
        tblUnidades.Open();
        tblPedidos.Open();
        tblPedidosItens.Open();
    }

    // A user action that writes many rows: one transaction, all or nothing.
    void DesmarcarPedidos()
    {
        // Commit is the last step. If Edit or Post throws partway through, the scope is left
        // without reaching Commit.
        TransactionScope escopo(tblPedidos.connection());
        // Walks the rows tblPedidos currently holds from First to Eof. Only the rows marked S are
        // edited, so rows already at N cost nothing.
        for (tblPedidos.First(); !tblPedidos.Eof(); tblPedidos.Next()) {
            if (tblPedidos.FieldByName(QStringLiteral("TP_IMPRESSAO")).AsString() != u"S")
                continue;
            tblPedidos.Edit();
            tblPedidos.FieldByName(QStringLiteral("TP_IMPRESSAO")).SetAsString(QStringLiteral("N"));
            tblPedidos.Post();
        }
        escopo.Commit();
    }

    // Opened on the database given to the constructor; it must be declared before the two field
    // references that follow.
    Query tblClientes;
    // Bound once by DeclareField when the object is built. The constructor and the totals lambda
    // use the reference rather than looking the field up by name.
    Field &tblClientesTX_NOME = tblClientes.DeclareField(QStringLiteral("TX_NOME"));
    Field &tblClientesVL_LIMITE = tblClientes.DeclareField(QStringLiteral("VL_LIMITE"));
    Query tblClientesContatos;
    Query tblUnidades;
    // Unlike the three queries above, this one reaches the system data module directly.
    Query tblPedidos{dtmSistema()->IBODatabase};
    Field &tblPedidosVL_TOTAL = tblPedidos.DeclareField(QStringLiteral("VL_TOTAL"));
    Query tblPedidosItens{dtmSistema()->IBODatabase};
    // The per-line value that both the totals lambda and AoLancarProduto read and write.
    Field &tblPedidosItensVL_TOTAL = tblPedidosItens.DeclareField(QStringLiteral("VL_TOTAL"));
    // Declared last so the document wraps a tblPedidos that is already constructed; the
    // constructor body then adds its items, keys and rules.
    Documento Pedido{tblPedidos};
};

// A register window.
class TcadClientesExemplo : public TmstCadastro {
public:
    // The controls are placed in rows on TabSheet1 through LinhasPagina: name, limit, then the
    // contacts grid across the full width. All of them are bound to dtsDB, which MostrarCadastro
    // points at tblClientes.
    explicit TcadClientesExemplo(TdtmExemplo &dtm)
        : TmstCadastro(QStringLiteral("cadClientes"))
    {
        setWindowTitle(QStringLiteral("Clientes"));
        MostrarCadastro(dtsDB, dtm.tblClientes);
        LinhasPagina linhas(TabSheet1);
        edtNome = NovoEdit(TabSheet1, QStringLiteral("edtNome"), dtsDB, QStringLiteral("TX_NOME"));
        linhas.campo(QStringLiteral("Nome"), edtNome);
        edtLimite = NovoEdit(TabSheet1, QStringLiteral("edtLimite"), dtsDB, QStringLiteral("VL_LIMITE"));
        linhas.campo(QStringLiteral("Limite"), edtLimite);
        // This grid reads the detail query directly, not dtsDB, so it follows whichever client is
        // current.
        grdContatos = NovaGrade(TabSheet1, QStringLiteral("grdContatos"), &dtm.tblClientesContatos);
        grdContatos->AddColumn(QStringLiteral("TX_NOME"), 30, QStringLiteral("Contato"));
        linhas.inteira(grdContatos);

        // The search lists code and name, and TX_NOME is given as the search's ordering column.
        SetSearchColumns({{QStringLiteral("CD_CLIENTE"), 8, QStringLiteral("Código")},
                          {QStringLiteral("TX_NOME"), 40, QStringLiteral("Nome")}},
                         QStringLiteral("TX_NOME"));
        // The cascade takes three parts: the confirmation text, the details deleted with the
        // client (the contacts), and the text shown when other rows still reference the client.
        // Answering Yes in the test leaves both tables empty.
        SetDeleteCascade({QStringLiteral("Todos dados desse CLIENTE serão apagados. Confirma?"),
                          {&dtm.tblClientesContatos},
                          QStringLiteral("Este CLIENTE está sendo referenciado no sistema e não pode ser apagado")});
        // After one client is confirmed, the test reads "Registros: 1" in the first status panel.
        ShowRecords(dtm.tblClientes);
    }

    // Public so the tests can focus the boxes and read what they display.
    DBEdit *edtNome;
    DBEdit *edtLimite;
    DBGrid *grdContatos;
};

// A list window.
class TcadUnidadesExemplo : public TmstLista {
public:
    // The list window edits tblUnidades in its own grid. In the test, typing UN and pressing
    // Return carries the typing on to the description cell.
    explicit TcadUnidadesExemplo(TdtmExemplo &dtm)
        : TmstLista(QStringLiteral("cadUnidades"))
    {
        setWindowTitle(QStringLiteral("Unidades"));
        // The list base's dtsDB feeds grdLista; the columns are added after the dataset is set.
        dtsDB->SetDataSet(&dtm.tblUnidades);
        grdLista->AddColumn(QStringLiteral("TX_UNIDADE"), 6, QStringLiteral("Unidade"));
        grdLista->AddColumn(QStringLiteral("TX_DESCRICAO"), 40, QStringLiteral("Descrição"));
    }
};

// A document window.
// The statuses a data layer declares once (in the program, the lists of
// data/documentos/SituacoesDocumento.h), as the combo, the selection page and
// the report filter read them.
const QList<std::pair<QString, QString>> SituacoesPedidoExemplo{{QStringLiteral("Aguardando"), QStringLiteral("A")},
                                                                {QStringLiteral("Cancelado"), QStringLiteral("X")}};

// The selection page's filter struct, as the data layer's selection reads it
// (in the program: data/documentos/SelecaoPedidos.h).
struct SelecaoPedidosExemplo {
    // The selection lambda below uses only codigo and situacao; the other members are left as
    // constructed.
    QString codigo;
    int cliente = 0;
    QDate inicio, fim;
    QString situacao;
};

class TmovPedidosExemplo : public TmstDocumento {
public:
    // Builds the header row, the product grid, the code box, an F10 shortcut, a menu entry,
    // printing, search and a selection page on top of what TmstDocumento already provides for
    // dtm.Pedido.
    explicit TmovPedidosExemplo(TdtmExemplo &dtm)
        : TmstDocumento(QStringLiteral("movPedidos"), dtm.Pedido)
    {
        setWindowTitle(QStringLiteral("Pedidos"));
        LinhasPagina cabecalho(GroupBox1);
        edtCodigo = NovoEdit(GroupBox1, QStringLiteral("edtCodigo"), dtsDB, QStringLiteral("CD_PEDIDO"));
        cabecalho.campo(QStringLiteral("Número"), edtCodigo);
        // GroupBox1 and the products page are the controls handed over as the editing area.
        SetEditingControls({GroupBox1, tsProdutos});

        grdProdutos->AddColumn(QStringLiteral("ID_PRODUTO"), 8, QStringLiteral("Produto"));
        grdProdutos->AddColumn(QStringLiteral("NR_QUANTIDADE"), 6, QStringLiteral("Quant."));
        grdProdutos->AddColumn(QStringLiteral("VL_TOTAL"), 10, QStringLiteral("Valor Total"), true);
        // The panel is the document's: the window only reaches its boxes.
        edtTotal = Total(QStringLiteral("edtTotal"));
        // F10 reads product 5 directly. In the test it is the second read, which turns the line's
        // quantity from 1 into 2.
        SetTeclas({{QKeySequence(Qt::Key_F10), [this] { ProdutoLido(5); }}});
        // The code box a window plugs in (the kit's reads EAN and codes),
        // read when it is left.
        edtCodigoBarras = new QLineEdit;
        edtCodigoBarras->setObjectName(QStringLiteral("edtCodigoBarras"));
        SetCaixaCodigo(edtCodigoBarras);
        // editingFinished fires on Return and again on leaving the box. Clearing the text after
        // each read makes the second signal hit the empty check, so one code is never read twice.
        // Text that is not a number reaches ProdutoLido as 0, because QString::toInt returns 0 on
        // failure.
        QObject::connect(edtCodigoBarras, &QLineEdit::editingFinished, this, [this] {
            if (edtCodigoBarras->text().isEmpty())
                return;
            ProdutoLido(edtCodigoBarras->text().toInt());
            edtCodigoBarras->clear();
        });
        // Cancelar's result is handed to Focar. The test only checks that the mnuCancelarPedido
        // action exists.
        ItemMenu(Menu(QStringLiteral("Operações")), QStringLiteral("mnuCancelarPedido"),
                 QStringLiteral("Cancelar Pedido"), [this] { Focar(documento().Cancelar()); });
        // One way to print: refused while editing, otherwise the document's
        // printout function (in the program, one of FormulariosVenda.h).
        SetImpressao(QStringLiteral("O PEDIDO deve ser confirmado antes da impressão"), [] {
            Report relatorio(QStringLiteral("Formulário de Pedido"));
            dtmSistema()->VisualizarRelatorio(relatorio);
        });
        SetSearchColumns({{QStringLiteral("CD_PEDIDO"), 10, QStringLiteral("Número")}}, QStringLiteral("CD_PEDIDO"));

        // The "Selecionar" page over its filter struct, built and kept by
        // the base.
        selecao = NovaPaginaSelecao(2, QStringLiteral("Selecionar"), dtm.tblClientes, SituacoesPedidoExemplo,
                                    QStringLiteral("Todas"), [this] {
                                        SelecaoPedidosExemplo filtro;
                                        selecao->Ler(filtro);
                                        // In the test, typing 00001 and pressing btnSelecionar
                                        // makes order 00001 current.
                                        Selecionar(SelecaoFiltrada(QStringLiteral("SELECT * FROM TST_PEDIDOS WHERE 1=1"))
                                                       .Igual(QStringLiteral("CD_PEDIDO"), filtro.codigo)
                                                       .Igual(QStringLiteral("TP_SITUACAO"), filtro.situacao)
                                                       .Ordenar(QStringLiteral("CD_PEDIDO")));
                                    });
    }

    // The fields a test reaches; selecao is set once the base has built the page.
    DBEdit *edtCodigo;
    DBEdit *edtTotal;
    QLineEdit *edtCodigoBarras;
    PaginaSelecaoDocumento *selecao;
};

// What a document window declares and the base applies: the number box
// and the price-table combo set up on every show, the client's situation
// beside the client box, F10 for a client by code, a page of captioned rows
// and a grid the user only reads.
struct TabelasPrecoExemplo {
    // Kept parallel: nomes[i] is a combo item's text and letras[i] its data. VAREJO/ATACADO with
    // A/C becomes the items VAREJO=A and ATACADO=C.
    QStringList nomes;
    QStringList letras;
};
// The named price tables (in the program, data/comercial/TabelasPreco.h),
// as the settings hold them now.
TabelasPrecoExemplo tabelasNomeadasExemplo;
// Returns a copy of the global each time it is called. The window receives the function, not a
// list, so a change to the global between shows reaches the combo on the next show.
TabelasPrecoExemplo TabelasNomeadasExemplo()
{
    return tabelasNomeadasExemplo;
}

class TmovPedidosDeclaradoExemplo : public TmstDocumento {
public:
    // This form declares its controls and lets the base apply them: numbering, price tables,
    // client lookup, an extra read-only page and printing by key. None of it is wired by hand as
    // in the window above.
    explicit TmovPedidosDeclaradoExemplo(TdtmExemplo &dtm)
        : TmstDocumento(QStringLiteral("movPedidos"), dtm.Pedido)
    {
        edtCodigo = NovoEdit(GroupBox1, QStringLiteral("edtCodigo"), dtsDB, QStringLiteral("CD_PEDIDO"));
        // Created with empty item and value lists; SetTabelasPreco fills it on each show.
        cmbTabela = NovoCombo(GroupBox1, QStringLiteral("cmbTabela"), dtsDB, QStringLiteral("TP_TABELA"), {}, {});
        // A plain box, not bound to a field; the lookup below only reads what it holds.
        edtCliente = new QLineEdit(GroupBox1);
        edtCliente->setObjectName(QStringLiteral("edtCliente"));
        // The base creates the label. The test finds it named lblSituacaoCliente inside GroupBox1
        // and reads the client's situation from it.
        lblSituacaoCliente = NovaSituacaoCliente();
        // One QFormLayout row per pair, in this order. "&Número" becomes a label whose buddy is
        // edtCodigo, and the empty caption puts lblSituacaoCliente alone in its row, with no label
        // item.
        NovoFormulario(GroupBox1, {{QStringLiteral("&Número"), edtCodigo},
                                   {QStringLiteral("Tabela"), cmbTabela},
                                   {QStringLiteral("Cliente"), edtCliente},
                                   {QString(), lblSituacaoCliente}});
        SetEditingControls({GroupBox1, tsProdutos});
        // Reads TP_AUTOMATICO in SIS_NUMERACAO for TST_PEDIDOS. With S the box is read-only with
        // no focus; with N it takes a typed number.
        SetNumeracao(edtCodigo, QStringLiteral("TST_PEDIDOS"));
        SetTabelasPreco(cmbTabela, TabelasNomeadasExemplo);
        // The client by code, as a data-module action finds it: "00006" is
        // blocked and refused, the focus on the box the refusal names.
        SetClientePorCodigo(edtCliente, [this](const QString &codigo) {
            procurados << codigo;
            EscolherCliente([&codigo](QString *situacao) {
                *situacao = codigo == u"00006" ? QStringLiteral("Bloqueado") : QString();
                ResultadoDocumento resultado;
                if (codigo == u"00006")
                    resultado = {ResultadoDocumento::Situacao::Recusado, *situacao, QStringLiteral("cmbTabela")};
                return resultado;
            });
        });
        // Inserted at index 2 of the same page control.
        tsItens = pcClientes->InsertPage(2, QStringLiteral("tsItens"), QStringLiteral("Itens"));
        // The columns come as field, width and caption. The test reads both columns back as
        // read-only and finds that typing 9 over a quantity of 2 changes nothing, even in edit
        // mode.
        grdItens = NovaGradeLeitura(tsItens, QStringLiteral("grdItens"), &dtm.tblPedidosItens,
                                    {{QStringLiteral("ID_PRODUTO"), 8, QStringLiteral("Produto")},
                                     {QStringLiteral("NR_QUANTIDADE"), 6, QStringLiteral("Quant.")}});
        // The printout of the document shown, by its key.
        SetImpressaoDocumento(QStringLiteral("O PEDIDO deve ser confirmado antes da impressão"),
                              [this](int pedido) { impressos << pedido; });
        SetSearchColumns({{QStringLiteral("CD_PEDIDO"), 10, QStringLiteral("Número")}}, QStringLiteral("CD_PEDIDO"));
    }

    DBEdit *edtCodigo;
    DBComboBox *cmbTabela;
    QLineEdit *edtCliente;
    QLabel *lblSituacaoCliente;
    TabSheet *tsItens;
    DBGrid *grdItens;
    // The codes F10 handed over, the documents printed.
    QStringList procurados;
    QList<int> impressos;
};

// A report window: its filter struct (beside its statement, in the data
// layer), the filters declared with the members they fill, the run.
struct FiltroPedidosExemplo {
    QDate inicio;
    QDate fim;
    QString situacao;
};

// Builds the statement and its parameters together. The SITUACAO clause and its parameter are both
// added only when situacao is non-empty, so the two checks must stay in step.
void SqlPedidosExemplo(const FiltroPedidosExemplo &filtro, Query &consulta)
{
    QString sql = QStringLiteral("SELECT * FROM TST_PEDIDOS WHERE DT_PEDIDO BETWEEN :INICIO AND :FIM");
    if (!filtro.situacao.isEmpty())
        sql += QStringLiteral(" AND TP_SITUACAO = :SITUACAO");
    consulta.SetSQL(sql + QStringLiteral(" ORDER BY CD_PEDIDO"));
    // An empty picker leaves its bound open.
    const QDate inicio = filtro.inicio.isValid() ? filtro.inicio : QDate(1900, 1, 1);
    const QDate fim = filtro.fim.isValid() ? filtro.fim : QDate(2999, 12, 31);
    consulta.ParamByName(QStringLiteral("INICIO")).SetAsDateTime(inicio.startOfDay());
    consulta.ParamByName(QStringLiteral("FIM")).SetAsDateTime(fim.startOfDay());
    if (!filtro.situacao.isEmpty())
        consulta.ParamByName(QStringLiteral("SITUACAO")).SetAsString(filtro.situacao);
}

class TrelPedidosExemplo : public TmstRelatorio {
public:
    // The period and situation filters are placed in the client area and tied to members of
    // FiltroPedidosExemplo. The list report is defined over qryPedidos through the pipeline named
    // "Pedidos".
    explicit TrelPedidosExemplo(QWidget *parent = nullptr)
        : TmstRelatorio(QStringLiteral("relPedidos"), QStringLiteral("Relatório de Pedidos"), parent),
          qryPedidos(dtmSistema()->IBODatabase)
    {
        periodo = new FiltroPeriodo(ClientArea());
        Colocar(periodo, 0, 0);
        // The items pair captions with letters. The last text prefixes the chosen caption in
        // Peca(), so choosing Confirmado gives "Situação: Confirmado".
        situacao = new FiltroItens(ClientArea(), QStringLiteral(" Situação "), QStringLiteral("chkSituacao"),
                                   QStringLiteral("edtSituacao"),
                                   {{QStringLiteral("Aguardando"), QStringLiteral("A")},
                                    {QStringLiteral("Confirmado"), QStringLiteral("C")}},
                                   QStringLiteral("Situação: "));
        Colocar(situacao, 0, 1);
        // These bindings are what LerFiltro uses to fill inicio, fim and situacao from the two
        // filters.
        Preencher(&FiltroPedidosExemplo::inicio, &FiltroPedidosExemplo::fim, periodo);
        Preencher(&FiltroPedidosExemplo::situacao, situacao);

        ReportListDefinition definicao;
        definicao.title = QStringLiteral("Relatório de Pedidos");
        definicao.columns = {{QStringLiteral("Número"), QStringLiteral("CD_PEDIDO"), {}, 0, 30},
                             {QStringLiteral("Valor Total"), QStringLiteral("VL_TOTAL"), QStringLiteral("#,0.00"), 40, 30,
                              ReportHAlign::Right, true}};
        RelatorioLista(repPedidos, QStringLiteral("Pedidos"), definicao);
        // The pipeline is registered under the same name given to RelatorioLista, so the list
        // definition reads its rows from qryPedidos.
        repPedidos.setPipeline(QStringLiteral("Pedidos"), &pplPedidos);
    }

    // Reads the filters, rebuilds qryPedidos' statement, sets the two report texts, then shows the
    // report over the query. In the test, March plus Confirmado yields only 00002, and the period
    // text reads "Período: 01/03/2024 a 31/03/2024".
    void btnVisualizarClick() override
    {
        const auto filtro = LerFiltro<FiltroPedidosExemplo>();
        SqlPedidosExemplo(filtro, qryPedidos);
        DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
        DefinirTexto(QStringLiteral("TX_TITULO"), situacao->Peca());
        Visualizar(repPedidos, qryPedidos);
    }

    FiltroPeriodo *periodo;
    FiltroItens *situacao;
    Query qryPedidos;
    // Declared after qryPedidos so the pointer it takes is to a query that is already built.
    ReportDatasetPipeline pplPedidos{&qryPedidos};
    Report repPedidos{QStringLiteral("Relatório de Pedidos")};
};

// A printing window on marked rows: the confirmed orders, a double click
// marking one for printing, "Desmarcar Todos" through the data module.
class TimpPedidosExemplo : public TmstMarcacao {
public:
    // The base receives the dataset, its key, the column holding the S/N mark and a filter. With
    // orders 1 and 3 at C and order 2 at A, the window holds two rows, and the filter is gone
    // again once the window closes.
    explicit TimpPedidosExemplo(TdtmExemplo &dtm, QWidget *parent = nullptr)
        : TmstMarcacao(QStringLiteral("impPedidos"), QStringLiteral("Impressão de Pedidos"), dtm.tblPedidos,
                       QStringLiteral("ID_PEDIDO"), QStringLiteral("TP_IMPRESSAO"), QStringLiteral("TP_SITUACAO = 'C'"),
                       parent),
          m_dtm(dtm)
    {
        // A single Número column. Both the double click and AlternarMarca act on the grid's
        // current row.
        grdDados->SetColumns({{QStringLiteral("CD_PEDIDO"), 12, QStringLiteral("Número"), true}});
        Colocar(grdDados, 0, 0);
        Colocar(btnDesmarcarTodos, 1, 0);
    }
    void btnVisualizarClick() override { /* the marked rows' printout */ }
    void DesmarcarTodos() override { m_dtm.DesmarcarPedidos(); }

private:
    // A reference, so the data module must outlive the window. TearDown frees closed windows
    // before resetting dtm.
    TdtmExemplo &m_dtm;
};

class ExemplosGuiaTest : public SistemaTest {
protected:
    // Creates the five tables the examples query, each with the ID_USUARIO and DT_ATUALIZACAO
    // stamp columns. The data module comes last, because its constructor opens queries on these
    // tables.
    void SetUp() override
    {
        SistemaTest::SetUp();
        for (const char *sql : {
                 "CREATE TABLE TST_CLIENTES (ID_CLIENTE INTEGER NOT NULL PRIMARY KEY, CD_CLIENTE VARCHAR(10), "
                 "TX_NOME VARCHAR(60), VL_LIMITE NUMERIC(15,4), TP_SITUACAO CHAR(1), ID_USUARIO INTEGER, "
                 "DT_ATUALIZACAO DATE)",
                 "CREATE TABLE TST_CLIENTES_CONTATOS (ID_CONTATO INTEGER NOT NULL PRIMARY KEY, "
                 "ID_CLIENTE INTEGER NOT NULL REFERENCES TST_CLIENTES (ID_CLIENTE), TX_NOME VARCHAR(40), "
                 "ID_USUARIO INTEGER, DT_ATUALIZACAO DATE)",
                 "CREATE TABLE TST_UNIDADES (ID_UNIDADE INTEGER NOT NULL PRIMARY KEY, TX_UNIDADE VARCHAR(6), "
                 "TX_DESCRICAO VARCHAR(40), ID_USUARIO INTEGER, DT_ATUALIZACAO DATE)",
                 "CREATE TABLE TST_PEDIDOS (ID_PEDIDO INTEGER NOT NULL PRIMARY KEY, CD_PEDIDO VARCHAR(10), "
                 "TP_SITUACAO CHAR(1), VL_TOTAL NUMERIC(15,4), DT_PEDIDO DATE, TP_IMPRESSAO CHAR(1), TP_TABELA CHAR(1), "
                 "ID_USUARIO INTEGER, DT_ATUALIZACAO DATE)",
                 "CREATE TABLE TST_PEDIDOS_ITENS (ID_ITEM INTEGER NOT NULL PRIMARY KEY, "
                 "ID_PEDIDO INTEGER NOT NULL REFERENCES TST_PEDIDOS (ID_PEDIDO), ID_PRODUTO INTEGER, "
                 "NR_QUANTIDADE DOUBLE PRECISION, VL_TOTAL NUMERIC(15,4), ID_USUARIO INTEGER, "
                 "DT_ATUALIZACAO DATE)"})
            executar(QString::fromLatin1(sql));
        // The user id that appears as the last value of each expected row.
        sistema().IdUsuario = 7;
        // Resets the price tables the declared document window reads, so one test's settings do
        // not carry over to the next.
        tabelasNomeadasExemplo = {};
        dtm = std::make_unique<TdtmExemplo>(sistema());
    }
    void TearDown() override
    {
        // Closed windows still point into dtm's datasets, so they are freed before the data module
        // is destroyed.
        FreeClosedWindows();
        dtm.reset();
        SistemaTest::TearDown();
    }
    // Returns nullptr if no button has that name; callers click the result directly.
    QPushButton *botao(QWidget &janela, const char *nome)
    {
        return janela.findChild<QPushButton *>(QString::fromLatin1(nome));
    }

    std::unique_ptr<TdtmExemplo> dtm;
};

TEST_F(ExemplosGuiaTest, RegisterWindowAddsAClientWithContactsAndDeletesThemTogether)
{
    auto *janela = new TcadClientesExemplo(*dtm);
    ShowActive(*janela);
    botao(*janela, "btnNovo")->click();
    janela->edtNome->setFocus();
    TypeText(QStringLiteral("Mercado Central"));
    janela->edtLimite->setFocus();
    // Typed with a decimal comma; it is displayed as 1.500,50 once the client is confirmed.
    TypeText(QStringLiteral("1500,5"));
    // A contact while the client is new: the client is posted first.
    dtm->tblClientesContatos.Append();
    // The contact's Append has already posted the new client, which is why tblClientes is in Edit
    // and not Insert.
    EXPECT_EQ(dtm->tblClientes.State(), DatasetState::Edit);
    dtm->tblClientesContatos.FieldByName(QStringLiteral("TX_NOME")).SetAsString(QStringLiteral("Rosa"));
    dtm->tblClientesContatos.Post();
    botao(*janela, "btnConfirmar")->click();

    EXPECT_EQ(dtm->tblClientes.State(), DatasetState::Browse);
    // The columns are concatenated so one string checks id, code, situation and user together.
    EXPECT_EQ(valores(QStringLiteral("SELECT ID_CLIENTE || ' ' || CD_CLIENTE || ' ' || TP_SITUACAO || ' ' || "
                                     "ID_USUARIO FROM TST_CLIENTES")),
              QStringList({QStringLiteral("1 00001 A 7")}));
    EXPECT_EQ(valores(QStringLiteral("SELECT ID_CLIENTE FROM TST_CLIENTES_CONTATOS")), QStringList({"1"}));
    EXPECT_EQ(janela->edtLimite->text(), QStringLiteral("1.500,50"));
    EXPECT_EQ(janela->grdContatos->model()->index(0, 0).data().toString(), QStringLiteral("Rosa"));
    EXPECT_EQ(janela->stbStatus->PanelText(0), QStringLiteral("Registros: 1"));

    // The Yes answer is queued before the click that raises the confirmation.
    dialogs->Answer(DialogService::Yes);
    botao(*janela, "btnApagar")->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Todos dados desse CLIENTE serão apagados. Confirma?"));
    EXPECT_EQ(contar(QStringLiteral("TST_CLIENTES")), 0);
    EXPECT_EQ(contar(QStringLiteral("TST_CLIENTES_CONTATOS")), 0);
    janela->close();
}

TEST_F(ExemplosGuiaTest, ListWindowEditsItsCodeTableInTheGrid)
{
    auto *janela = new TcadUnidadesExemplo(*dtm);
    ShowActive(*janela);
    janela->grdLista->setFocus();
    botao(*janela, "btnNovo")->click();
    // The cell typing goes to the grid; Return moves on, and the second TypeText fills
    // TX_DESCRICAO.
    TypeText(janela->grdLista, QStringLiteral("UN"));
    PressKey(Qt::Key_Return);
    TypeText(QStringLiteral("Unidade"));
    botao(*janela, "btnConfirmar")->click(); // what the cell holds is written first
    EXPECT_EQ(valores(QStringLiteral("SELECT ID_UNIDADE || ' ' || TX_UNIDADE || ' ' || TX_DESCRICAO || ' ' || "
                                     "ID_USUARIO FROM TST_UNIDADES")),
              QStringList({QStringLiteral("1 UN Unidade 7")}));
    janela->close();
}

TEST_F(ExemplosGuiaTest, DocumentWindowSumsItsItemsConfirmsPrintsAndDeletes)
{
    auto *janela = new TmovPedidosExemplo(*dtm);
    ShowActive(*janela);
    EXPECT_TRUE(janela->edtTotal->isReadOnly());
    botao(*janela, "btnNovo")->click();

    // Refused by the document's rule: nothing posted, the focus on the grid.
    dialogs->Answer(DialogService::Ok);
    botao(*janela, "btnConfirmar")->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O PEDIDO deve ter produtos."));
    EXPECT_EQ(dtm->tblPedidos.State(), DatasetState::Insert);
    EXPECT_EQ(QApplication::focusWidget(), janela->grdProdutos);

    // Product 5 read by the code box, then by the window's key: one line of
    // quantity 2.
    janela->pcClientes->SetActivePage(janela->tsProdutos);
    EXPECT_TRUE(janela->pnlCodigo->isAncestorOf(janela->edtCodigoBarras));
    janela->edtCodigoBarras->setFocus();
    TypeText(QStringLiteral("5"));
    PressKey(Qt::Key_Return);
    // The second read of product 5 raises the same line's quantity to 2, and 2 × 2.5 gives the
    // 5,00 checked below.
    QTest::keyClick(janela, Qt::Key_F10);
    EXPECT_EQ(dtm->tblPedidosItens.RecordCount(), 1);
    EXPECT_EQ(janela->edtTotal->text(), QStringLiteral("5,00"));

    dialogs->Answer(DialogService::Ok);
    botao(*janela, "btnImprimir")->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("O PEDIDO deve ser confirmado antes da impressão"));

    botao(*janela, "btnConfirmar")->click();
    EXPECT_EQ(dtm->tblPedidos.State(), DatasetState::Browse);
    EXPECT_EQ(valores(QStringLiteral("SELECT CD_PEDIDO || ' ' || VL_TOTAL FROM TST_PEDIDOS")),
              QStringList{QStringLiteral("00001 5.0000")});

    QString mostrado;
    // Catches the report VisualizarRelatorio would show, keeping only its name.
    sistema().JanelaVisualizacao = [&](Report &relatorio) { mostrado = relatorio.name; };
    botao(*janela, "btnImprimir")->click();
    EXPECT_EQ(mostrado, QStringLiteral("Formulário de Pedido"));

    // The menu entry and the selection page the window declared.
    EXPECT_NE(janela->findChild<QAction *>(QStringLiteral("mnuCancelarPedido")), nullptr);
    // Index 2 is the "Selecionar" page the window added with NovaPaginaSelecao.
    janela->pcClientes->setCurrentIndex(2);
    auto *numero = janela->pcClientes->currentWidget()->findChild<QLineEdit *>(QStringLiteral("edtSelCodigo"));
    ASSERT_NE(numero, nullptr);
    numero->setText(QStringLiteral("00001"));
    botao(*janela, "btnSelecionar")->click();
    EXPECT_EQ(dtm->tblPedidos.FieldByName(QStringLiteral("CD_PEDIDO")).AsString(), QStringLiteral("00001"));

    dialogs->Answer(DialogService::Yes);
    botao(*janela, "btnApagar")->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Todos os produtos lançados serão apagados. Confirma?"));
    EXPECT_EQ(contar(QStringLiteral("TST_PEDIDOS")), 0);
    EXPECT_EQ(contar(QStringLiteral("TST_PEDIDOS_ITENS")), 0);
    janela->close();
}

TEST_F(ExemplosGuiaTest, DocumentWindowSetsUpItsNumberBoxAndPriceTablesOnEveryShow)
{
    // Automatic numbering: the box only shows the number; typed numbering:
    // it takes the number typed.
    for (const auto &[automatica, somenteLeitura] : {std::pair{"S", true}, std::pair{"N", false}}) {
        // Each pass deletes and reinserts the numbering row, so exactly one setting, S or N, is in
        // force.
        executar(QStringLiteral("DELETE FROM SIS_NUMERACAO WHERE TX_TABELA = 'TST_PEDIDOS'"));
        executar(QStringLiteral("INSERT INTO SIS_NUMERACAO (TX_TABELA, CD_NUMERACAO, TP_AUTOMATICO) "
                                "VALUES ('TST_PEDIDOS', '00000', '%1')")
                     .arg(QLatin1String(automatica)));
        tabelasNomeadasExemplo = {{QStringLiteral("VAREJO"), QStringLiteral("ATACADO")},
                                  {QStringLiteral("A"), QStringLiteral("C")}};
        auto *janela = new TmovPedidosDeclaradoExemplo(*dtm);
        ShowActive(*janela);
        EXPECT_EQ(janela->edtCodigo->isReadOnly(), somenteLeitura) << automatica;
        EXPECT_EQ(janela->edtCodigo->focusPolicy() == Qt::NoFocus, somenteLeitura) << automatica;
        QStringList itens;
        for (int i = 0; i < janela->cmbTabela->count(); ++i)
            itens << janela->cmbTabela->itemText(i) + u'=' + janela->cmbTabela->itemData(i).toString();
        EXPECT_EQ(itens, QStringList({QStringLiteral("VAREJO=A"), QStringLiteral("ATACADO=C")})) << automatica;
        // No document shown: nothing to print.
        botao(*janela, "btnImprimir")->click();
        EXPECT_TRUE(janela->impressos.isEmpty());

        // Renamed in the settings while the window was hidden: read again
        // on the next show.
        janela->hide();
        // A single entry, changed while the window is hidden; the next ShowActive must rebuild the
        // combo from it.
        tabelasNomeadasExemplo = {{QStringLiteral("BALCÃO")}, {QStringLiteral("B")}};
        ShowActive(*janela);
        ASSERT_EQ(janela->cmbTabela->count(), 1);
        EXPECT_EQ(janela->cmbTabela->itemText(0), QStringLiteral("BALCÃO"));
        EXPECT_EQ(janela->cmbTabela->itemData(0).toString(), QStringLiteral("B"));
        janela->close();
        // Frees this pass's window before the next pass builds another on the same data module.
        FreeClosedWindows();
    }
}

TEST_F(ExemplosGuiaTest, DocumentWindowShowsTheClientSituationUntilAnotherDocumentOrCancel)
{
    executar(QStringLiteral("INSERT INTO TST_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO) VALUES (1, '00001', 'A')"));
    executar(QStringLiteral("INSERT INTO TST_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO) VALUES (2, '00002', 'A')"));
    // Reopened so the query sees the two rows inserted straight into the table.
    dtm->tblPedidos.Close();
    dtm->tblPedidos.Open();
    auto *janela = new TmovPedidosDeclaradoExemplo(*dtm);
    ShowActive(*janela);
    QLabel *situacao = janela->lblSituacaoCliente;
    EXPECT_EQ(situacao, janela->findChild<QLabel *>(QStringLiteral("lblSituacaoCliente")));
    EXPECT_TRUE(janela->GroupBox1->isAncestorOf(situacao));

    // F10 while browsing asks nothing.
    janela->edtCliente->setFocus();
    // The order is only being browsed, so F10 raises no dialog.
    QTest::keyClick(janela, Qt::Key_F10);
    EXPECT_TRUE(dialogs->shown().empty());

    // While editing: F10 on another box asks nothing; on the client box it
    // asks for the code, and a blank answer looks for nothing.
    botao(*janela, "btnModificar")->click();
    janela->cmbTabela->setFocus();
    QTest::keyClick(janela, Qt::Key_F10);
    EXPECT_TRUE(dialogs->shown().empty());
    janela->edtCliente->setFocus();
    dialogs->AnswerInput(QStringLiteral("  "));
    QTest::keyClick(janela, Qt::Key_F10);
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Digite o codigo do cliente"));
    EXPECT_TRUE(janela->procurados.isEmpty());
    // A refused client: its situation shown, the focus where the refusal
    // says.
    dialogs->AnswerInput(QStringLiteral("00006"));
    janela->edtCliente->setFocus();
    QTest::keyClick(janela, Qt::Key_F10);
    EXPECT_EQ(janela->procurados, QStringList{QStringLiteral("00006")});
    EXPECT_EQ(situacao->text(), QStringLiteral("Bloqueado"));
    EXPECT_EQ(QApplication::focusWidget(), janela->cmbTabela);

    // A change of the same document keeps it; "Cancelar" empties it.
    dtm->tblPedidos.FieldByName(QStringLiteral("TP_TABELA")).SetAsString(QStringLiteral("A"));
    EXPECT_EQ(situacao->text(), QStringLiteral("Bloqueado"));
    dialogs->Answer(DialogService::Yes);
    botao(*janela, "btnCancelar")->click();
    EXPECT_EQ(dialogs->lastText(), QStringLiteral("Deseja cancelar as modificações?"));
    EXPECT_TRUE(situacao->text().isEmpty());

    // A client with nothing to say clears what was shown.
    botao(*janela, "btnModificar")->click();
    // Preset so the test can see a lookup with an empty situation clear the label.
    situacao->setText(QStringLiteral("Bloqueado"));
    janela->edtCliente->setFocus();
    dialogs->AnswerInput(QStringLiteral("00005"));
    QTest::keyClick(janela, Qt::Key_F10);
    EXPECT_EQ(janela->procurados, QStringList({QStringLiteral("00006"), QStringLiteral("00005")}));
    EXPECT_TRUE(situacao->text().isEmpty());
    dialogs->Answer(DialogService::Yes);
    botao(*janela, "btnCancelar")->click();

    // Another document shown empties it; the same one shown again keeps it.
    situacao->setText(QStringLiteral("Bloqueado"));
    // Refresh stays on the same order, so the label keeps its text; Next moves to order 2 and
    // clears it.
    dtm->tblPedidos.Refresh();
    EXPECT_EQ(situacao->text(), QStringLiteral("Bloqueado"));
    dtm->tblPedidos.Next();
    EXPECT_EQ(dtm->tblPedidos.FieldByName(QStringLiteral("ID_PEDIDO")).AsInteger(), 2);
    EXPECT_TRUE(situacao->text().isEmpty());
    janela->close();
}

TEST_F(ExemplosGuiaTest, DocumentWindowPagesAreDeclaredAsRowsAndReadOnlyGrids)
{
    executar(QStringLiteral("INSERT INTO TST_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO) VALUES (1, '00001', 'A')"));
    executar(QStringLiteral("INSERT INTO TST_PEDIDOS_ITENS (ID_ITEM, ID_PEDIDO, ID_PRODUTO, NR_QUANTIDADE) "
                            "VALUES (1, 1, 5, 2)"));
    dtm->tblPedidos.Close();
    dtm->tblPedidos.Open();
    dtm->tblPedidosItens.Close();
    dtm->tblPedidosItens.Open();
    auto *janela = new TmovPedidosDeclaradoExemplo(*dtm);
    ShowActive(*janela);
    botao(*janela, "btnImprimir")->click();
    EXPECT_EQ(janela->impressos, QList<int>{1});

    // The rows in their order, each caption pointing at its control; a row
    // without a caption holds its control alone.
    auto *formulario = qobject_cast<QFormLayout *>(janela->GroupBox1->layout());
    ASSERT_NE(formulario, nullptr);
    // One row for each pair given to NovoFormulario.
    ASSERT_EQ(formulario->rowCount(), 4);
    const QList<std::pair<QString, QWidget *>> linhas{{QStringLiteral("&Número"), janela->edtCodigo},
                                                      {QStringLiteral("Tabela"), janela->cmbTabela},
                                                      {QStringLiteral("Cliente"), janela->edtCliente},
                                                      {QString(), janela->lblSituacaoCliente}};
    for (int linha = 0; linha < linhas.size(); ++linha) {
        SCOPED_TRACE(linha);
        QLayoutItem *legenda = formulario->itemAt(linha, QFormLayout::LabelRole);
        if (linhas[linha].first.isEmpty()) {
            EXPECT_EQ(legenda, nullptr);
        } else {
            ASSERT_NE(legenda, nullptr);
            auto *rotulo = qobject_cast<QLabel *>(legenda->widget());
            ASSERT_NE(rotulo, nullptr);
            EXPECT_EQ(rotulo->text(), linhas[linha].first);
            EXPECT_EQ(rotulo->buddy(), linhas[linha].second);
        }
        QLayoutItem *campo = formulario->itemAt(linha, QFormLayout::FieldRole);
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->widget(), linhas[linha].second);
    }

    // The grid shows its table of columns and takes no typing, even while
    // the document is being edited.
    QStringList colunas;
    for (const DBGrid::Column &coluna : janela->grdItens->Columns())
        colunas << QStringLiteral("%1/%2/%3/%4")
                       .arg(coluna.field)
                       .arg(coluna.width)
                       .arg(coluna.title)
                       .arg(coluna.readOnly ? QStringLiteral("leitura") : QStringLiteral("edita"));
    EXPECT_EQ(colunas, QStringList({QStringLiteral("ID_PRODUTO/8/Produto/leitura"),
                                    QStringLiteral("NR_QUANTIDADE/6/Quant./leitura")}));
    EXPECT_TRUE(janela->grdItens->ReadOnly());
    // Row 0, column 1 is NR_QUANTIDADE of the only item, inserted as 2.
    EXPECT_EQ(janela->grdItens->model()->index(0, 1).data().toString(), QStringLiteral("2"));
    botao(*janela, "btnModificar")->click();
    janela->pcClientes->SetActivePage(janela->tsItens);
    janela->grdItens->setFocus();
    janela->grdItens->setCurrentIndex(janela->grdItens->model()->index(0, 1));
    // Typed while the order is in edit mode; the item stays in Browse with quantity 2.
    TypeText(janela->grdItens, QStringLiteral("9"));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(dtm->tblPedidosItens.State(), DatasetState::Browse);
    EXPECT_EQ(dtm->tblPedidosItens.FieldByName(QStringLiteral("NR_QUANTIDADE")).AsFloat(), 2.0);
    dialogs->Answer(DialogService::Yes);
    botao(*janela, "btnCancelar")->click();
    janela->close();
}

TEST_F(ExemplosGuiaTest, ReportWindowReadsItsDeclaredFiltersIntoItsStruct)
{
    executar(QStringLiteral("INSERT INTO TST_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, VL_TOTAL, DT_PEDIDO) "
                            "VALUES (1, '00001', 'A', 10, '2024-03-05')"));
    executar(QStringLiteral("INSERT INTO TST_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, VL_TOTAL, DT_PEDIDO) "
                            "VALUES (2, '00002', 'C', 20, '2024-03-06')"));
    executar(QStringLiteral("INSERT INTO TST_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, VL_TOTAL, DT_PEDIDO) "
                            "VALUES (3, '00003', 'C', 30, '2024-04-01')"));
    auto *janela = new TrelPedidosExemplo;
    ShowActive(*janela);
    QStringList numeros;
    sistema().JanelaVisualizacao = [&](Report &) {
        numeros.clear();
        for (janela->qryPedidos.First(); !janela->qryPedidos.Eof(); janela->qryPedidos.Next())
            numeros << janela->qryPedidos.FieldByName(QStringLiteral("CD_PEDIDO")).AsString();
    };
    // With no filter set, the open bounds and no situation clause return all three orders in code
    // order.
    ASSERT_TRUE(janela->Executar());
    EXPECT_EQ(numeros, QStringList({"00001", "00002", "00003"}));

    janela->periodo->Definir(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Unchecking chkTodos makes the combo's choice count; index 1 is Confirmado, letter C.
    janela->situacao->chkTodos->setChecked(false);
    janela->situacao->edtCombo->setCurrentIndex(1);
    ASSERT_TRUE(janela->Executar());
    EXPECT_EQ(numeros, QStringList({"00002"}));
    EXPECT_EQ(janela->Texto(QStringLiteral("TX_TITULO")), QStringLiteral("Situação: Confirmado"));
    EXPECT_EQ(janela->Texto(QStringLiteral("TX_PERIODO")), QStringLiteral("Período: 01/03/2024 a 31/03/2024"));
    janela->close();
}

TEST_F(ExemplosGuiaTest, MarkingWindowMarksARowAndUnmarksAllThroughTheDataModule)
{
    // The codes come out as 00001 to 00003; only order 2 is left at A, so the window shows orders
    // 1 and 3.
    for (int pedido : {1, 2, 3})
        executar(QStringLiteral("INSERT INTO TST_PEDIDOS (ID_PEDIDO, CD_PEDIDO, TP_SITUACAO, TP_IMPRESSAO) "
                                "VALUES (%1, '0000%1', '%2', 'N')")
                     .arg(pedido)
                     .arg(pedido == 2 ? QStringLiteral("A") : QStringLiteral("C")));
    dtm->tblPedidos.Close();
    dtm->tblPedidos.Open();
    auto *janela = new TimpPedidosExemplo(*dtm);
    ShowActive(*janela);
    // The window shows the confirmed orders; a double click marks the first.
    EXPECT_EQ(dtm->tblPedidos.RecordCount(), 2);
    // The double click marks the current row, 00001. Last and AlternarMarca then mark 00003.
    janela->grdDados->OnDblClick();
    dtm->tblPedidos.Last();
    janela->AlternarMarca();
    EXPECT_EQ(valores(QStringLiteral("SELECT CD_PEDIDO FROM TST_PEDIDOS WHERE TP_IMPRESSAO = 'S' ORDER BY 1")),
              QStringList({"00001", "00003"}));

    // Goes through DesmarcarTodos to the data module's loop, which sets every S back to N.
    janela->btnDesmarcarTodos->click();
    EXPECT_EQ(valores(QStringLiteral("SELECT COUNT(*) FROM TST_PEDIDOS WHERE TP_IMPRESSAO = 'S'")), QStringList{"0"});
    janela->close();
    EXPECT_FALSE(dtm->tblPedidos.Filtered());
}
