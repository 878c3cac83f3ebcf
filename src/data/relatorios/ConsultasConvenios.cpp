/*
 * Builds the two agreement-billing statements over one shared FROM and WHERE: clients joined to
 * their receivables through the debited account, only those not yet received. consultaConvenios
 * takes the SELECT list and adds the client, receipt-form and emission-period conditions. Each
 * public function then appends its own ORDER BY, so both statements select the same rows with the
 * same parameter names.
 */
#include "data/relatorios/ConsultasConvenios.h"

namespace {

const QString ColunasClienteConvenio = QStringLiteral(
    " QSV_CLIENTES.TX_NOME, QSV_CLIENTES.TX_ENDERECO, QSV_CLIENTES.TX_BAIRRO, QSV_CLIENTES.TX_CIDADE,"
    " QSV_CLIENTES.TX_ESTADO, QSV_CLIENTES.TX_CEP, QSV_CLIENTES.TX_TELEFONE");

ConsultaRelatorio consultaConvenios(const QString &selecao, const FiltroConvenios &filtro)
{
    ConsultaRelatorio sql(selecao
                          + QStringLiteral(" FROM QSV_CLIENTES, QSV_RECEBIMENTOS"
                                           " WHERE QSV_RECEBIMENTOS.ID_CONTA_DEBITO = QSV_CLIENTES.ID_PLANOCONTA"
                                           " AND QSV_RECEBIMENTOS.DT_RECEBIMENTO IS NULL "));
    // An invalid variant leaves the condition out; any valid one, even null, is compared as given,
    // unlike IgualSeHouver.
    if (filtro.cliente.isValid())
        sql.Igual(QStringLiteral("QSV_CLIENTES.ID_CLIENTE"), filtro.cliente);
    if (filtro.forma.isValid())
        sql.Igual(QStringLiteral("QSV_RECEBIMENTOS.ID_FORMA_DEBITO"), filtro.forma);
    sql.Periodo(QStringLiteral("QSV_RECEBIMENTOS.DT_EMISSAO"), filtro.inicio, filtro.fim);
    return sql;
}

}  // namespace

ConsultaRelatorio SqlCobrancaConvenios(const FiltroConvenios &filtro, bool porCidade)
{
    ConsultaRelatorio sql = consultaConvenios(
        QStringLiteral(" SELECT") + ColunasClienteConvenio
            + QStringLiteral(", QSV_CLIENTES.ID_CLIENTE, QSV_RECEBIMENTOS.VL_DOCUMENTO, QSV_RECEBIMENTOS.DT_EMISSAO,"
                             " QSV_RECEBIMENTOS.DT_VENCIMENTO, QSV_RECEBIMENTOS.CD_DEBITO"),
        filtro);
    sql.Texto(porCidade ? QStringLiteral(" ORDER BY QSV_CLIENTES.TX_ESTADO, QSV_CLIENTES.TX_CIDADE, QSV_CLIENTES.TX_NOME,"
                                         " QSV_CLIENTES.ID_CLIENTE, QSV_RECEBIMENTOS.CD_DEBITO ")
                        : QStringLiteral(" ORDER BY QSV_CLIENTES.TX_NOME, QSV_CLIENTES.ID_CLIENTE, QSV_RECEBIMENTOS.CD_DEBITO "));
    return sql;
}

ConsultaRelatorio SqlEtiquetasConvenios(const FiltroConvenios &filtro)
{
    // DISTINCT sorts only on its own columns: by name, then address.
    ConsultaRelatorio sql = consultaConvenios(QStringLiteral(" SELECT DISTINCT") + ColunasClienteConvenio, filtro);
    sql.Texto(QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7 "));
    return sql;
}
