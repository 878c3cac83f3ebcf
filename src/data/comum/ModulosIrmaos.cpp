/*
 * Helpers shared by several data modules. They declare a query of the employees of one function
 * with its rules, make default-value factories for the date and the time, and seed a settings row
 * once. They also sum a money column while keeping the cursor in place, and read a client's
 * account. The functions keep no state between calls, except the query and the dataset the caller
 * passes in.
 */
#include "data/comum/ModulosIrmaos.h"

#include "core/udtmSistema.h"
#include "data/comum/DeclaracaoDatasets.h"
#include "platform/base/DateTime.h"
#include "platform/db/Query.h"

using namespace Qt::StringLiterals;

namespace ModulosIrmaos {

RegrasDataset FuncionariosDaFuncao(Query &query, const QString &nome, const QString &colunas,
                                   const QString &parametro, std::function<int()> funcao)
{
    // %1 takes the column list and %2 the parameter name; e.g. parametro "FUNCAO" gives "... WHERE
    // ID_FUNCAO = :FUNCAO ORDER BY TX_NOME".
    const QString sql = u"SELECT %1 FROM DRK_FUNCIONARIOS WHERE ID_FUNCAO = :%2 ORDER BY TX_NOME"_s;
    Declarar(query, nome, sql.arg(colunas, parametro));
    query.SetKeyLinks(u"DRK_FUNCIONARIOS.ID_FUNCIONARIO"_s);
    // funcao is called again on every open, so the filter follows its value at that moment rather
    // than its value at declaration.
    query.BeforeOpen = [&query, parametro, funcao](Dataset &) {
        query.ParamByName(parametro).SetAsInteger(funcao());
    };
    RegrasDataset regras(query);
    regras.Id(u"ID_FUNCIONARIO"_s, u"DRK_FUNCIONARIOS"_s)
        .Padrao(u"ID_FUNCAO"_s, std::function<QVariant()>([funcao] { return QVariant(funcao()); }));
    return regras;
}

std::function<QVariant()> Hoje()
{
    return [] { return QVariant(Date().toQDateTime()); };
}

std::function<QVariant()> Agora()
{
    return [] { return QVariant(Now().toQDateTime()); };
}

void SemearLinhaConfiguracao(Query &configuracao)
{
    // Close and Open reread the table before the emptiness test, so the seed sees rows that
    // another workstation wrote meanwhile.
    dtmSistema()->SemearUmaVez([&configuracao] {
        configuracao.Close();
        configuracao.Open();
        if (configuracao.IsEmpty()) {
            configuracao.Append();
            configuracao.FieldByName(u"ID_CONFIGURACAO"_s).SetAsInteger(1);
            configuracao.Post();
        }
    });
    // Closed on every call, whether or not the seed ran here.
    configuracao.Close();
}

Currency SomarColuna(Dataset &dataset, const QString &campo)
{
    Currency soma;
    const Bookmark posicao = dataset.GetBookmark();
    dataset.DisableControls();
    try {
        for (dataset.First(); !dataset.Eof(); dataset.Next())
            soma += dataset.FieldByName(campo).AsCurrency();
        // The bookmark is restored only after a full walk; on an exception the controls are still
        // re-enabled before the error is rethrown.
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
    // A null id returns a null value without opening any query.
    if (idCliente.isNull())
        return QVariant();
    Query cliente(dtmSistema()->IBODatabase);
    cliente.SetSQL(u"SELECT ID_PLANOCONTA FROM QSV_CLIENTES WHERE ID_CLIENTE = :ID"_s);
    cliente.ParamByName(u"ID"_s).SetValue(idCliente);
    cliente.Open();
    return cliente.FieldByName(u"ID_PLANOCONTA"_s).Value();
}

} // namespace ModulosIrmaos
