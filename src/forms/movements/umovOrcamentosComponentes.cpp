/*
 * Builds the quote item components dialog on the shared components base, over the quote products
 * and quote components tables. It adds one "Atualizar" button, which has the data module refresh
 * the current item's components.
 */
#include "forms/movements/umovOrcamentosComponentes.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/udtmOvani.h"
#include "platform/ui/ControlEvents.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TmovOrcamentosComponentes::TmovOrcamentosComponentes(QWidget *parent)
    : TmstComponentesDocumento(u"movOrcamentosComponentes"_s, u"Orçamentos  - Componentes"_s,
                               dtmOvani()->tblOrcamentosProdutos, dtmOvani()->tblOrcamentosComponentes, parent)
{
    btnAtualizar = NovoBotao(this, u"btnAtualizar"_s, u"Atualizar"_s);
    // The work stays in the data module; the dialog only triggers it.
    OnClick(btnAtualizar, [] { dtmOvani()->AtualizarComponentesOrcamento(); });
    Area()->addLayout(LinhaBotoes({btnAtualizar}));
}
