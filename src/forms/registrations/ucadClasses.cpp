/*
 * Registration window for product classes, with an editable grid of groups on the first page. The
 * constructor opens the users and both tables, then builds the header and the grid. It also
 * declares the search columns, the detail deleted with a class, and the controls that are editable
 * only while editing. The new and modify overrides run the base handler first and then hand focus
 * to the description edit.
 */
#include "forms/registrations/ucadClasses.h"

#include "data/comercial/udtmOvani.h"
#include "core/JanelasCadastro.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataSource.h"

#include <QGridLayout>
#include <QTimer>

using namespace Qt::StringLiterals;

TcadClasses::TcadClasses(QWidget *owner)
    : TmstCadastro(u"cadClasses"_s, owner)
{
    setWindowTitle(u"Classes"_s);
    TdtmOvani *ovani = dtmOvani();
    AbrirUsuarios();
    AbrirDatasets({&ovani->tblClasses, &ovani->tblClassesGrupos});

    edtDescricao = NovoEdit(GroupBox1, u"edtDescricao"_s, dtsDB, u"TX_DESCRICAO"_s);
    edtCodigo = NovoEdit(GroupBox1, u"edtCodigo"_s, dtsDB, u"CD_CLASSE"_s);
    // The site combo shows Sim or Não and stores S or N; the groups grid stores the same letters
    // through its checkbox column.
    cmbSite = NovoCombo(GroupBox1, u"cmbSite"_s, dtsDB, u"TP_SITE"_s, {u"Sim"_s, u"Não"_s}, {u"S"_s, u"N"_s});
    auto *cabecalho = new QGridLayout(GroupBox1);
    LinhaRotulada(cabecalho, 0, {{u"Descrição"_s, edtDescricao}, {u"Código"_s, edtCodigo}, {u"Site"_s, cmbSite}});
    cabecalho->setColumnStretch(1, 1);

    pcClientes->setTabText(0, u"&Grupos"_s);
    const PartesGrade grupos =
        MontarGradeEditavel(TabSheet1, &ovani->tblClassesGrupos, u"Grupos"_s, u"btnNovoGrupo"_s, u"Grupo"_s);
    grdGrupos = grupos.grade;
    navGrupos = grupos.navegador;
    grdGrupos->SetColumns({{u"TX_DESCRICAO"_s, 40, u"Descrição"_s}, {u"CD_GRUPO"_s, 10, u"Código"_s}});
    grdGrupos->AddColumn(u"TP_SITE"_s, 6, u"Site"_s);
    grdGrupos->SetCheckBoxEditor(u"TP_SITE"_s, u"S"_s, u"N"_s);

    SetSearchColumns({{u"TX_DESCRICAO"_s, 40, u"Descrição"_s}, {u"CD_CLASSE"_s, 10, u"Código"_s}},
                     u"TX_DESCRICAO"_s);
    SetDeleteDetails({&ovani->tblClassesGrupos});
    SetEditingControls({GroupBox1, TabSheet1});
    ShowRecords(ovani->tblClasses);
    resize(640, 480);
}

void TcadClasses::btnNovoClick()
{
    TmstCadastro::btnNovoClick();
    // After the navigator's own insert.
    QTimer::singleShot(0, edtDescricao, [this] { edtDescricao->setFocus(); });
}

void TcadClasses::btnModificarClick()
{
    TmstCadastro::btnModificarClick();
    // singleShot with edtDescricao as its context defers the focus change to a later pass of the
    // event loop, and Qt drops the call if the edit no longer exists by then.
    QTimer::singleShot(0, edtDescricao, [this] { edtDescricao->setFocus(); });
}
