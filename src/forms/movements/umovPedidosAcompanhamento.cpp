// The orders window's pages of what followed the order: its provisional
// instalments ("Recebimentos"), the sales that invoiced it ("Notas de
// Venda") and its history ("Histórico").
#include "forms/movements/umovPedidos.h"

#include "core/GradeLeitura.h"
#include "core/LinhasFormulario.h"
#include "data/comercial/udtmOvani.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DBMemo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void TmovPedidos::montarRecebimentos()
{
    // Index 3, right after the conditions page inserted at 2.
    tsRecebimentos = pcClientes->InsertPage(3, u"tsRecebimentos"_s, u"&Recebimentos"_s);
    auto *pagina = new QVBoxLayout(tsRecebimentos);
    cmbFormaRecebimento = NovoLookup(tsRecebimentos, u"cmbFormaRecebimento"_s, dtsDB, u"TX_FORMARECEBIMENTO"_s);
    cmbPrazoRecebimento = NovoLookup(tsRecebimentos, u"cmbPrazoRecebimento"_s, dtsDB, u"TX_PRAZORECEBIMENTO"_s);
    // With no parent, the form layout is returned bare and nested in the page's column.
    pagina->addLayout(NovoFormulario(nullptr, {{u"Forma de Recebimento"_s, cmbFormaRecebimento},
                                               {u"Prazo de Recebimento"_s, cmbPrazoRecebimento}}));
    pagina->addLayout(LinhaBotoes(
        {BotaoCadastro(tsRecebimentos, u"btnFormasRecebimento"_s, u"Formas"_s, u"mnuCadFormasRecebimento"_s),
         BotaoCadastro(tsRecebimentos, u"btnPrazosRecebimento"_s, u"Prazos"_s, u"mnuCadPrazosRecebimento"_s)}));
    btnLancarRecebimentos = NovoBotao(tsRecebimentos, u"btnLancarRecebimentos"_s, u"Lançar Recebimentos"_s);
    // The data module builds the order's instalments, and its result goes to Focar.
    OnClick(btnLancarRecebimentos, [this] { Focar(dtmOvani()->LancarRecebimentosPedido()); });
    pagina->addWidget(btnLancarRecebimentos);
    // A read-only grid over tblPedidosRecebimentos, not over dtsDB, listing document, due date,
    // value and instalment number of count.
    grdRecebimentos = NovaGradeLeitura(tsRecebimentos, u"grdRecebimentos"_s, &dtmOvani()->tblPedidosRecebimentos,
                                       {{u"CD_DEBITO"_s, 14, u"Documento"_s},
                                        {u"DT_VENCIMENTO"_s, 10, u"Vencimento"_s},
                                        {u"VL_DOCUMENTO"_s, 12, u"Valor Documento"_s},
                                        {u"NR_PARCELA"_s, 5, u"Num.Parc."_s},
                                        {u"NR_PARCELAS"_s, 5, u"Qtd.Parc."_s}});
    // Stretch factor 1 gives the grid the page's spare height.
    pagina->addWidget(grdRecebimentos, 1);
}

void TmovPedidos::montarVendasHistorico()
{
    // Indexes 4 and 5 follow the receipts page, so the selection page lands after them.
    tsVendas = pcClientes->InsertPage(4, u"tsVendas"_s, u"Notas de Venda"_s);
    grdVendas = OcupandoPagina(NovaGradeLeitura(tsVendas, u"grdVendas"_s, &dtmOvani()->tblPedidosVendas,
                                                {{u"CD_VENDA"_s, 10, u"Número"_s},
                                                 {u"DT_VENDA"_s, 10, u"Data"_s},
                                                 {u"TX_SITUACAO"_s, 20, u"Situação"_s}}));

    tsHistorico = pcClientes->InsertPage(5, u"tsHistorico"_s, u"Histórico"_s);
    mmoHistorico = OcupandoPagina(NovoMemo(tsHistorico, u"mmoHistorico"_s, dtsDB, u"TL_ALTERACOES"_s));
    // The history is shown, not edited, though it is bound to TL_ALTERACOES of the order.
    mmoHistorico->setReadOnly(true);
    // The history lays its items out in columns of characters.
    FonteFixa(mmoHistorico);
}
