#pragma once

#include "core/SistemaTestSupport.h"

#include "data/udtmQuistavell.h"
#include "platform/base/DateTime.h"

#include <memory>

// The financial data module over a fresh database, as the program creates
// it after the system data module, with a clock the test sets and a logged
// user for the stamps.
class QuistavellTest : public SistemaTest {
protected:
    void SetUp() override
    {
        SistemaTest::SetUp();
        sistema().IdUsuario = 3;
        dtm = std::make_unique<TdtmQuistavell>();
        dtm->Relogio = [this] { return m_agora; };
    }

    void TearDown() override
    {
        dtm.reset();
        SistemaTest::TearDown();
    }

    // "Today" of the module's rules (10:30 of that day).
    void hoje(int ano, int mes, int dia) { m_agora = EncodeDate(ano, mes, dia) + 10.5 / 24; }

    // Changes the settings row and lets the module read it again.
    void configurar(const QString &atribuicoes)
    {
        executar(QStringLiteral("UPDATE QSV_CONFIGURACAO SET %1 WHERE ID_CONFIGURACAO = 1").arg(atribuicoes));
        dtm->tblConfiguracao.Refresh();
    }

    // A value of the first row a query returns, as text.
    QString valor(const QString &sql) { return valores(sql).value(0); }

    std::unique_ptr<TdtmQuistavell> dtm;

private:
    TDateTime m_agora = EncodeDate(2024, 6, 3) + 10.5 / 24;
};
