// Seeding of fixed rows under one lock of the database, so that workstations
// starting together give each table its rows once.

#include "core/udtmSistema.h"

#include "core/EncerrarPrograma.h"
#include "platform/base/DateTime.h"
#include "platform/db/TransactionScope.h"

#include <QScopedValueRollback>

namespace {

// The row of SIS_CODIGOS that the seeding locks; counter keys are table
// names, so no counter ever uses it.
const QString ChaveSemeadura = QStringLiteral("SEMEADURA");

} // namespace

void TdtmSistema::travarSemeadura()
{
    QScopedValueRollback<bool> travando(m_travandoSemeadura, true);
    const QDateTime agora = Now().toQDateTime();
    // Updating the row holds it until the transaction ends; another
    // workstation's update waits for that, then meets the change and tries
    // again. The first seeding of a database creates the row, and the
    // primary key lets one workstation do it.
    Query trava(IBODatabase);
    trava.SetSQL(QStringLiteral("UPDATE SIS_CODIGOS SET DT_ATUALIZACAO = :AGORA WHERE TX_TABELA = :CHAVE"));
    trava.ParamByName(QStringLiteral("AGORA")).SetAsDateTime(agora);
    trava.ParamByName(QStringLiteral("CHAVE")).SetAsString(ChaveSemeadura);
    trava.ExecSQL();
    if (trava.RowsAffected() > 0)
        return;
    Query criacao(IBODatabase);
    criacao.SetSQL(QStringLiteral(
        "INSERT INTO SIS_CODIGOS (TX_TABELA, ID_CODIGO, DT_ATUALIZACAO) VALUES (:CHAVE, 0, :AGORA)"));
    criacao.ParamByName(QStringLiteral("CHAVE")).SetAsString(ChaveSemeadura);
    criacao.ParamByName(QStringLiteral("AGORA")).SetAsDateTime(agora);
    criacao.ExecSQL();
}

bool TdtmSistema::SemearUmaVez(const std::function<void()> &semear)
{
    try {
        repetirEmTransacao(IBODatabase, [&] {
            travarSemeadura();
            semear();
        });
        return true;
    } catch (const DatabaseError &error) {
        // Another workstation has held the lock all this time: it is seeding.
        GravarLogErroBanco(error);
        return false;
    } catch (const EProgramaEncerrado &) {
        throw;
    } catch (const EAbort &) {
        return false;
    }
}
