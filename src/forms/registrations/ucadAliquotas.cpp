/*
 * Registration window for tax-rate groups. A header edit shows the group's description through the
 * window's data source, and a page holds an editable grid and navigator over the group's rows per
 * state. Both tables are opened before anything is bound. A group's rows per state are listed as
 * details to delete with it, and the header and the page are the editing controls.
 */
#include "forms/registrations/ucadAliquotas.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataSource.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TcadAliquotas::TcadAliquotas(QWidget *owner)
    : TmstCadastro(u"cadAliquotas"_s, owner)
{
    setWindowTitle(u"Alíquotas"_s);
    TdtmOvani *ovani = dtmOvani();
    AbrirDatasets({&ovani->tblAliquotas, &ovani->tblAliquotasCFOP});
    dtsDB->SetDataSet(&ovani->tblAliquotas);

    edtDescricao = NovoEdit(GroupBox1, u"edtDescricao"_s, dtsDB, u"TX_DESCRICAO"_s);
    auto *cabecalho = new QGridLayout(GroupBox1);
    cabecalho->addWidget(Rotulo(u"Descrição"_s, edtDescricao), 0, 0);
    cabecalho->addWidget(edtDescricao, 0, 1);

    const PartesGrade aliquotas =
        MontarGradeEditavel(TabSheet1, &ovani->tblAliquotasCFOP, u"Aliquotas"_s, u"btnNovaAliquota"_s, u"Aliquota"_s);
    // Of the parts MontarGradeEditavel built, only the grid and the navigator are kept as members.
    grdAliquotas = aliquotas.grade;
    navAliquotas = aliquotas.navegador;
    grdAliquotas->SetColumns({{u"CD_CFOP"_s, 8, u"CFOP"_s},
                              {u"TX_ESTADO"_s, 6, u"Estado"_s},
                              {u"CD_TRIBUTARIO_CONSUMIDOR"_s, 12, u"Sit. Trib. Consumidor"_s},
                              {u"CD_TRIBUTARIO_REVENDA"_s, 12, u"Sit. Trib. Revenda"_s},
                              {u"PR_ICMS_COMPRA"_s, 10, u"ICMS Compra"_s},
                              {u"PR_ICMS_CONSUMIDOR"_s, 10, u"ICMS Consumidor"_s},
                              {u"PR_ICMS_REVENDA"_s, 10, u"ICMS Revenda"_s}});
    // The state column offers the state acronyms, shown and stored as the same text.
    grdAliquotas->SetPickList(u"TX_ESTADO"_s, SiglasEstados(), SiglasEstados());

    SetSearchColumns({{u"TX_DESCRICAO"_s, 60, u"Descrição"_s}}, u"TX_DESCRICAO"_s);
    SetDeleteDetails({&ovani->tblAliquotasCFOP});
    SetEditingControls({GroupBox1, TabSheet1});
    resize(860, 520);
}
