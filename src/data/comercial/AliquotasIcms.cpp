/*
 * Attaches a before-post rule to the ICMS rates dataset. The state must be a known abbreviation
 * not held by another row, and the ICMS and FCP rates must lie between 0 and 100. A failed check
 * warns the user and then calls Abort.
 */
#include "data/comercial/AliquotasIcms.h"

#include "platform/base/fscEstados.h"
#include "platform/base/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"

using namespace Qt::StringLiterals;

namespace {

[[noreturn]] void recusarAliquotaIcms(const QString &mensagem)
{
    Dialogs().Warning(mensagem);
    Abort();
}

bool estadoRepetido(Query &icms, const QString &estado)
{
    Query outro(icms.connection());
    // This row's own id is excluded, so posting an edited row that keeps its state passes.
    outro.SetSQL(u"SELECT FIRST 1 1 FROM OVN_ICMS WHERE TX_ESTADO = :TX_ESTADO AND ID_ICMS <> :ID_ICMS"_s);
    outro.ParamByName(u"TX_ESTADO"_s).SetAsString(estado);
    outro.ParamByName(u"ID_ICMS"_s).SetValue(icms.FieldByName(u"ID_ICMS"_s).Value());
    outro.Open();
    return !outro.IsEmpty();
}

void conferirPercentual(const Field &campo, const QString &nome)
{
    const double valor = campo.AsFloat();
    // Both bounds are inclusive: 0 and 100 are accepted.
    if (valor < 0 || valor > 100)
        recusarAliquotaIcms(u"A alíquota de %1 deve estar entre 0 e 100 %."_s.arg(nome));
}

} // namespace

void RegrasAliquotasIcms(Query &icms)
{
    // The lambda captures icms by reference, so the dataset must outlive the rule it carries.
    icms.AddBeforePostRule([&icms](Dataset &) {
        const QString estado = icms.FieldByName(u"TX_ESTADO"_s).AsString().trimmed();
        // The state is trimmed before the check, and a zero from UFParaCodigo marks an unknown
        // abbreviation.
        if (UFParaCodigo(estado) == 0)
            recusarAliquotaIcms(u"Informe um estado válido (a sigla de uma das unidades da federação)."_s);
        if (estadoRepetido(icms, estado))
            recusarAliquotaIcms(u"O estado %1 já tem alíquota de ICMS cadastrada."_s.arg(estado));
        conferirPercentual(icms.FieldByName(u"PR_ICMS"_s), u"ICMS"_s);
        conferirPercentual(icms.FieldByName(u"PR_FCP"_s), u"FCP"_s);
    });
}
