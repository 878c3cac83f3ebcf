/*
 * Lists clients with what they bought in a period, optionally through one stock. The constructor
 * places the period and stock filters, binds them to FiltroMaioresClientes and builds a two-column
 * list (name, total) that reads qryClientes through pplClientes. Each click rebuilds the query
 * from the current filter before previewing it.
 */
#include "forms/reports/urelMaioresClientes.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/relatorios/MovimentacaoClientes.h"
#include "core/FiltrosRelatorio.h"
#include "core/LayoutsRelatorio.h"

TrelMaioresClientes::TrelMaioresClientes(QWidget *parent)
    : TmstRelatorio(QStringLiteral("relMaioresClientes"), QStringLiteral("Relatório de Maiores Clientes"), parent),
      qryClientes(dtmSistema()->IBODatabase)
{
    periodo = new FiltroPeriodo(ClientArea());
    Colocar(periodo, 0, 0);
    estoque = new FiltroPar(ClientArea(), QStringLiteral(" Estoque "), QStringLiteral("chkEstoque"),
                            QStringLiteral("edtEstoque"), dtmOvani()->tblEstoques, QStringLiteral("ID_ESTOQUE"),
                            QStringLiteral("TX_DESCRICAO"), QStringLiteral("Estoque: "));
    Colocar(estoque, 1, 0);
    Preencher(&FiltroMaioresClientes::inicio, &FiltroMaioresClientes::fim, periodo);
    Preencher(&FiltroMaioresClientes::estoque, estoque);

    ReportListDefinition definition;
    definition.title = QStringLiteral("Relatório de Maiores Clientes");
    definition.totalCaption = QStringLiteral("Total Geral");
    // The name takes 0–140 mm and the total 150–190 mm.
    definition.columns = {
        {QStringLiteral("Nome do Cliente"), QStringLiteral("TX_NOME"), QString(), 0, 140},
        {QStringLiteral("Total Vendido"), QStringLiteral("VL_TOTAL"), QStringLiteral("#,0.00;-#,0.00"), 150, 40,
         ReportHAlign::Right, true},
    };
    RelatorioLista(repClientes, QStringLiteral("Clientes"), definition);
    repClientes.setPipeline(QStringLiteral("Clientes"), &pplClientes);
}

TrelMaioresClientes::~TrelMaioresClientes() = default;

void TrelMaioresClientes::btnVisualizarClick()
{
    // The SQL built from the filter is applied to qryClientes before Visualizar reads it;
    // TX_TITULO gets the stock filter's text.
    SqlMaioresClientes(LerFiltro<FiltroMaioresClientes>()).Aplicar(qryClientes);
    DefinirTexto(QStringLiteral("TX_TITULO"), estoque->Peca());
    DefinirTexto(QStringLiteral("TX_PERIODO"), periodo->Texto());
    Visualizar(repClientes, qryClientes);
}
