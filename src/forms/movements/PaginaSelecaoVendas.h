#pragma once

#include <functional>
#include <memory>

class DBGrid;
class DBLookupCombo;
class Query;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TabSheet;
struct FiltroVendas;

// The sales window's "Selecionar" page: two rows of filter boxes (number,
// dates, status; client, cost centre, order number) with "&Selecionar", the
// grid of the listed sales (client by name, status by caption) and their
// total. The page reads its own lists of every client and cost centre while
// it is shown. Its controls keep the names the window has always given
// them, so the window takes them as its own members (as a window takes a
// designer form's controls):
//
//   class TmovVendas : public TmstDocumento, public PaginaSelecaoVendas
//   ...
//   MontarSelecaoVendas(tsSelecionar, dtmOvani()->tblVendas, [this] { btnFiltrarClick(); });
class PaginaSelecaoVendas {
public:
    PaginaSelecaoVendas();
    ~PaginaSelecaoVendas();
    PaginaSelecaoVendas(const PaginaSelecaoVendas &) = delete;
    PaginaSelecaoVendas &operator=(const PaginaSelecaoVendas &) = delete;

    // Builds the page on `pagina` over the listed `vendas`; "&Selecionar"
    // runs `selecionar`.
    void MontarSelecaoVendas(TabSheet *pagina, Query &vendas, std::function<void()> selecionar);
    // The boxes into the filter (its series already set): number and order
    // trimmed, the dates typed, the status letter, the client and cost
    // centre chosen (none when blank).
    void Ler(FiltroVendas &filtro) const;
    // "Valor Total: " of the sales listed now.
    void MostrarTotalSelecao();

    QLineEdit *edtSelCodigo = nullptr;
    QDateEdit *edtSelInicio = nullptr;
    QDateEdit *edtSelFim = nullptr;
    QComboBox *cmbSelSituacao = nullptr;
    QLineEdit *edtSelPedido = nullptr;
    DBLookupCombo *cmbSelCliente = nullptr;
    DBLookupCombo *cmbSelCentroCusto = nullptr;
    std::unique_ptr<Query> tblSelecionarCliente;
    std::unique_ptr<Query> tblSelecionarCentroCusto;
    DBGrid *grdSelecionar = nullptr;
    QLabel *lblTotalSelecao = nullptr;
    QPushButton *btnFiltrar = nullptr;

private:
    void montarFiltros(TabSheet *pagina, std::function<void()> selecionar);
    void montarGrade(TabSheet *pagina);

    Query *m_vendas = nullptr;
};
