/*
 * Keeps two hashes keyed by entry name, one of openers and one of optional preconditions. Abrir
 * runs the precondition, then sets the hourglass, then runs the opener, in that order.
 */
#include "app/RegistroJanelas.h"

#include "platform/ui/DialogService.h"

#include <optional>

void RegistroJanelas::Registrar(const QString &entrada, AbridorJanela abridor)
{
    // QHash::insert replaces any earlier opener under the same name, so the last registration
    // wins.
    m_abridores.insert(entrada, std::move(abridor));
}

void RegistroJanelas::RegistrarPrecondicao(const QString &entrada, PrecondicaoJanela precondicao)
{
    m_precondicoes.insert(entrada, std::move(precondicao));
}

bool RegistroJanelas::Registrada(const QString &entrada) const
{
    return m_abridores.contains(entrada);
}

bool RegistroJanelas::Abrir(const QString &entrada, QWidget *dono, bool ampulheta) const
{
    if (!Registrada(entrada))
        return false;
    const auto precondicao = m_precondicoes.constFind(entrada);
    if (precondicao != m_precondicoes.constEnd() && !(*precondicao)(dono))
        return false;
    // The optional WaitCursor is destroyed when Abrir returns, which is only after the modal
    // opener has finished.
    std::optional<WaitCursor> cursor;
    if (ampulheta)
        cursor.emplace();
    return AbrirJanela(entrada, dono);
}

bool RegistroJanelas::AbrirJanela(const QString &entrada, QWidget *dono) const
{
    const auto abridor = m_abridores.constFind(entrada);
    if (abridor == m_abridores.constEnd())
        return false;
    (*abridor)(dono);
    return true;
}
