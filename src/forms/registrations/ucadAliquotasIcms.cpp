/*
 * Single-grid list of the ICMS and FCP rates per state. The constructor only binds the table and
 * defines the columns. FormShow opens the table after the base class's show handling, so the data
 * loads only when the window is shown.
 */
#include "forms/registrations/ucadAliquotasIcms.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

using namespace Qt::StringLiterals;

TcadAliquotasIcms::TcadAliquotasIcms(QWidget *owner)
    : TmstLista(u"cadAliquotasIcms"_s, owner)
{
    setWindowTitle(u"Alíquotas de ICMS por Estado"_s);
    dtsDB->SetDataSet(&dtmOvani()->tblIcms);
    grdLista->AddColumn(u"TX_ESTADO"_s, 8, u"Estado"_s);
    grdLista->SetPickList(u"TX_ESTADO"_s, SiglasEstados(), SiglasEstados());
    grdLista->AddColumn(u"PR_ICMS"_s, 10, u"ICMS (%)"_s);
    grdLista->AddColumn(u"PR_FCP"_s, 10, u"FCP (%)"_s);
}

void TcadAliquotasIcms::FormShow()
{
    TmstLista::FormShow();
    AbrirDatasets({&dtmOvani()->tblIcms});
}
