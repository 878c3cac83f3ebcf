/*
 * Helpers shared by several data modules: naming a query, default-value factories for dates,
 * seeding a settings row, summing a money column and reading a client's account.
 */
#include "data/ModulosIrmaos.h"

#include "core/udtmSistema.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace ModulosIrmaos {

void PrepararConsulta(Query &query, const QString &nome, const QString &sql)
{
    query.SetName(nome);
    query.SetSQL(sql);
}

std::function<QVariant()> Hoje()
{
    // Returns a factory, so the date is read each time the default is applied rather than once
    // when it is registered.
    return [] { return QVariant(Date().toQDateTime()); };
}

std::function<QVariant()> Agora()
{
    return [] { return QVariant(Now().toQDateTime()); };
}

void SemearLinhaConfiguracao(Query &configuracao)
{
    // The body runs through SemearUmaVez. A fresh open lets the table be seen as it is now, and
    // row 1 is added only when the table is empty.
    dtmSistema()->SemearUmaVez([&configuracao] {
        configuracao.Close();
        configuracao.Open();
        if (configuracao.IsEmpty()) {
            configuracao.Append();
            configuracao.FieldByName(u"ID_CONFIGURACAO"_s).SetAsInteger(1);
            configuracao.Post();
        }
    });
    configuracao.Close();
}

Currency SomarColuna(Dataset &dataset, const QString &campo)
{
    Currency soma;
    const Bookmark posicao = dataset.GetBookmark();
    // With controls disabled, the walk over every row does not repaint bound widgets.
    dataset.DisableControls();
    try {
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            soma += dataset.FieldByName(campo).AsCurrency();
        dataset.GotoBookmark(posicao);
    } catch (...) {
        dataset.EnableControls();
        throw;
    }
    dataset.EnableControls();
    return soma;
}

QVariant ContaAnaliticaCliente(const QVariant &idCliente)
{
    if (idCliente.isNull())
        return QVariant();
    Query cliente(dtmSistema()->IBODatabase);
    cliente.SetSQL(u"SELECT ID_PLANOCONTA FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID"_s);
    cliente.ParamByName(u"ID"_s).SetValue(idCliente);
    cliente.Open();
    return cliente.FieldByName(u"ID_PLANOCONTA"_s).Value();
}

} // namespace ModulosIrmaos
