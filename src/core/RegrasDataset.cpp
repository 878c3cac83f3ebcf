/*
 * Implements the chained rule builder. Each method either registers a closure on the dataset as a
 * new-record, before-post or before-delete rule, or calls a dataset setting directly, and returns
 * the builder so the calls can be chained. The closures capture the optional system module pointer
 * and resolve it only when they run, through sistemaDasRegras. EmUso runs one lookup query per
 * declared use, on the dataset's own connection when it is a Query and otherwise on the system
 * module's database, and hands a foreign-key error to that connection's handler when a referencing
 * row is found.
 */
#include "core/RegrasDataset.h"

#include "core/udtmSistema.h"
#include "platform/base/Exception.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Dataset.h"
#include "platform/db/Query.h"

namespace {

// The module of the run is looked up when a rule runs, so a data module
// may declare its rules before anything else exists.
TdtmSistema &sistemaDasRegras(TdtmSistema *dado)
{
    // Throws when neither the given module nor the run's module exists, instead of dereferencing a
    // null pointer.
    TdtmSistema *sistema = dado ? dado : dtmSistema();
    if (!sistema)
        throw Exception(QStringLiteral("O módulo de dados do sistema não foi criado."));
    return *sistema;
}

} // namespace

RegrasDataset::RegrasDataset(Dataset &dataset, TdtmSistema *sistema)
    : m_dataset(dataset), m_sistema(sistema)
{
}

RegrasDataset &RegrasDataset::Id(const QString &campo, const QString &chave)
{
    m_dataset.AddNewRecordRule([s = m_sistema, campo, chave](Dataset &dataset) {
        // GerarID is called once for each new row, when the row is made.
        dataset.FieldByName(campo).SetAsInteger(sistemaDasRegras(s).GerarID(chave));
    });
    return *this;
}

// With soVazio a code is generated whenever the field is empty, in insert or in edit; otherwise it
// is generated only in insert, replacing whatever was typed. An empty number from GerarNumero
// leaves the field as it is.
void RegrasDataset::codigo(const QString &campo, const QString &chave, bool soVazio)
{
    m_dataset.AddBeforePostRule([s = m_sistema, campo, chave, soVazio](Dataset &dataset) {
        Field &field = dataset.FieldByName(campo);
        if (soVazio ? !field.AsString().isEmpty() : dataset.State() != DatasetState::Insert)
            return;
        const QString numero = sistemaDasRegras(s).GerarNumero(chave);
        if (!numero.isEmpty())
            field.SetAsString(numero);
    });
}

RegrasDataset &RegrasDataset::Codigo(const QString &campo, const QString &chave)
{
    codigo(campo, chave, false);
    return *this;
}

RegrasDataset &RegrasDataset::CodigoSeVazio(const QString &campo, const QString &chave)
{
    codigo(campo, chave, true);
    return *this;
}

RegrasDataset &RegrasDataset::Carimbo()
{
    m_dataset.AddBeforePostRule([s = m_sistema](Dataset &dataset) { sistemaDasRegras(s).CarimbarRegistro(dataset); });
    return *this;
}

RegrasDataset &RegrasDataset::CarimboData()
{
    m_dataset.AddBeforePostRule(
        [s = m_sistema](Dataset &dataset) { sistemaDasRegras(s).CarimbarDataAtualizacao(dataset); });
    return *this;
}

RegrasDataset &RegrasDataset::MestreAntes(Dataset &mestre)
{
    m_dataset.PostMasterFirst(mestre);
    return *this;
}

RegrasDataset &RegrasDataset::Padrao(const QString &campo, const QVariant &valor)
{
    // A fixed default goes to the dataset's SetDefault, while the overload below registers a
    // new-record rule that calls `valor` for each new row.
    m_dataset.SetDefault(campo, valor);
    return *this;
}

RegrasDataset &RegrasDataset::Padrao(const QString &campo, std::function<QVariant()> valor)
{
    m_dataset.AddNewRecordRule(
        [campo, valor = std::move(valor)](Dataset &dataset) { dataset.FieldByName(campo).SetValue(valor()); });
    return *this;
}

RegrasDataset &RegrasDataset::EmUso(const QString &campo, std::initializer_list<Uso> usos)
{
    // The initializer list is copied into a vector because its storage does not outlive this call.
    m_dataset.AddBeforeDeleteRule([s = m_sistema, campo, usos = std::vector<Uso>(usos)](Dataset &dataset) {
        const QVariant valor = dataset.FieldByName(campo).Value();
        // A null or blank key cannot be referenced by other rows, so no lookup runs.
        if (valor.isNull() || valor.toString().trimmed().isEmpty())
            return;
        auto *query = dynamic_cast<Query *>(&dataset);
        Connection &conexao = query ? query->connection() : sistemaDasRegras(s).IBODatabase;
        for (const Uso &uso : usos) {
            // Table and column are the module's own names; the value is bound.
            Query usado(conexao);
            // FIRST 1 stops at the first referencing row, because only whether any row exists is
            // tested.
            usado.SetSQL(QStringLiteral("SELECT FIRST 1 1 FROM %1 WHERE %2 = :VALOR")
                             .arg(uso.tabela, uso.coluna.isEmpty() ? campo : uso.coluna));
            usado.ParamByName(QStringLiteral("VALOR")).SetValue(valor);
            usado.Open();
            // Refused as the database refuses a row a foreign key names.
            if (!usado.IsEmpty())
                conexao.handleError(DatabaseError(
                    {DatabaseError::ForeignKey},
                    {QStringLiteral("violation of FOREIGN KEY constraint on table \"%1\"").arg(uso.tabela),
                     QStringLiteral("O registro é usado em %1.%2.").arg(uso.tabela, uso.coluna.isEmpty() ? campo
                                                                                                  : uso.coluna)},
                    -530, QString()));
        }
    });
    return *this;
}
