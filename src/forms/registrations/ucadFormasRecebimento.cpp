/*
 * Lists the forms of receipt by description, NF-e payment code, limit flag and situation. The code
 * column shows a caption in place of the stored code. The financial datasets the editor needs are
 * opened when the window is built and closed when it closes. "Detalhes" opens the editor for the
 * current row.
 */
#include "forms/registrations/ucadFormasRecebimento.h"

#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
#include "forms/registrations/ucadFormasRecebimentoEditar.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Parallel to CodigosNFe: the caption at index i stands for the code at index i. Both lists have
// 13 entries, so "Boleto Bancário" (the 11th) shows for a stored "15".
QStringList TcadFormasRecebimento::LegendasCodigoNFe()
{
    return {u"Dinheiro"_s,         u"Cheque"_s,           u"Cartão de Crédito"_s, u"Cartão de Débito"_s,
            u"Crédito Loja"_s,     u"Vale Alimentação"_s, u"Vale Refeição"_s,     u"Vale Presente"_s,
            u"Vale Combustível"_s, u"Duplicata Mercantil"_s, u"Boleto Bancário"_s, u"Sem Pagamento"_s,
            u"Outros"_s};
}

QStringList TcadFormasRecebimento::CodigosNFe()
{
    return {u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"10"_s, u"11"_s,
            u"12"_s, u"13"_s, u"14"_s, u"15"_s, u"90"_s, u"99"_s};
}

TcadFormasRecebimento::TcadFormasRecebimento(QWidget *owner)
    : TmstLista(u"cadFormasRecebimento"_s, owner)
{
    setWindowTitle(u"Formas de Recebimento"_s);
    TdtmSistema *sistema = dtmSistema();
    TdtmQuistavell *quistavell = dtmQuistavell();
    // These are also the datasets the "Detalhes" editor reads, so they must be open before it is
    // shown.
    m_abertos.Abrir({&sistema->tblUsuarios, &sistema->tblRelatorios, &quistavell->tblFormasRecebimento,
                     &quistavell->tblFormasRecebimentoPrazos, &quistavell->tblFormasRecebimentoTaxas,
                     &quistavell->tblPrazosRecebimento, &quistavell->tblContasDespesas,
                     &quistavell->tblContasReceitas, &quistavell->tblContasCredito, &quistavell->tblContasCorrente,
                     &quistavell->tblCentrosCusto, &quistavell->tblReceitasSinteticas});

    // The datasets are already open through m_abertos, so the source is only pointed at the forms
    // of receipt.
    dtsDB->SetDataSet(&quistavell->tblFormasRecebimento);
    grdLista->AddColumn(u"TX_DESCRICAO"_s, 40, u"Descrição"_s);
    grdLista->AddColumn(u"CD_FORMARECEBIMENTO"_s, 20, u"Código NFe"_s);
    grdLista->SetPickList(u"CD_FORMARECEBIMENTO"_s, LegendasCodigoNFe(), CodigosNFe());
    ColunasMarcadas(grdLista, {{u"TP_LIMITE"_s, u"Limite"_s}});
    ColunaSituacao(grdLista);

    btnDetalhes = BotaoDaLista(this, u"btnDetalhes"_s, u"Detalhes"_s, [this] { btnDetalhesClick(); });
}

void TcadFormasRecebimento::FormClose()
{
    // The base close runs first, so the window is finished with the data before its datasets are
    // closed.
    TmstLista::FormClose();
    m_abertos.Fechar();
}

void TcadFormasRecebimento::btnDetalhesClick()
{
    // The editor is modal and owned by this list, and it works on the current row of
    // tblFormasRecebimento.
    DetalharLinha(dtmQuistavell()->tblFormasRecebimento, dtsDB,
                  [this] { (new TcadFormasRecebimentoEditar(this))->ShowModal(); });
}
