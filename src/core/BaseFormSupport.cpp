#include "core/BaseFormSupport.h"

#include "core/BaseFormServices.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/ui/DialogService.h"

std::optional<QString> LastEditorText(Dataset &record, Dataset &users, int nameLength)
{
    if (!users.Active() || !record.Active())
        return std::nullopt;
    Field *editor = record.FindField(QStringLiteral("ID_USUARIO"));
    Field *updated = record.FindField(QStringLiteral("DT_ATUALIZACAO"));
    if (!editor || !updated)
        return std::nullopt;
    const QString when = updated->AsString();
    if (editor->IsNull() || !users.Locate(QStringLiteral("ID_USUARIO"), editor->Value()))
        return when;
    QString name = users.FieldByName(QStringLiteral("TX_NOME")).AsString();
    if (nameLength > 0)
        name = name.left(nameLength).trimmed();
    return name + QStringLiteral(" - ") + when;
}

QString RecordCountText(const Dataset &record)
{
    return QStringLiteral("Registros: ") + FormatFloat(QStringLiteral("#,##0"), record.RecordCount());
}

void CommitDefaultTransaction()
{
    if (BaseFormServices *services = baseFormServices())
        services->Conexao().CommitAndRefresh();
}

void DeleteAfterQuestion(Dataset &record, const QString &refusal)
{
    if (!Dialogs().Question(QStringLiteral("Deseja apagar este registro?")))
        return;
    try {
        record.Delete();
    } catch (...) {
        Dialogs().Warning(refusal);
    }
}
