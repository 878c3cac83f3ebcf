/*
 * Factory functions, each creating one FiltroPar bound to a list in the commercial (dtmOvani) or
 * financial (dtmQuistavell) data module. Every call passes the same kinds of argument in the same
 * order: the box title, the object names of the checkbox and edit, the dataset, the key field, the
 * display field and the piece the report title uses. The class filter adds a further "Todas"
 * argument. Several report windows build their filter boxes from these, so one change here alters
 * every window that uses it.
 */
#include "forms/reports/FiltrosComuns.h"

#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/FiltrosRelatorio.h"

// The title piece is a parameter so a caller can relabel the client in its report title while
// keeping the box the same.
FiltroPar *NovoFiltroCliente(QWidget *parent, const QString &rotuloPeca)
{
    return new FiltroPar(parent, QStringLiteral(" Cliente "), QStringLiteral("chkCliente"), QStringLiteral("edtCliente"),
                         dtmQuistavell()->tblClientes, QStringLiteral("ID_CLIENTE"), QStringLiteral("TX_NOME"), rotuloPeca);
}

FiltroPar *NovoFiltroCentroCusto(QWidget *parent)
{
    // Cost centres are shown by TX_TITULO, not by a name field.
    return new FiltroPar(parent, QStringLiteral(" Centro de Custo "), QStringLiteral("chkCentroCusto"),
                         QStringLiteral("edtCentroCusto"), dtmQuistavell()->tblCentrosCusto,
                         QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("TX_TITULO"),
                         QStringLiteral("Centro de Custo: "));
}

// Points of sale come from the commercial module, unlike clients and cost centres.
FiltroPar *NovoFiltroPontoVenda(QWidget *parent)
{
    return new FiltroPar(parent, QStringLiteral(" Ponto de Venda "), QStringLiteral("chkPontoVenda"),
                         QStringLiteral("edtPontoVenda"), dtmOvani()->tblPontosVenda, QStringLiteral("ID_PONTOVENDA"),
                         QStringLiteral("TX_NOME"), QStringLiteral("Ponto de Venda: "));
}

FiltroPar *NovoFiltroVendedor(QWidget *parent)
{
    return new FiltroPar(parent, QStringLiteral(" Vendedor "), QStringLiteral("chkVendedor"), QStringLiteral("edtVendedor"),
                         dtmOvani()->tblVendedores, QStringLiteral("ID_VENDEDOR"), QStringLiteral("TX_NOME"),
                         QStringLiteral("Vendedor: "));
}

// Only the box title varies by caller; the title piece stays "Fabricante: ".
FiltroPar *NovoFiltroFabricante(QWidget *parent, const QString &titulo)
{
    return new FiltroPar(parent, titulo, QStringLiteral("chkFabricante"), QStringLiteral("edtFabricante"),
                         dtmOvani()->tblFabricantes, QStringLiteral("ID_FABRICANTE"), QStringLiteral("TX_NOME"),
                         QStringLiteral("Fabricante: "));
}

// Sale types are the financial module's revenue accounts, keyed by ID_PLANOCONTA and shown by
// TX_TITULO.
FiltroPar *NovoFiltroTipoVenda(QWidget *parent, const QString &titulo)
{
    return new FiltroPar(parent, titulo, QStringLiteral("chkTipoVenda"), QStringLiteral("edtTipoVenda"),
                         dtmQuistavell()->tblContasReceitas, QStringLiteral("ID_PLANOCONTA"), QStringLiteral("TX_TITULO"),
                         QStringLiteral("Tipo de Venda: "));
}

// The only factory here passing the extra "Todas" argument.
FiltroPar *NovoFiltroClasse(QWidget *parent)
{
    return new FiltroPar(parent, QStringLiteral(" Classe "), QStringLiteral("chkClasse"), QStringLiteral("edtClasse"),
                         dtmOvani()->tblClasses, QStringLiteral("ID_CLASSE"), QStringLiteral("TX_DESCRICAO"),
                         QStringLiteral("Classe: "), QStringLiteral("Todas"));
}

// Consignees are drawn from the suppliers list, keyed by ID_FORNECEDOR.
FiltroPar *NovoFiltroConsignatario(QWidget *parent)
{
    return new FiltroPar(parent, QStringLiteral(" Consignatário "), QStringLiteral("chkConsignatario"),
                         QStringLiteral("edtConsignatario"), dtmQuistavell()->tblFornecedores,
                         QStringLiteral("ID_FORNECEDOR"), QStringLiteral("TX_NOME"), QStringLiteral("Consignatário: "));
}
