// The products window's measures: "Formatos" (shown in the edition
// "SOLVETA") with "Copiar Formatos", and "Tamanhos", the size grid of a
// product made by "Gerar Grade".
#include "forms/registrations/ucadProdutos.h"

#include "core/JanelasCadastro.h"
#include "data/comercial/ConsultasProdutos.h"
#include "data/comercial/udtmOvani.h"
#include "forms/registrations/ufrmSelecionarProduto.h"
#include "platform/db/Query.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/PageControl.h"

#include <QDialog>
#include <QGridLayout>
#include <QLayout>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

// Builds the "Formatos" tab: an editable grid over tblProdutosFormatos with quantity, width and
// length columns, and a button row under it with "Copiar Formatos".
void TcadProdutos::montarFormatos()
{
    tsFormatos = pcInformacoes->AddPage(u"tsFormatos"_s, u"Formatos"_s);
    // MontarGradeEditavel returns several parts; only the grid is kept here, so the formats'
    // navigator is reachable only through the tab's widgets.
    grdFormatos = MontarGradeEditavel(tsFormatos, &dtmOvani()->tblProdutosFormatos, u"Formatos"_s,
                                      u"btnNovoFormato"_s, u"Formato"_s)
                      .grade;
    grdFormatos->SetColumns({{u"NR_QUANTIDADE"_s, 10, u"Quantidade"_s},
                             {u"NR_LARGURA"_s, 10, u"Largura"_s},
                             {u"NR_COMPRIMENTO"_s, 10, u"Comprimento"_s}});
    btnCopiarFormatos = NovoBotao(tsFormatos, u"btnCopiarFormatos"_s, u"Copiar Formatos"_s);
    OnClick(btnCopiarFormatos, [this] { CopiarFormatos(); });
    tsFormatos->layout()->addItem(LinhaBotoes({btnCopiarFormatos}));
}

// Copies formats from another product: the user picks a product in a modal chooser, and that
// product's ID_PRODUTO goes to CopiarFormatosProduto.
void TcadProdutos::CopiarFormatos()
{
    Query &produtos = dtmOvani()->tblProdutos;
    // With no current product row there is nothing to copy into, unless a new product is being
    // inserted.
    if (produtos.IsEmpty() && produtos.State() != DatasetState::Insert)
        return;
    // The chooser scrolls its own query on the same connection, so moving through it never moves
    // tblProdutos' current row.
    Query lista(produtos.connection());
    AbrirProdutosPorDescricao(lista);
    // The QPointer becomes null if the dialog is destroyed during ShowModal, and deleting a null
    // pointer does nothing.
    QPointer<TfrmSelecionarProduto> seletor = new TfrmSelecionarProduto(&lista, this);
    const int resultado = seletor->ShowModal();
    delete seletor.data();
    // A cancelled chooser or an empty list copies nothing; otherwise the chooser's current row in
    // lista names the source product.
    if (resultado != QDialog::Accepted || lista.IsEmpty())
        return;
    CopiarFormatosProduto(lista.FieldByName(u"ID_PRODUTO"_s).AsInteger());
}

void TcadProdutos::montarTamanhos()
{
    TdtmOvani *ovani = dtmOvani();
    // The page goes in at the index tsSelecionar holds now, so "Tamanhos" takes that tab position
    // in pcClientes.
    tsTamanhos = pcClientes->InsertPage(tsSelecionar->PageIndex(), u"tsTamanhos"_s, u"Tamanhos"_s);
    QWidget *p = tsTamanhos;
    // The grid lookup is disabled and the two edits are read-only, so this tab only shows the size
    // data and never changes it.
    DBLookupCombo *grade = NovoLookup(p, u"cmbTamanho"_s, dtsDB, ovani->tblProdutos.FieldByName(u"TX_TAMANHOS"_s));
    grade->setEnabled(false);
    DBEdit *tamanho = NovoEdit(p, u"edtTamanho"_s, dtsDB, u"TX_TAMANHO"_s);
    tamanho->setReadOnly(true);
    DBEdit *codigo = NovoEdit(p, u"edtGrade"_s, dtsDB, u"CD_GRADE"_s);
    codigo->setReadOnly(true);
    auto *tamanhos = new QGridLayout(p);
    LinhaRotulada(tamanhos, 0, {{u"Grade de Tamanhos"_s, grade}});
    LinhaRotulada(tamanhos, 1, {{u"Tamanho"_s, tamanho}, {u"Código da Grade"_s, codigo}});
    // Row 2 takes the spare height so both rows stay at the top, and columns 1 and 3 (the controls
    // beside their labels) take the spare width.
    tamanhos->setRowStretch(2, 1);
    tamanhos->setColumnStretch(1, 1);
    tamanhos->setColumnStretch(3, 1);
}
