/*
 * Shows a client's or every client's financial movement over a period as a running account. The
 * constructor binds the period, client, format and type controls to FiltroMovimentacaoFinanceira
 * and builds a five-column list that reads memMovimento. Each click asks
 * CalcularMovimentacaoFinanceira for the lines, copies them into memMovimento, sets the header
 * texts and previews, then empties the table again.
 */
#include "forms/reports/urelMovimentacaoFinanceira.h"

#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/MovimentacaoClientes.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"
#include "platform/db/Field.h"
#include "platform/ui/DBRadioGroup.h"

#include <QPushButton>

TrelMovimentacaoFinanceira::TrelMovimentacaoFinanceira(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relMovimentacaoFinanceira"), QStringLiteral("Relatório de Movimentação Financeira"),
                    parent)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    cliente = new FiltroPar(ClientArea(), QStringLiteral(" Cliente "), QStringLiteral("chkCliente"),
                            QStringLiteral("edtCliente"), dtmQuistavell()->tblClientes, QStringLiteral("ID_CLIENTE"),
                            QStringLiteral("TX_NOME"), QStringLiteral("CLIENTE: "));
    Colocar(cliente, 1, 0);
    rdgFormato = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgFormato"), QStringLiteral(" Formato "),
                                 {QStringLiteral("Movimentação de Vendas"), QStringLiteral("Movimentação de Recebimentos")});
    Colocar(rdgFormato, 2, 0);
    rdgTipo = NovoGrupoOpcoes(ClientArea(), QStringLiteral("rdgTipo"), QStringLiteral(" Tipo "),
                              {QStringLiteral("Resumido"), QStringLiteral("Detalhado")}, 0, 2);
    Colocar(rdgTipo, 3, 0);
    Preencher(&FiltroMovimentacaoFinanceira::inicio, &FiltroMovimentacaoFinanceira::fim, periodo);
    Preencher(&FiltroMovimentacaoFinanceira::cliente, cliente);
    // The same client selection feeds two members: its key into cliente and its ID_PLANOCONTA
    // column into contaCliente.
    Preencher(&FiltroMovimentacaoFinanceira::contaCliente, cliente, QStringLiteral("ID_PLANOCONTA"));
    Preencher(&FiltroMovimentacaoFinanceira::recebimentos, rdgFormato);
    Preencher(&FiltroMovimentacaoFinanceira::detalhado, rdgTipo);
    // The inherited button caption is replaced, with & marking V as its keyboard accelerator.
    btnVisualizar->setText(QStringLiteral("&Visualizar"));

    // Field names here must match the column fields of the layout below. DT_MOVIMENTO is DateTime,
    // so dates are stored at the start of the day.
    memMovimento.AddField(QStringLiteral("DT_MOVIMENTO"), FieldType::DateTime);
    memMovimento.AddField(QStringLiteral("TX_DESCRICAO"), FieldType::String, 60);
    memMovimento.AddField(QStringLiteral("VL_CREDITO"), FieldType::Numeric);
    memMovimento.AddField(QStringLiteral("VL_DEBITO"), FieldType::Numeric);
    memMovimento.AddField(QStringLiteral("VL_SALDO"), FieldType::Numeric);
    memMovimento.Open();

    // Two sections: positive amounts as 1,234.50, negative ones with a leading minus.
    const QString dinheiro = QStringLiteral("#,0.00;-#,0.00");
    ReportListDefinition definition;
    definition.title = QStringLiteral("Movimento Financeiro de Vendas");
    definition.totalCaption = QStringLiteral("Total");
    // Sales are debits and receipts are credits: "Valor Venda" reads VL_DEBITO and "Valor Recto"
    // reads VL_CREDITO.
    definition.columns = {
        {QStringLiteral("Data"), QStringLiteral("DT_MOVIMENTO"), QStringLiteral("dd/mm/yyyy"), 0, 20},
        {QStringLiteral("Descriçao"), QStringLiteral("TX_DESCRICAO"), QString(), 22, 86},
        {QStringLiteral("Valor Venda"), QStringLiteral("VL_DEBITO"), dinheiro, 110, 28, ReportHAlign::Right, true},
        {QStringLiteral("Valor Recto"), QStringLiteral("VL_CREDITO"), dinheiro, 140, 28, ReportHAlign::Right, true},
        {QStringLiteral("Valor Saldo"), QStringLiteral("VL_SALDO"), dinheiro, 170, 28, ReportHAlign::Right},
    };
    RelatorioLista(repMovimento, QStringLiteral("Movimento"), definition);
    repMovimento.setPipeline(QStringLiteral("Movimento"), &pplMovimento);
}

TrelMovimentacaoFinanceira::~TrelMovimentacaoFinanceira() = default;

void TrelMovimentacaoFinanceira::btnVisualizarClick()
{
    // The lines come back with saldo already set; nothing is summed in this method.
    const std::vector<LinhaMovimentoFinanceiro> linhas =
        CalcularMovimentacaoFinanceira(dtmSistema()->IBODatabase, LerFiltro<FiltroMovimentacaoFinanceira>());
    // Emptied first so rows from a previous click do not remain.
    memMovimento.EmptyTable();
    for (const LinhaMovimentoFinanceiro &linha : linhas) {
        memMovimento.Append();
        memMovimento.FieldByName(QStringLiteral("DT_MOVIMENTO")).SetAsDateTime(linha.data.startOfDay());
        memMovimento.FieldByName(QStringLiteral("TX_DESCRICAO")).SetAsString(linha.descricao);
        memMovimento.FieldByName(QStringLiteral("VL_CREDITO")).SetAsCurrency(linha.credito);
        memMovimento.FieldByName(QStringLiteral("VL_DEBITO")).SetAsCurrency(linha.debito);
        memMovimento.FieldByName(QStringLiteral("VL_SALDO")).SetAsCurrency(linha.saldo);
        memMovimento.Post();
    }
    // With every client the title stays empty: it would name whichever
    // client the shared list last stood on.
    DefinirTexto(QStringLiteral("TX_TITULO"), cliente->Peca());
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    // memMovimento is cleared once Visualizar returns; the next click rebuilds it from a fresh
    // calculation.
    Visualizar(repMovimento);
    memMovimento.EmptyTable();
}
