/*
 * Fills the sale being edited in the Ovani data module from its client and reports the client's
 * standing. CarregarClienteVenda ties the steps together: it reads ID_CLIENTE from tblVendas, lets
 * CarregarDadosClienteVenda copy the price table and, as sistema.ini says, the client's defaults,
 * then asks SituacaoClienteVenda for the label text on the server's date. Both read the client's
 * row through lerClienteVenda, and the standing counts open receivables of the client's account
 * with contarRecebimentosCliente. The two other entry points only set the sale's ID_CLIENTE, from
 * a typed code or from the clients' list, and leave the loading to a later call.
 */
#include "data/vendas/DadosClienteVenda.h"

#include "core/udtmSistema.h"
#include "data/comercial/OvaniDatasets.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/IniFile.h"
#include "platform/db/Query.h"

#include <QDir>

namespace {

// The client's row, open (empty when there is none).
void lerClienteVenda(Query &cliente, int id)
{
    cliente.SetSQL(QStringLiteral("SELECT * FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID"));
    cliente.ParamByName(QStringLiteral("ID")).SetValue(id);
    cliente.Open();
}

// Counts receivables ('R') of account `conta` that have no receipt date, with `condicao` appended
// to the WHERE. :LIMITE is bound only for a valid `limite`, so a condition that names it must come
// with a valid date.
int contarRecebimentosCliente(const QString &condicao, int conta, const QDate &limite)
{
    Query consulta(dtmSistema()->IBODatabase);
    consulta.SetSQL(QStringLiteral("SELECT COUNT(*) AS NR_DEBITOS FROM QSV_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'R' "
                                   "AND ID_CONTA_DEBITO = :CONTA AND DT_RECEBIMENTO IS NULL")
                    + condicao);
    consulta.ParamByName(QStringLiteral("CONTA")).SetValue(conta);
    if (limite.isValid())
        consulta.ParamByName(QStringLiteral("LIMITE")).SetValue(limite.startOfDay());
    consulta.Open();
    return consulta.FieldByName(QStringLiteral("NR_DEBITOS")).AsInteger();
}

} // namespace

void CarregarDadosClienteVenda(Query &venda, bool copiarPadroes)
{
    const int id = venda.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger();
    if (id == 0)
        return;
    Query cliente(dtmSistema()->IBODatabase);
    lerClienteVenda(cliente, id);
    if (cliente.IsEmpty())
        return;
    QString tabela = cliente.FieldByName(QStringLiteral("TP_TABELA")).AsString().trimmed();
    // A client whose table is blank, spaces included, takes the settings' table, and
    // tblConfiguracao is opened first if it is closed.
    if (tabela.isEmpty()) {
        Query &cfg = dtmOvani()->tblConfiguracao;
        if (!cfg.Active())
            cfg.Open();
        tabela = cfg.FieldByName(QStringLiteral("TP_TABELA")).AsString();
    }
    venda.FieldByName(QStringLiteral("TP_TABELA")).SetAsString(tabela);
    if (!copiarPadroes)
        return;
    for (const char *campo : {"ID_CFOP", "ID_VENDEDOR", "ID_CENTROCUSTO", "ID_FORMARECEBIMENTO", "ID_PRAZORECEBIMENTO",
                              "ID_CONTA_RECEITA", "ID_CONTA_CREDITO", "ID_ROTA"}) {
        const Field &doCliente = cliente.FieldByName(QString::fromLatin1(campo));
        // A null field of the client leaves the sale's value as it was.
        if (!doCliente.IsNull())
            OvaniDatasets::CopiarValor(venda.FieldByName(QString::fromLatin1(campo)), doCliente);
    }
}

bool CarregarDadosConfigurado()
{
    const IniFile ini(QDir(dtmSistema()->CaminhoSistema).filePath(QStringLiteral("sistema.ini")));
    // A missing key reads as "S", so only an explicit "N" turns the copying off.
    return ini.ReadString(QStringLiteral("Ovani"), QStringLiteral("CarregarDados"), QStringLiteral("S")) != u"N";
}

QString SituacaoClienteVenda(int id, const QDate &hoje)
{
    Query cliente(dtmSistema()->IBODatabase);
    lerClienteVenda(cliente, id);
    if (cliente.IsEmpty())
        return QString();
    QString situacao;
    if (cliente.FieldByName(QStringLiteral("TP_SITUACAO")).AsString() == u"B")
        situacao = QStringLiteral("BLOQUEADO ");
    const int conta = cliente.FieldByName(QStringLiteral("ID_PLANOCONTA")).AsInteger();
    // Assignment, not append: a blocked client that is also late reads "EM ATRASO " only. With
    // `hoje` on the 10th the limit is the 7th, so an open instalment due on the 7th counts and one
    // due on the 8th does not.
    if (contarRecebimentosCliente(QStringLiteral(" AND DT_VENCIMENTO <= :LIMITE"), conta, hoje.addDays(-3)) > 0)
        situacao = QStringLiteral("EM ATRASO ");
    // Appended, so a late client with a returned cheque reads "EM ATRASO COM CHEQUE DEVOLVIDO".
    if (contarRecebimentosCliente(QStringLiteral(" AND ID_ALINEA_1 IS NOT NULL"), conta, QDate()) > 0)
        situacao += QStringLiteral("COM CHEQUE DEVOLVIDO");
    return situacao;
}

bool ClientePorCodigoVenda(const QString &digitado)
{
    bool numero = false;
    const int codigo = digitado.trimmed().toInt(&numero);
    Query &clientes = dtmQuistavell()->tblClientes;
    // Typed text that is not a number fails here. A number is padded to five digits, so "42"
    // becomes "00042", and a longer number is used whole.
    if (!numero
        || !clientes.Locate(QStringLiteral("CD_CLIENTE"), QStringLiteral("%1").arg(codigo, 5, 10, QChar(u'0'))))
        return false;
    dtmOvani()->tblVendas.FieldByName(QStringLiteral("ID_CLIENTE"))
        .SetAsInteger(clientes.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger());
    return true;
}

void ClienteAtualParaVenda()
{
    Query &clientes = dtmQuistavell()->tblClientes;
    if (clientes.Active() && !clientes.IsEmpty())
        dtmOvani()->tblVendas.FieldByName(QStringLiteral("ID_CLIENTE"))
            .SetAsInteger(clientes.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger());
}

std::optional<QString> CarregarClienteVenda()
{
    Query &venda = dtmOvani()->tblVendas;
    const int cliente = venda.FieldByName(QStringLiteral("ID_CLIENTE")).AsInteger();
    if (cliente == 0)
        return std::nullopt;
    CarregarDadosClienteVenda(venda, CarregarDadosConfigurado());
    return SituacaoClienteVenda(cliente, dtmSistema()->DataHoraServidor().toQDate());
}
