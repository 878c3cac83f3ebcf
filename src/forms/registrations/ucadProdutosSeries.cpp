/*
 * Opens tblProdutosSeries and fills the client area with an editable grid and its navigator, both
 * kept as members, showing a single CD_SERIE column.
 */
#include "forms/registrations/ucadProdutosSeries.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBGrid.h"

using namespace Qt::StringLiterals;

TcadProdutosSeries::TcadProdutosSeries(QWidget *owner)
    : TmstMaster(u"cadProdutosSeries"_s, owner)
{
    setWindowTitle(u"Números de Séries"_s);
    Query &series = dtmOvani()->tblProdutosSeries;
    AbrirDatasets({&series});
    const PartesGrade partes = MontarGradeEditavel(ClientArea(), &series, u"Series"_s, u"btnNovaSerie"_s, u"Serie"_s);
    grdSeries = partes.grade;
    navSeries = partes.navegador;
    grdSeries->AddColumn(u"CD_SERIE"_s, 30, u"Número de Série"_s);
    resize(420, 400);
}
