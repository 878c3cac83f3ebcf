#pragma once

#include "core/umstMaster.h"

#include <memory>

class AjusteLoteAoGravar;
class DBComboBox;
class DBEdit;
class DBGrid;
class DBNavigator;
class DataSource;
class QLineEdit;
class QPushButton;
class SelecaoTemporaria;

// "Separação de Pedidos": one sales order opened by its number; the lot and
// serial taken from the shelf written on each item (the lot zero-filled to
// the module's lot width), an item split in two lots or neighbouring lines
// of one product and lot merged, the packing data and picking status of
// the order; "Componentes" opens the components of the current item.
// Works on the order datasets of the commercial data module, whose orders
// statement it gives back when it closes.
class TmovSeparacao : public TmstMaster {
    Q_OBJECT
public:
    explicit TmovSeparacao(QWidget *owner = nullptr);
    ~TmovSeparacao() override;

    QLineEdit *edtPedido;
    QPushButton *btnVisualizar;
    DataSource *dtsPedidos;
    DataSource *dtsProdutos;
    DBEdit *edtVolumes;
    DBEdit *edtEspecie;
    DBEdit *edtPesoBruto;
    DBEdit *edtPesoLiquido;
    DBComboBox *cmbSeparacao;
    DBNavigator *navPedido;
    DBGrid *grdProdutos;
    DBNavigator *navProdutos;
    QPushButton *btnDuplicar;
    QPushButton *btnUnir;
    QPushButton *btnComponentes;

    void btnVisualizarClick();
    void btnDuplicarClick();
    void btnUnirClick();
    void btnComponentesClick();

    void FormShow() override;
    void FormActivate() override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose() override;

private:
    void edtPedidoEnter();
    void habilitarAcoes();

    std::unique_ptr<SelecaoTemporaria> m_pedidos;
    std::unique_ptr<AjusteLoteAoGravar> m_lotes;
};
