#pragma once

#include "core/umstMaster.h"
#include "platform/ui/DBGrid.h"

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class Query;
struct FaturamentoVenda;

// Base of the sales window's billing dialogs: the pending documents of one
// kind in a grid, a box where a document's code is typed, and the buttons
// that bill the current document into the sale and remove it from the sale.
class TmovVendasFaturar : public TmstMaster {
    Q_OBJECT
public:
    struct Tipo {
        QString nome;
        QString titulo;
        std::vector<DBGrid::Column> colunas;
        QString rotuloCodigo;   // the code box's caption
        QString campoCodigo;    // the column the typed code is looked up in
        QString campoId;        // the document's key
        QString naoEncontrado;  // a typed code that is not listed
        QString textoFaturar, textoRemover;
        std::function<void(Query &)> selecionar;
        std::function<FaturamentoVenda(int)> faturar;
        std::function<void(int)> remover;
        bool fecharAoFaturar = false;
    };
    TmovVendasFaturar(const Tipo &tipo, QWidget *owner);
    ~TmovVendasFaturar() override;

    // No document of the kind is pending.
    bool Vazio() const;

    DBGrid *grdDocumentos;
    QLineEdit *edtCodigo;
    QPushButton *btnFaturar;
    QPushButton *btnRemover;

    void btnFaturarClick();
    void btnRemoverClick();
    // The code box was left: the document of that code is billed.
    void edtCodigoExit();

private:
    Tipo m_tipo;
    std::unique_ptr<Query> m_documentos;
};
