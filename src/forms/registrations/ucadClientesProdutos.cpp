/*
 * A read-only grid over its own query on the system database. The query is linked by ID_CLIENTE to
 * tblClientes as its master, so its rows follow the financial module's current client. It is
 * opened each time the window shows and closed when it closes, so every showing reads the sales
 * again.
 */
#include "forms/registrations/ucadClientesProdutos.h"

#include "core/udtmSistema.h"
#include "data/comercial/ConsultasCadastros.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/GradeLeitura.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DialogService.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TcadClientesProdutos::TcadClientesProdutos(QWidget *owner)
    : TmstMaster(u"cadClientesProdutos"_s, owner),
      qryProdutos(std::make_unique<Query>(dtmSistema()->IBODatabase))
{
    setWindowTitle(u"Produtos Comprados"_s);
    qryProdutos->SetName(u"qryProdutos"_s);
    PrepararProdutosComprados(*qryProdutos);
    // The master link makes the query's parameter the current tblClientes row's ID_CLIENTE.
    qryProdutos->SetMasterSource(&dtmQuistavell()->tblClientes, u"ID_CLIENTE"_s);
    qryProdutos->DeclareField(u"DT_VENDA"_s).SetDisplayFormat(u"dd/mm/yyyy"_s);
    qryProdutos->DeclareField(u"NR_QUANTIDADE"_s).SetDisplayFormat(u"#,###.##"_s);

    grdProdutos = NovaGradeLeitura(ClientArea(), u"grdProdutos"_s, qryProdutos.get(),
                                   {{u"DT_VENDA"_s, 10, u"Data Venda"_s},
                                    {u"TP_VENDA"_s, 4, u"Tipo"_s},
                                    {u"CD_PRODUTO"_s, 12, u"Código"_s},
                                    {u"TX_DESCRICAO"_s, 40, u"Descrição"_s},
                                    {u"NR_QUANTIDADE"_s, 10, u"Quantidade"_s},
                                    {u"TX_UNIDADE"_s, 4, u"Un"_s},
                                    {u"VL_UNITARIO"_s, 12, u"Valor Unitário"_s},
                                    {u"VL_TOTAL"_s, 12, u"Total"_s}});
    grdProdutos->SetRowSelect(true);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(grdProdutos);
    resize(960, 420);
}

TcadClientesProdutos::~TcadClientesProdutos() = default;

void TcadClientesProdutos::FormShow()
{
    TmstMaster::FormShow();
    // The wait cursor lasts only while Open runs, until the end of this scope.
    WaitCursor ampulheta;
    qryProdutos->Open();
}

void TcadClientesProdutos::FormClose()
{
    TmstMaster::FormClose();
    // Closed after the base close, so nothing stays open between showings.
    qryProdutos->Close();
}
