/*
 * List window of the CFOP codes. The grid shows the code, the title, the invoice direction and a
 * checkbox column per flag. A memo under the grid holds the long description of the current row.
 * Grid and memo share the window's data source, so the memo follows the selected code.
 */
#include "forms/registrations/ucadCFOP.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DataSource.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>

using namespace Qt::StringLiterals;

TcadCFOP::TcadCFOP(QWidget *owner)
    : TmstLista(u"cadCFOP"_s, owner)
{
    setWindowTitle(u"CFOP"_s);
    MostrarCadastro(dtsDB, dtmOvani()->tblCFOP);
    grdLista->AddColumn(u"CD_CFOP"_s, 8, u"CFOP"_s);
    grdLista->AddColumn(u"TX_TITULO"_s, 30, u"Título"_s);
    grdLista->AddColumn(u"TP_NF"_s, 8, u"NF"_s);
    // The invoice column shows Saída or Entrada and stores S or E.
    grdLista->SetPickList(u"TP_NF"_s, {u"Saída"_s, u"Entrada"_s}, {u"S"_s, u"E"_s});
    ColunasMarcadas(grdLista, {{u"TP_ICMS"_s, u"ICMS"_s},
                               {u"TP_IPI"_s, u"IPI"_s},
                               {u"TP_VENDA"_s, u"Venda"_s},
                               {u"TP_DEVOLUCAO"_s, u"Devolução"_s},
                               {u"TP_COMISSAO"_s, u"Comissão"_s},
                               {u"TP_IMPORTACAO"_s, u"Importação"_s},
                               {u"TP_EXPORTACAO"_s, u"Exportação"_s}});

    edtDescricao = NovoMemo(grpLista, u"edtDescricao"_s, dtsDB, u"TL_DESCRICAO"_s);
    edtDescricao->setMaximumHeight(110);
    grpLista->layout()->addWidget(Rotulo(u"Descrição"_s, edtDescricao));
    grpLista->layout()->addWidget(edtDescricao);
}
