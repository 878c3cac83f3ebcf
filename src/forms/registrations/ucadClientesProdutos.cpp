#include "forms/registrations/ucadClientesProdutos.h"

#include "core/udtmSistema.h"
#include "data/comercial/ConsultasCadastros.h"
#include "data/financeiro/udtmQuistavell.h"
#include "core/JanelasCadastro.h"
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
    qryProdutos->SetMasterSource(&dtmQuistavell()->tblClientes, u"ID_CLIENTE"_s);
    qryProdutos->DeclareField(u"DT_VENDA"_s).SetDisplayFormat(u"dd/mm/yyyy"_s);
    qryProdutos->DeclareField(u"NR_QUANTIDADE"_s).SetDisplayFormat(u"#,###.##"_s);

    grdProdutos = NovaGrade(ClientArea(), u"grdProdutos"_s, qryProdutos.get());
    grdProdutos->SetReadOnly(true);
    grdProdutos->SetRowSelect(true);
    grdProdutos->SetColumns({{u"DT_VENDA"_s, 10, u"Data Venda"_s, true},
                             {u"TP_VENDA"_s, 4, u"Tipo"_s, true},
                             {u"CD_PRODUTO"_s, 12, u"Código"_s, true},
                             {u"TX_DESCRICAO"_s, 40, u"Descrição"_s, true},
                             {u"NR_QUANTIDADE"_s, 10, u"Quantidade"_s, true},
                             {u"TX_UNIDADE"_s, 4, u"Un"_s, true},
                             {u"VL_UNITARIO"_s, 12, u"Valor Unitário"_s, true},
                             {u"VL_TOTAL"_s, 12, u"Total"_s, true}});
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(grdProdutos);
    resize(960, 420);
}

TcadClientesProdutos::~TcadClientesProdutos() = default;

void TcadClientesProdutos::FormShow()
{
    TmstMaster::FormShow();
    WaitCursor ampulheta;
    qryProdutos->Open();
}

void TcadClientesProdutos::FormClose()
{
    TmstMaster::FormClose();
    qryProdutos->Close();
}
