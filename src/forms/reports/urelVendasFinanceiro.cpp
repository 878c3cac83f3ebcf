/*
 * Runs the sales financial report in twelve formats. The constructor creates ten FiltroPar from
 * one table and, for each format index, a Report whose layout montarVendasFinanceiro chooses.
 * Every report reads qryVendas through pplVendas under the name "Vendas". Each report's name
 * becomes the matching " Formato " option, so the option index and the relatorios index agree.
 * Preencher bindings and one callback fill FiltroVendasFinanceiro. btnVisualizarClick turns that
 * filter into SQL, sets the title and period texts and previews the report at the selected index.
 */
#include "forms/reports/urelVendasFinanceiro.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "data/relatorios/ConsultasVendasFinanceiro.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "data/relatorios/TextosRelatorio.h"
#include "platform/report/ReportLayout.h"
#include "platform/ui/DBRadioGroup.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// Negatives keep a minus sign, so -12.5 prints as -12.50.
const QString DinheiroVendasFinanceiro = QStringLiteral("#,0.00;-#,0.00");

// A right-aligned value column 26 wide. By default it shows VL_VENDA captioned "Valor Total" and
// is summed.
ReportListColumn valorVendasFinanceiro(double x, const QString &campo = QStringLiteral("VL_VENDA"),
                                       const QString &legenda = QStringLiteral("Valor Total"), bool somado = true)
{
    return {legenda, campo, DinheiroVendasFinanceiro, x, 26, ReportHAlign::Right, somado};
}

// A sale's line: date, code, value, then the descriptive columns that are
// not the group's own.
std::vector<ReportListColumn> linhaVendasFinanceiro(const QString &campoGrupo)
{
    // The fixed part has date at 0 to 20, code at 22 to 40 and value at 40 to 66.
    std::vector<ReportListColumn> colunas{
        {QStringLiteral("Data"), QStringLiteral("DT_VENDA"), QStringLiteral("dd/mm/yyyy"), 0, 20},
        {QStringLiteral("Venda"), QStringLiteral("CD_VENDA"), QString(), 22, 18},
        valorVendasFinanceiro(40)};
    const std::pair<const char *, const char *> descritivas[] = {
        {"Cliente", "TX_CLIENTE"}, {"Forma de Recebimento", "TX_FORMARECEBIMENTO"}, {"Prazo de Recebimento", "TX_PRAZORECEBIMENTO"}};
    // Each descriptive column starts 2 past the previous one's end. With no group field, Cliente
    // sits at 69, Forma de Recebimento at 121 and Prazo de Recebimento at 157. Grouped by
    // TX_CLIENTE, Forma moves to 69 and Prazo to 105.
    double x = 69;
    for (const auto &[legenda, campo] : descritivas) {
        // The group's own field already heads the group, so its column is dropped and the rest
        // close up.
        if (campoGrupo == QLatin1String(campo))
            continue;
        // Widths by field are TX_CLIENTE 50, TX_FORMARECEBIMENTO 34 and anything else 38.
        const double largura = QLatin1String(campo) == QLatin1String("TX_CLIENTE")          ? 50
            : QLatin1String(campo) == QLatin1String("TX_FORMARECEBIMENTO") ? 34
                                                                            : 38;
        colunas.push_back({QString::fromUtf8(legenda), QString::fromLatin1(campo), QString(), x, largura});
        x += largura + 2;
    }
    return colunas;
}

// One line per value of `campo` with its sum (the summaries by day, state, country).
ReportListDefinition resumoVendasFinanceiro(const QString &titulo, const QString &legenda, const QString &campo,
                                      const QString &mascara = QString())
{
    ReportListDefinition definition;
    definition.title = titulo;
    definition.totalCaption = QStringLiteral("Total");
    // Without detail lines, each distinct value of campo yields one printed line showing the
    // legend and the summed value.
    definition.detail = false;
    definition.columns = {{legenda, campo, mascara, 0, 60}, valorVendasFinanceiro(62)};
    // The single group is keyed by the same field as the first column, so one group is one printed
    // value.
    ReportListGroup grupo{campo};
    grupo.footerColumns = true;
    definition.groups = {grupo};
    return definition;
}

void montarVendasFinanceiro(Report &relatorio, int formato)
{
    // Indexed by format, these become the report names and, through them, the " Formato " option
    // texts. Their order must follow FiltroVendasFinanceiro's values, or names and layouts fall
    // out of step.
    static const char *const nomes[TrelVendasFinanceiro::Formatos] = {
        "Relação de Vendas",         "Resumo Diário de Vendas",          "Vendas por Cliente",
        "Vendas por Vendedor",       "Vendas por Centro de Custo",       "Vendas por Tipo de Venda",
        "Vendas por Forma de Recebimento", "Vendas por Prazo de Recebimento", "Vendas com Recebimentos em Aberto",
        "Vendas por Cidade",         "Vendas por Estado",                "Vendas por País"};
    // The grouped formats served by the default branch, in the order their values follow
    // PorCliente.
    static const std::pair<const char *, const char *> grupos[] = {
        {"Cliente", "TX_CLIENTE"},         {"Vendedor", "TX_VENDEDOR"},
        {"Centro de Custo", "TX_CENTROCUSTO"}, {"Tipo de Venda", "TX_TIPOVENDA"},
        {"Forma de Recebimento", "TX_FORMARECEBIMENTO"}, {"Prazo de Recebimento", "TX_PRAZORECEBIMENTO"}};
    relatorio.name = QString::fromUtf8(nomes[formato]);
    ReportListDefinition definition;
    definition.totalCaption = QStringLiteral("Total");
    switch (formato) {
    case FiltroVendasFinanceiro::Relacao:
        definition.title = QStringLiteral("Relação de Vendas");
        definition.columns = linhaVendasFinanceiro(QString());
        break;
    case FiltroVendasFinanceiro::ResumoDiario:
        definition = resumoVendasFinanceiro(QStringLiteral("Resumo Diário de Vendas"), QStringLiteral("Data"),
                                      QStringLiteral("DT_VENDA"), QStringLiteral("dd/mm/yyyy"));
        break;
    case FiltroVendasFinanceiro::RecebimentosAberto: {
        definition.title = QStringLiteral("Relatório de Vendas com Recebimentos em Aberto");
        definition.totalCaption = QStringLiteral("Total Geral");
        // The sale's value stands on each of its instalments: only the
        // instalments are summed.
        definition.columns = {{QStringLiteral("Data"), QStringLiteral("DT_VENDA"), QStringLiteral("dd/mm/yyyy"), 0, 20},
                        {QStringLiteral("Venda"), QStringLiteral("CD_VENDA"), QString(), 22, 18},
                        {QStringLiteral("Cliente"), QStringLiteral("TX_CLIENTE"), QString(), 42, 62},
                        valorVendasFinanceiro(106, QStringLiteral("VL_VENDA"), QStringLiteral("Valor Venda"), false),
                        {QStringLiteral("Vencimento"), QStringLiteral("DT_VENCIMENTO"), QStringLiteral("dd/mm/yyyy"), 134, 22},
                        valorVendasFinanceiro(158, QStringLiteral("VL_DOCUMENTO"), QStringLiteral("Valor Parcela"))};
        // Instalments are grouped by client with a "Total Cliente" subtotal under each.
        definition.groups = {{QStringLiteral("TX_CLIENTE"), QString(), QString(), QStringLiteral("Total Cliente")}};
        break;
    }
    case FiltroVendasFinanceiro::PorCidade: {
        definition.title = QStringLiteral("Relatório de Vendas por Cidade");
        definition.totalCaption = QStringLiteral("Total Geral");
        // Detail is off, so each city prints one line, nested under a group per state with the
        // "Estado:" caption and a "Total" for that state.
        definition.detail = false;
        definition.columns = {{QStringLiteral("Cidade"), QStringLiteral("TX_CIDADE"), QString(), 0, 60}, valorVendasFinanceiro(62)};
        ReportListGroup estadoGrupo{QStringLiteral("TX_ESTADO"), QStringLiteral("Estado:"), QStringLiteral("TX_ESTADO"),
                                    QStringLiteral("Total")};
        ReportListGroup cidadeGrupo{QStringLiteral("TX_CIDADE")};
        cidadeGrupo.footerColumns = true;
        // The state group comes first so that it encloses the city group.
        definition.groups = {estadoGrupo, cidadeGrupo};
        break;
    }
    case FiltroVendasFinanceiro::PorEstado:
        definition = resumoVendasFinanceiro(QStringLiteral("Relatório de Vendas por Estado"), QStringLiteral("Estado"),
                                      QStringLiteral("TX_ESTADO"));
        break;
    case FiltroVendasFinanceiro::PorPais:
        definition = resumoVendasFinanceiro(QStringLiteral("Relatório de Vendas por País"), QStringLiteral("País"),
                                      QStringLiteral("TX_PAIS"));
        break;
    default: {
        // Subtracting PorCliente turns the format into an index into grupos. PorCliente gives 0
        // (TX_CLIENTE) and the sixth grouped format gives 5 (TX_PRAZORECEBIMENTO).
        const auto &[legenda, campo] = grupos[formato - FiltroVendasFinanceiro::PorCliente];
        definition.title = QStringLiteral("Relação de Vendas por ") + QString::fromUtf8(legenda);
        // The grouping field is passed so that its column is left out of the line.
        definition.columns = linhaVendasFinanceiro(QString::fromLatin1(campo));
        ReportListGroup grupo{QString::fromLatin1(campo), QString::fromUtf8(legenda) + u':', QString::fromLatin1(campo),
                              QStringLiteral("Total")};
        grupo.captionsInHeader = true;
        definition.groups = {grupo};
        break;
    }
    }
    // Only the payment-term format gets the no-data flag and a blank page as its no-data mode.
    const bool semDados = formato == FiltroVendasFinanceiro::PorPrazoRecebimento;
    RelatorioLista(relatorio, QStringLiteral("Vendas"), definition, semDados);
    if (semDados)
        relatorio.layout.noDataMode = ReportLayout::NoDataMode::BlankPage;
}

}  // namespace

TrelVendasFinanceiro::TrelVendasFinanceiro(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relVendasFinanceiro"), QStringLiteral("Relatório Financeiro de Vendas"), parent),
      qryVendas(dtmSistema()->IBODatabase)
{
    TdtmOvani &ovani = *dtmOvani();
    TdtmQuistavell &quistavell = *dtmQuistavell();
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    // One row per pair filter: its member, group title, name suffix, lookup dataset, key and text
    // fields, label, the "all" text, and its row and column. City and state use TX_NOME as key as
    // well as text, which fits the name comparison in the callback below.
    const struct {
        FiltroPar **filtro;
        const char *titulo, *nome;
        Dataset *lista;
        const char *chave, *texto, *rotulo, *todos;
        int linha, coluna;
    } pares[] = {
        {&cliente, " Cliente ", "Cliente", &quistavell.tblClientes, "ID_CLIENTE", "TX_NOME", "Cliente: ", "Todos", 1, 0},
        {&tipoVenda, "Tipo de Venda", "TipoVenda", &quistavell.tblContasReceitas, "ID_PLANOCONTA", "TX_TITULO",
         "Tipo de Venda: ", "Todos", 2, 0},
        {&formaRecebimento, " Forma de Recebimento ", "FormaRecebimento", &quistavell.tblFormasRecebimento,
         "ID_FORMARECEBIMENTO", "TX_DESCRICAO", "Forma de Recebimento: ", "Todas", 3, 0},
        {&cidade, " Cidade ", "Cidade", &dtmPalinkor()->tblCidades, "TX_NOME", "TX_NOME", "Cidade: ", "Todas", 0, 1},
        {&estado, " Estado ", "Estado", &dtmPalinkor()->tblEstados, "TX_NOME", "TX_NOME", "Estado: ", "Todos", 1, 1},
        {&vendedor, " Vendedor ", "Vendedor", &ovani.tblVendedores, "ID_VENDEDOR", "TX_NOME", "Vendedor: ", "Todos", 2, 1},
        {&centroCusto, " Centro de Custo ", "CentroCusto", &quistavell.tblCentrosCusto, "ID_CENTROCUSTO", "TX_TITULO",
         "Centro de Custo: ", "Todos", 3, 1},
        {&prazoRecebimento, " Prazo de Recebimnto ", "PrazoRecebimento", &quistavell.tblPrazosRecebimento,
         "ID_PRAZORECEBIMENTO", "TX_DESCRICAO", "Prazo de Recebimento: ", "Todos", 0, 2},
        {&serie, " Série ", "Serie", &ovani.tblSeries, "ID_SERIE", "CD_SERIE", "Serie: ", "Todas", 1, 2},
        {&cfop, " CFOP ", "Cfop", &ovani.tblCFOP, "ID_CFOP", "CD_CFOP", "CFOP: ", "Todas", 2, 2},
    };
    for (const auto &par : pares) {
        // The suffix names both widgets, so "Cliente" gives chkCliente and edtCliente.
        const QString nome = QString::fromLatin1(par.nome);
        *par.filtro = new FiltroPar(ClientArea(), QString::fromUtf8(par.titulo), QStringLiteral("chk") + nome,
                                    QStringLiteral("edt") + nome, *par.lista, QString::fromLatin1(par.chave),
                                    QString::fromLatin1(par.texto), QString::fromUtf8(par.rotulo),
                                    QString::fromLatin1(par.todos));
        Colocar(*par.filtro, par.linha, par.coluna);
    }
    // cfops is built on the single CFOP pair filter and tblCFOP, showing CD_CFOP; its ID_CFOP
    // values fill F::cfops.
    cfops = new FiltroMultiplo(cfop, QStringLiteral("chkMultiCFOP"), QStringLiteral("chkCFOPs"), ovani.tblCFOP,
                               QStringLiteral("CD_CFOP"));

    rdgSituacao = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgSituacao"), QStringLiteral(" Situação "),
                                  {QStringLiteral("Vendas"), QStringLiteral("Canceladas")}, 0, 2);
    Colocar(rdgSituacao, 4, 0);
    auto *consignado = new QGroupBox(QStringLiteral("Consignado"), ClientArea());
    cb_consignada = new QCheckBox(QStringLiteral("Apenas Vendas Consignadas"), consignado);
    cb_consignada->setObjectName(QStringLiteral("cb_consignada"));
    (new QVBoxLayout(consignado))->addWidget(cb_consignada);
    Colocar(consignado, 4, 1);
    // The formats the layouts stand for, in order.
    QStringList formatos;
    // Each format index gets its own Report, so relatorios[i] and option i describe the same
    // format.
    for (int formato = 0; formato < Formatos; ++formato) {
        relatorios[formato] = std::make_unique<Report>();
        montarVendasFinanceiro(*relatorios[formato], formato);
        // "Vendas" matches the pipeline name montarVendasFinanceiro passes to RelatorioLista.
        relatorios[formato]->setPipeline(QStringLiteral("Vendas"), &pplVendas);
        formatos << relatorios[formato]->name;
    }
    // The options are the report names collected above, in format order.
    rdgFormato = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgFormato"), QStringLiteral(" Formato "), formatos, 0, 3);
    Colocar(rdgFormato, 5, 0, 1, 3);

    using F = FiltroVendasFinanceiro;
    // The format is stored from the option index, which relies on the options following format
    // order.
    Preencher(&F::formato, rdgFormato);
    Preencher(&F::cfops, cfops, QStringLiteral("ID_CFOP"));
    Preencher(&F::inicio, &F::fim, periodo);
    Preencher(&F::canceladas, rdgSituacao);
    Preencher(&F::consignadas, cb_consignada);
    Preencher(&F::serie, serie);
    Preencher(&F::cfop, cfop);
    Preencher(&F::cliente, cliente);
    Preencher(&F::vendedor, vendedor);
    Preencher(&F::centroCusto, centroCusto);
    Preencher(&F::tipoVenda, tipoVenda);
    Preencher(&F::formaRecebimento, formaRecebimento);
    Preencher(&F::prazoRecebimento, prazoRecebimento);
    // The client's city and state are compared by name.
    Preencher<F>([this](F &filtro) {
        // Only an active pair sets a condition; an inactive one leaves the filter field untouched.
        if (cidade->Ativo())
            filtro.cidade = cidade->Nome();
        if (estado->Ativo())
            filtro.estado = estado->Nome();
    });
}

TrelVendasFinanceiro::~TrelVendasFinanceiro() = default;

void TrelVendasFinanceiro::btnVisualizarClick()
{
    // The SQL is rebuilt from the whole filter on every click.
    SqlVendasFinanceiro(LerFiltro<FiltroVendasFinanceiro>()).Aplicar(qryVendas);
    // The title joins the pieces of six of the pair filters.
    DefinirTexto(QStringLiteral("TX_TITULO"), JuntarPecas({tipoVenda->Peca(), vendedor->Peca(), cidade->Peca(),
                                                           estado->Peca(), centroCusto->Peca(), serie->Peca()}));
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    // The option index selects the report directly, because options and reports were built in the
    // same loop.
    Visualizar(*relatorios[rdgFormato->ItemIndex()], qryVendas);
}
