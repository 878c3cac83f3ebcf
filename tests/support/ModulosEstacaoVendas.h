#pragma once

// The data modules of a workstation program that sells: the system's (the
// commercial edition, user 1, the database its sistema.ini names), the
// financial and the commercial ones, gone in the reverse order.

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "support/EstacaoComandos.h"

#include <QCoreApplication>

#include <memory>

class ModulosEstacaoVendas {
public:
    ModulosEstacaoVendas() : m_sistema(QCoreApplication::arguments().mid(0, 1))
    {
        m_sistema.Modulo = QStringLiteral("OVANI");
        m_sistema.IdUsuario = 1;
        m_quistavell = std::make_unique<TdtmQuistavell>();
        m_ovani = std::make_unique<TdtmOvani>();
    }

    TdtmOvani &ovani() { return *m_ovani; }

    // The sales' series the workstation sells on, current in its table;
    // false, once "falha série" is answered, when there is none of that id.
    bool naSerie(int serie)
    {
        m_ovani->tblSeries.Open();
        if (m_ovani->tblSeries.Locate(QStringLiteral("ID_SERIE"), serie))
            return true;
        ResponderLinha(QStringLiteral("falha série"));
        return false;
    }

private:
    TdtmSistema m_sistema;
    std::unique_ptr<TdtmQuistavell> m_quistavell;
    std::unique_ptr<TdtmOvani> m_ovani;
};
