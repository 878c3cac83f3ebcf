/*
 * Builds three report layouts once, in the constructor, all fed by one dataset pipeline named
 * "Cobranca" over qryCobranca. A preview gathers the period and the optional client and
 * payment-method filters into FiltroConvenios and sets the period text. The two option groups then
 * pick the query and layout. Labels use their own SQL and layout; otherwise the summary or the
 * detailed statement is used, and its SQL also receives the detailed flag. Changing the type keeps
 * the format group consistent with it.
 */
#include "forms/printing/uimpCobrancaConvenios.h"

#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/ConsultasConvenios.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportSection.h"
#include "platform/ui/DBRadioGroup.h"

namespace {

// Two sections: positive values, then negatives with a leading minus, both grouped by thousands
// with two decimals.
const QString MascaraConvenio = QStringLiteral("#,0.00;-#,0.00");

// Both statements use these same four columns: dates print as dd/mm/yyyy and VL_DOCUMENTO with
// MascaraConvenio, so the summary and detailed layouts line up.
std::vector<ReportListColumn> colunasConvenio()
{
    return {{QStringLiteral("Documento"), QStringLiteral("CD_DEBITO"), QString(), 10, 40},
            {QStringLiteral("Emissão"), QStringLiteral("DT_EMISSAO"), QStringLiteral("dd/mm/yyyy"), 52, 25},
            {QStringLiteral("Vencimento"), QStringLiteral("DT_VENCIMENTO"), QStringLiteral("dd/mm/yyyy"), 79, 25},
            {QStringLiteral("Valor"), QStringLiteral("VL_DOCUMENTO"), MascaraConvenio, 150, 40, ReportHAlign::Right, true}};
}

// Adds a data item named "dbt" plus the field, bound to that field, in 8-point Arial, bold on
// request; the item is returned so a caller can adjust it further.
ReportItemDataText &dadoConvenio(ReportBand &banda, const QString &campo, const QRectF &area, bool negrito = false)
{
    auto &item = banda.add<ReportItemDataText>(QStringLiteral("dbt") + campo, area);
    item.bind(QString(), campo);
    item.font = ReportFont(QStringLiteral("Arial"), 8, negrito);
    return item;
}

// The label counterpart of dadoConvenio: a fixed caption under the given name, with the same font
// rule.
ReportItemLabel &rotuloConvenio(ReportBand &banda, const QString &nome, const QString &texto, const QRectF &area,
                                bool negrito = false)
{
    auto &item = banda.add<ReportItemLabel>(nome, area);
    item.caption = texto;
    item.font = ReportFont(QStringLiteral("Arial"), 8, negrito);
    return item;
}

// The client's address and phone under the group's name.
void enderecoClienteConvenio(ReportBand &cabecalho)
{
    // The row goes at the band's old bottom and the band grows by the row's 5, so a 12-high header
    // becomes 17 with the address at 12; the five items run left to right without overlapping.
    const double y = cabecalho.height;
    cabecalho.height += 5;
    dadoConvenio(cabecalho, QStringLiteral("TX_ENDERECO"), {10, y, 70, 5});
    dadoConvenio(cabecalho, QStringLiteral("TX_BAIRRO"), {81, y, 35, 5});
    dadoConvenio(cabecalho, QStringLiteral("TX_CIDADE"), {117, y, 40, 5});
    dadoConvenio(cabecalho, QStringLiteral("TX_ESTADO"), {158, y, 8, 5});
    dadoConvenio(cabecalho, QStringLiteral("TX_TELEFONE"), {167, y, 31, 5});
}

void sinteticoConvenios(Report &relatorio)
{
    ReportListDefinition definition;
    definition.title = QStringLiteral("Relação de Cobrança");
    definition.columns = colunasConvenio();
    definition.groups = {{QStringLiteral("ID_CLIENTE"), QStringLiteral("Cliente:"), QStringLiteral("TX_NOME"),
                    QStringLiteral("Valor Total")}};
    // The overall total is left without a caption, unlike the detailed layout's "Total Geral".
    definition.totalCaption.clear();
    const ReportListBands bandas = RelatorioLista(relatorio, QStringLiteral("Cobranca"), definition, true);
    // Only one group was defined, so front() is the client group; its first header takes the
    // address row and its first footer the two warnings.
    ReportGroup &grupo = *bandas.groups.front();
    enderecoClienteConvenio(*grupo.headers.front());
    ReportBand &rodape = *grupo.footers.front();
    // The footer grows by 13 to fit two 5-high lines at y+1 and y+6: a 10-high footer becomes 23,
    // with the lines at 11 and 16.
    const double y = rodape.height;
    rodape.height += 13;
    rotuloConvenio(rodape, QStringLiteral("lblAvisoEmDia"),
                   QStringLiteral("MANTENHA SEUS PAGAMENTOS EM DIA. EM CASO DE ATRASO FAVOR ENTRAR EM CONTATO."),
                   {10, y + 1, 188, 5}, true);
    rotuloConvenio(rodape, QStringLiteral("lblAvisoJuros"), QStringLiteral("APÓS O VENCIMENTO JUROS DE 5% a.m."),
                   {10, y + 6, 188, 5}, true);
}

void analiticoConvenios(Report &relatorio)
{
    ReportListDefinition definition;
    definition.title = QStringLiteral("Relação de Cobrança por Cidade");
    definition.columns = colunasConvenio();
    // Groups nest state, then city, then client; the client group is last, so back() gives the
    // header where the address goes under the name.
    definition.groups = {{QStringLiteral("TX_ESTADO"), QStringLiteral("Estado:"), QStringLiteral("TX_ESTADO"),
                    QStringLiteral("Total do Estado")},
                   {QStringLiteral("TX_CIDADE"), QStringLiteral("Cidade:"), QStringLiteral("TX_CIDADE"),
                    QStringLiteral("Total da Cidade")},
                   {QStringLiteral("ID_CLIENTE"), QStringLiteral("Cliente:"), QStringLiteral("TX_NOME"),
                    QStringLiteral("Total do Cliente")}};
    definition.totalCaption = QStringLiteral("Total Geral");
    const ReportListBands bandas = RelatorioLista(relatorio, QStringLiteral("Cobranca"), definition, true);
    enderecoClienteConvenio(*bandas.groups.back()->headers.front());
}

void etiquetasConvenios(Report &relatorio)
{
    // The label layout is built by hand rather than through RelatorioLista. It uses a label-sheet
    // page, a blank page when the query is empty, and one 27.9-high detail band per record on the
    // same "Cobranca" pipeline.
    relatorio.layout.page = ReportPageSetup::labelSheet(215.9, 279.4, 2, 107.9);
    relatorio.layout.noDataMode = ReportLayout::NoDataMode::BlankPage;
    relatorio.layout.body->pipeline = QStringLiteral("Cobranca");
    ReportBand &banda = relatorio.layout.body->addDetail(QStringLiteral("bndDetalhe"), 27.9);
    dadoConvenio(banda, QStringLiteral("TX_NOME"), {6, 5, 98, 5}, true);
    dadoConvenio(banda, QStringLiteral("TX_ENDERECO"), {6, 10, 98, 5});
    dadoConvenio(banda, QStringLiteral("TX_BAIRRO"), {6, 15, 98, 5});
    dadoConvenio(banda, QStringLiteral("TX_CEP"), {6, 20, 20, 5});
    dadoConvenio(banda, QStringLiteral("TX_CIDADE"), {27, 20, 65, 5});
    dadoConvenio(banda, QStringLiteral("TX_ESTADO"), {93, 20, 10, 5});
}

}  // namespace

TimpCobrancaConvenios::TimpCobrancaConvenios(QWidget *parent)
    : TmstRelatorio(QStringLiteral("impCobrancaConvenios"), QStringLiteral("Impressão de Cobrança de Convênios"), parent),
      qryCobranca(dtmSistema()->IBODatabase)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0, 1, 2);
    cliente = new FiltroPar(ClientArea(), QStringLiteral(" Cliente "), QStringLiteral("chkCliente"),
                            QStringLiteral("edtCliente"), dtmQuistavell()->tblClientes, QStringLiteral("ID_CLIENTE"),
                            QStringLiteral("TX_NOME"), QStringLiteral("Cliente: "));
    Colocar(cliente, 1, 0, 1, 2);
    formaRecebimento = new FiltroPar(ClientArea(), QStringLiteral(" Forma de Recebimento "),
                                     QStringLiteral("chkFormaRecebimento"), QStringLiteral("edtFormaRecebimento"),
                                     dtmQuistavell()->tblFormasRecebimento, QStringLiteral("ID_FORMARECEBIMENTO"),
                                     QStringLiteral("TX_DESCRICAO"), QStringLiteral("Forma de Recebimento: "));
    Colocar(formaRecebimento, 2, 0, 1, 2);
    rdgTipo = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgTipo"), QStringLiteral(" Tipo "),
                              {QStringLiteral("Cobrança"), QStringLiteral("Etiquetas")});
    Colocar(rdgTipo, 3, 0);
    rdgFormato = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgFormato"), QStringLiteral(" Formato "),
                                 {QStringLiteral("Sintético"), QStringLiteral("Analítico")});
    Colocar(rdgFormato, 3, 1);
    rdgTipo->OnClick = [this] { tipoMudou(); };

    sinteticoConvenios(repSintetico);
    analiticoConvenios(repAnalitico);
    etiquetasConvenios(repEtiquetas);
    // All three layouts share one pipeline name and object, so a preview only needs qryCobranca to
    // hold the statement that matches the chosen layout.
    for (Report *relatorio : {&repSintetico, &repAnalitico, &repEtiquetas})
        relatorio->setPipeline(QStringLiteral("Cobranca"), &pplCobranca);
}

TimpCobrancaConvenios::~TimpCobrancaConvenios() = default;

void TimpCobrancaConvenios::tipoMudou()
{
    // Labels have no summary or detailed form: choosing them clears and disables the format group,
    // and returning to Cobrança selects Sintético again.
    const bool cobranca = rdgTipo->ItemIndex() == 0;
    rdgFormato->SetItemIndex(cobranca ? 0 : -1);
    rdgFormato->setEnabled(cobranca);
}

void TimpCobrancaConvenios::btnVisualizarClick()
{
    FiltroConvenios filtro;
    filtro.inicio = periodo->Inicio();
    filtro.fim = periodo->Fim();
    // An inactive filter leaves its field unset, so the SQL builder receives only the filters the
    // user checked.
    if (cliente->Ativo())
        filtro.cliente = cliente->Id();
    if (formaRecebimento->Ativo())
        filtro.forma = formaRecebimento->Id();
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    DefinirTexto(QStringLiteral("TX_TITULO"), QString());
    if (rdgTipo->ItemIndex() == 1) {
        SqlEtiquetasConvenios(filtro).Aplicar(qryCobranca);
        Visualizar(repEtiquetas, qryCobranca);
        return;
    }
    // Only index 1 means detailed; any other value, including -1 with nothing chosen, gives the
    // summary query and layout.
    const bool analitico = rdgFormato->ItemIndex() == 1;
    SqlCobrancaConvenios(filtro, analitico).Aplicar(qryCobranca);
    Visualizar(analitico ? repAnalitico : repSintetico, qryCobranca);
}
