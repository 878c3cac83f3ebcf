#pragma once

#include "core/umstMaster.h"
#include "platform/db/Query.h"

class DBGrid;
class DBLookupCombo;
class DBNavigator;
class Dataset;
class QLabel;
class QVBoxLayout;

// The base of the quotes' and orders' item dialogs: a grid over the items
// (or an item's components) with "Confirmar" and "Cancelar"; a lot typed
// in the grid (CD_LOTE) is kept padded with zeros to 6 characters, when its
// cell is left and before the row posts. A row still being edited is
// cancelled when the dialog closes.
class TmstItensDocumento : public TmstMaster {
    Q_OBJECT
public:
    TmstItensDocumento(const QString &nome, const QString &titulo, Dataset &linhas, QWidget *parent = nullptr);

    DBGrid *grdItens;
    DBNavigator *navItens;

    void FormClose() override;

protected:
    Dataset &Linhas() const { return m_linhas; }
    // The dialog's layout, for the rows a dialog adds above or below the grid.
    QVBoxLayout *Area() const { return m_area; }

private:
    void preencherLote();

    Dataset &m_linhas;
    QVBoxLayout *m_area;
};

// The components dialog of a quote's or an order's item: the item's product
// (read-only) above the grid of its components (code, description, unit,
// quantity, lot); the component combo offers only the alternatives of the
// component's position in the product's composition.
class TmstComponentesDocumento : public TmstItensDocumento {
    Q_OBJECT
public:
    TmstComponentesDocumento(const QString &nome, const QString &titulo, Dataset &itens, Dataset &componentes,
                             QWidget *parent = nullptr);

    QLabel *lblProduto;
    DBLookupCombo *cmbComponente;
    // The alternatives of the current component's position.
    Query qryAlternativas;

protected:
    int ProdutoDoItem() const;

private:
    void lerAlternativas();

    Dataset &m_itens;
    int m_posicao = -1;
};
