#pragma once

#include "support/JanelasCadastroTestSupport.h"

#include "core/CaixaLeituraCodigo.h"
#include "data/udtmOvani.h"

// The quotes' and orders' window tests: the module settings changed for a
// test and a code read by the window's code box.
class DocumentoVendaTest : public JanelasCadastroTest {
protected:
    void configurar(const char *atribuicoes)
    {
        executar(QStringLiteral("UPDATE OVN_CONFIGURACAO SET ") + QString::fromUtf8(atribuicoes));
        if (dtmOvani()->tblConfiguracao.Active())
            dtmOvani()->tblConfiguracao.Refresh();
    }
    void ler(const QString &codigo)
    {
        auto *caixa = achar<CaixaLeituraCodigo>(QStringLiteral("edtCodigoBarras"));
        caixa->setText(codigo);
        caixa->Ler();
    }
};
