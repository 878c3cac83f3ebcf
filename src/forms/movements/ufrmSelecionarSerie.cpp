/*
 * Lists the free serial numbers of one product in an in-memory table and lets the user accept one.
 * The constructor defines tblSeries with a single CD_SERIE field and builds the grid and buttons
 * through MontarEscolha. FormShow refills the table from SeriesLivres for IdProduto, so IdProduto
 * must be set before the window is shown. SelecionarSerieProduto runs these steps in order and
 * reads Serie() after the modal loop.
 */
#include "forms/movements/ufrmSelecionarSerie.h"

#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "data/estoque/SeriesLivres.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

TfrmSelecionarSerie::TfrmSelecionarSerie(QWidget *owner) : TmstMaster(u"frmSelecionarSerie"_s, owner)
{
    setWindowTitle(u"Selecionar Número de Série"_s);
    tblSeries.SetName(u"tblSeries"_s);
    tblSeries.AddField(u"CD_SERIE"_s, FieldType::String, 20);
    // The table is opened only once, here; FormShow only empties and refills it.
    tblSeries.Open();

    lblProduto = new QLabel(ClientArea());
    lblProduto->setObjectName(u"lblProduto"_s);
    const PartesEscolha partes = MontarEscolha(this, ClientArea(), &tblSeries, u"btnConfirmar"_s, u"Con&firmar"_s,
                                               u"btnCancelar"_s, u"&Cancelar"_s);
    grdSeries = partes.grade;
    grdSeries->setObjectName(u"grdSeries"_s);
    btnConfirmar = partes.aceitar;
    btnCancelar = partes.recusar;
    grdSeries->AddColumn(u"CD_SERIE"_s, 20, u"Número de Série"_s);
    lblMensagem = new QLabel(u"NÃO EXISTEM NÚMEROS DE SÉRIE DISPONÍVEIS PARA ESTE PRODUTO "_s, ClientArea());
    lblMensagem->setObjectName(u"lblMensagem"_s);
    lblMensagem->setWordWrap(true);
    lblMensagem->setAlignment(Qt::AlignCenter);
    lblMensagem->setVisible(false);
    // The two labels go on top only when the client area's layout is a QVBoxLayout; with any other
    // layout they get no place in it.
    if (auto *area = qobject_cast<QVBoxLayout *>(ClientArea()->layout())) {
        area->insertWidget(0, lblProduto);
        area->insertWidget(1, lblMensagem);
    }
    resize(420, 360);
}

QString TfrmSelecionarSerie::Serie() const
{
    // An empty table gives an empty string instead of reading a field.
    return tblSeries.IsEmpty() ? QString() : tblSeries.FieldByName(u"CD_SERIE"_s).AsString();
}

void TfrmSelecionarSerie::FormShow()
{
    TmstMaster::FormShow();
    Connection &conexao = dtmSistema()->IBODatabase;
    lblProduto->setText(DescricaoProdutoSerie(conexao, IdProduto));

    // Cleared before the fill so that a second show does not keep serials listed earlier.
    tblSeries.EmptyTable();
    for (const QString &serie : SeriesLivres(conexao, IdProduto)) {
        tblSeries.Append();
        tblSeries.FieldByName(u"CD_SERIE"_s).SetAsString(serie);
        tblSeries.Post();
    }
    // After the appends, First makes the first serial the current row, which Serie returns if the
    // user confirms without moving.
    tblSeries.First();
    // For example, zero serials hides the grid and Confirmar and shows the message, leaving only
    // Cancelar.
    const bool haSeries = !tblSeries.IsEmpty();
    grdSeries->setVisible(haSeries);
    btnConfirmar->setVisible(haSeries);
    lblMensagem->setVisible(!haSeries);
}

QString SelecionarSerieProduto(QWidget *dono, int produto)
{
    // Owned here rather than freed on close: the choice is read after the
    // modal loop returns, and the window goes with this function whatever
    // closed it.
    auto seletor = std::make_unique<TfrmSelecionarSerie>(dono);
    seletor->SetFreeOnClose(false);
    seletor->IdProduto = produto;
    const bool escolhida = seletor->ShowModal() == QDialog::Accepted;
    // A rejected dialog returns an empty string even when serials were listed.
    return escolhida ? seletor->Serie() : QString();
}
