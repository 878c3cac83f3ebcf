#pragma once

#include "core/SistemaTestSupport.h"

#include "data/comercial/udtmOvani.h"
#include "data/contratos/udtmYelto.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/pessoal/udtmDorev.h"
#include "data/producao/udtmGorvash.h"
#include "data/prospeccao/udtmPalinkor.h"
#include "data/servicos/udtmZenthor.h"

#include <QObject>

#include <memory>
#include <vector>

// The modules of the production, service-order, people, prospects and
// contracts tables, with the financial and commercial ones they read, created over the test's database as the program
// creates them at start (after the system data module, in the program's order), and destroyed in the reverse order.
class ModulosIrmaos {
public:
    ModulosIrmaos()
    {
        criar<TdtmPalinkor>();
        criar<TdtmQuistavell>();
        criar<TdtmOvani>();
        criar<TdtmGorvash>();
        criar<TdtmZenthor>();
        criar<TdtmDorev>();
        criar<TdtmYelto>();
    }
    ~ModulosIrmaos()
    {
        while (!m_objetos.empty())
            m_objetos.pop_back();
    }
    ModulosIrmaos(const ModulosIrmaos &) = delete;
    ModulosIrmaos &operator=(const ModulosIrmaos &) = delete;

private:
    template <class T> void criar() { m_objetos.push_back(std::make_unique<T>()); }
    std::vector<std::unique_ptr<QObject>> m_objetos;
};

// A test's system data module and the modules above on a fresh database.
class ModulosIrmaosTest : public SistemaTest {
protected:
    void TearDown() override
    {
        m_modulos.reset();
        SistemaTest::TearDown();
    }

    // Starts the modules (again, as a new start of the program would).
    void iniciarModulos()
    {
        m_modulos.reset();
        sistema();
        m_modulos = std::make_unique<ModulosIrmaos>();
    }

    // Every row of a table as text, one line per row, columns in the order
    // given, for comparing a table before and after a start.
    QStringList linhas(const QString &sql)
    {
        Query consulta(database().connection());
        consulta.SetSQL(sql);
        consulta.Open();
        QStringList resultado;
        for (consulta.First(); !consulta.Eof(); consulta.Next()) {
            QStringList colunas;
            for (const Field *campo : consulta.Fields())
                colunas << campo->AsString();
            resultado << colunas.join(u'|');
        }
        return resultado;
    }

private:
    std::unique_ptr<ModulosIrmaos> m_modulos;
};
