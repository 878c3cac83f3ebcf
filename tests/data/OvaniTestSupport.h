#pragma once

#include "core/SistemaTestSupport.h"

#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/DateTime.h"

#include <QDate>

#include <memory>

// A run of the program reduced to its system data module, the financial
// data module and the commercial one, on a fresh database, in the OVANI
// edition.
class OvaniTest : public SistemaTest {
protected:
    void TearDown() override
    {
        m_ovani.reset();
        m_quistavell.reset();
        SistemaTest::TearDown();
    }

    TdtmOvani &ovani()
    {
        if (!m_ovani) {
            sistema().Modulo = QStringLiteral("OVANI");
            if (!m_quistavell)
                m_quistavell = std::make_unique<TdtmQuistavell>();
            m_ovani = std::make_unique<TdtmOvani>();
        }
        return *m_ovani;
    }

    TdtmQuistavell &quistavell()
    {
        ovani();
        return *m_quistavell;
    }

    void fecharOvani() { m_ovani.reset(); }

    // A date given as day, month and year, at 00:00.
    static TDateTime dia(int d, int m, int a) { return TDateTime::fromQDate(QDate(a, m, d)); }
    // The same as a literal of this database's dialect ('2024-03-15').
    static QString sqlDia(int d, int m, int a)
    {
        return QStringLiteral("'%1'").arg(QDate(a, m, d).toString(QStringLiteral("yyyy-MM-dd")));
    }

    // The settings row: the module seeds it; tests set what they need.
    void configurar(const QString &atribuicoes)
    {
        executar(QStringLiteral("UPDATE OVN_CONFIGURACAO SET ") + atribuicoes);
        if (m_ovani && m_ovani->tblConfiguracao.Active())
            m_ovani->tblConfiguracao.Refresh();
    }

private:
    std::unique_ptr<TdtmQuistavell> m_quistavell;
    std::unique_ptr<TdtmOvani> m_ovani;
};
