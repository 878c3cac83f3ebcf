/*
 * Builds the lot-assignment window and runs its two actions on the system database connection. The
 * constructor lays out a period filter, route and driver pickers, two read-only grids over
 * qryEntregas and qryProdutos, and a lot box with "Lançar". "Visualizar" turns the filters into a
 * FiltroEntregas, applies its SQL to qryEntregas, then selects the items of the same period, route
 * and driver into qryProdutos. "Lançar" needs qryProdutos open and on a row, so it only does
 * anything after a "Visualizar".
 */
#include "forms/movements/ufrmEntregasLotes.h"

#include "core/GradeLeitura.h"
#include "core/JanelasCadastro.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/estoque/EntregasLotes.h"
#include "data/relatorios/ConsultasEntregas.h"
#include "forms/movements/EscolhaFiltro.h"
#include "core/FiltrosRelatorio.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TfrmEntregasLotes::TfrmEntregasLotes(QWidget *owner)
    : TmstMaster(u"frmEntregasLotes"_s, owner), qryEntregas(dtmSistema()->IBODatabase),
      qryProdutos(dtmSistema()->IBODatabase)
{
    setWindowTitle(u"Atribuição de Lotes por Entrega"_s);
    qryEntregas.SetName(u"qryEntregas"_s);
    qryProdutos.SetName(u"qryProdutos"_s);
    TdtmOvani *ovani = dtmOvani();
    QWidget *area = ClientArea();

    periodo = new FiltroPeriodo(area);
    const QDate hoje = QDate::currentDate();
    // The period starts as today to today.
    periodo->Definir(hoje, hoje);
    // Each picker is built over an ovani lookup table with its key and shown text fields;
    // btnVisualizarClick reads the chosen key through ChaveEscolhida.
    rota = new FiltroPar(area, u" Rota "_s, u"chkRota"_s, u"edtRota"_s, ovani->tblRotas, u"ID_ROTA"_s,
                         u"TX_DESCRICAO"_s, u"Rota: "_s);
    motorista = new FiltroPar(area, u" Motorista "_s, u"chkMotorista"_s, u"edtMotorista"_s, ovani->tblMotoristas,
                              u"ID_MOTORISTA"_s, u"TX_NOME"_s, u"Motorista: "_s);
    btnVisualizar = NovoBotao(area, u"btnVisualizar"_s, u"Visualizar"_s);
    OnClick(btnVisualizar, [this] { btnVisualizarClick(); });

    grdEntregas = NovaGradeLeitura(area, u"grdEntregas"_s, &qryEntregas,
                                   {{u"TX_CLIENTE"_s, 40, u"Cliente"_s}, {u"CD_CLIENTE"_s, 10, u"Código"_s}});

    grdProdutos = NovaGradeLeitura(area, u"grdProdutos"_s, &qryProdutos,
                                   {{u"CD_PRODUTO"_s, 10, u"Código"_s},
                                    {u"TX_PRODUTO"_s, 40, u"Descrição"_s},
                                    {u"TX_UNIDADE"_s, 5, u"Unid."_s},
                                    {u"NR_QUANTIDADE"_s, 10, u"Quantidade"_s},
                                    {u"CD_LOTE"_s, 12, u"Lote"_s}});

    edtLote = new QLineEdit(area);
    edtLote->setObjectName(u"edtLote"_s);
    edtLote->setMaxLength(20);
    btnLancar = NovoBotao(area, u"btnLancar"_s, u"Lançar"_s);
    OnClick(btnLancar, [this] { btnLancarClick(); });

    auto *layout = new QGridLayout(area);
    layout->addWidget(periodo, 0, 0);
    layout->addWidget(rota, 0, 1);
    layout->addWidget(motorista, 0, 2);
    layout->addWidget(btnVisualizar, 0, 3, Qt::AlignBottom);
    layout->addWidget(grdEntregas, 1, 0, 1, 4);
    layout->addWidget(grdProdutos, 2, 0, 1, 4);
    auto *lancamento = new QHBoxLayout;
    lancamento->addStretch(1);
    lancamento->addWidget(Rotulo(u"Lote"_s, edtLote));
    lancamento->addWidget(edtLote);
    lancamento->addWidget(btnLancar);
    layout->addLayout(lancamento, 3, 0, 1, 4);
    // The products grid gets twice the spare height that the deliveries grid gets.
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 2);
    // Column 0, the period, stretches 2 and the route and driver columns 1 each; the button column
    // gets no stretch factor here.
    for (int coluna : {0, 1, 2})
        layout->setColumnStretch(coluna, coluna == 0 ? 2 : 1);
    resize(820, 600);
}

TfrmEntregasLotes::~TfrmEntregasLotes() = default;

void TfrmEntregasLotes::btnVisualizarClick()
{
    FiltroEntregas entregas;
    entregas.inicio = periodo->Inicio();
    entregas.fim = periodo->Fim();
    // Each key comes from ChaveEscolhida, given the warning text that belongs to that picker.
    entregas.rota = ChaveEscolhida(*rota, u"Selecione a Rota."_s);
    entregas.motorista = ChaveEscolhida(*motorista, u"Selecione o Motorista."_s);
    // The SQL is applied before Open, so the query opens with the new filter.
    SqlEntregas(entregas).Aplicar(qryEntregas);
    qryEntregas.Open();

    // The items filter swaps an invalid start or end for ConsultaRelatorio::DataVazia(), while the
    // deliveries filter keeps the dates as read; for example, an empty end gives DataVazia for fim
    // only.
    FiltroEntregasLotes itens{entregas.inicio.isValid() ? entregas.inicio : ConsultaRelatorio::DataVazia(),
                              entregas.fim.isValid() ? entregas.fim : ConsultaRelatorio::DataVazia(), entregas.rota,
                              entregas.motorista};
    SelecionarItensEntregas(qryProdutos, itens);
    qryProdutos.Open();
}

void TfrmEntregasLotes::btnLancarClick()
{
    // With the query closed or empty there is no current ID_ITEM to write the lot on.
    if (!qryProdutos.Active() || qryProdutos.IsEmpty()) {
        Dialogs().Warning(u"Selecione o produto que recebe o lote."_s);
        return;
    }
    // The item id is read before the reopen below, because Close and Open move the cursor.
    const int item = qryProdutos.FieldByName(u"ID_ITEM"_s).AsInteger();
    LancarLoteEntrega(dtmSistema()->IBODatabase, item, edtLote->text());
    // Reopening shows the lot just written; Locate then brings the cursor back to the same item
    // row.
    qryProdutos.Close();
    qryProdutos.Open();
    qryProdutos.Locate(u"ID_ITEM"_s, item);
}
