#pragma once

#include "core/umstRelatorio.h"
#include "platform/db/Query.h"

#include <functional>

class Dataset;
class DBLookupCombo;
class DBRadioGroup;
class FiltroMultiplo;
class FiltroPar;
class FiltroPeriodo;
class FiltroTexto;
class TmstRelatorioItens;

// The clients' cities, states or districts offered by the item filters: the
// statement set on the list's query and the column it answers.
struct LocalFiltrosItens {
    std::function<void(Query &lista)> preparar;
    QString coluna;
};

// What the item filter set stands on, given by the windows' side: the
// shared pairs (each made on its data module's list), the lists of the
// other filters, the clients' places, and the declaration of the filter
// struct the boxes fill (TmstRelatorio::Preencher), run at the end of the
// constructor.
struct FonteFiltrosItens {
    std::function<FiltroPar *(QWidget *parent)> cliente, vendedor, pontoVenda, classe, consignatario, fabricante;
    Dataset *clientes = nullptr;
    Dataset *classes = nullptr;
    Dataset *grupos = nullptr;
    Dataset *produtos = nullptr;
    Dataset *cfops = nullptr;
    LocalFiltrosItens cidade, estado, bairro;
    std::function<void(TmstRelatorioItens &janela)> preencher;
};

// The base of the item reports (ordered products, sold products): the
// item-report filter set in the window's grid, declared as the source
// says into the item reports' filter struct.
//
// Rows 0 to 3 of the grid: period (either bound may stay empty), client (or
// a list of clients), seller, point of sale, class (or a list), group,
// consignee, manufacturer, product (by description or code), CFOP (or a
// list, which then replaces the single CFOP), and the client's city, state
// and district (each or a list); row 4: batch, serial number and " Ordem ".
// The window adds its own groups and " Formato " from row 5 on.
class TmstRelatorioItens : public TmstRelatorio {
    Q_OBJECT
public:
    TmstRelatorioItens(const QString &name, const QString &titulo, const QString &tituloPeriodo,
                       const QString &nomeSerie, const FonteFiltrosItens &fonte, QWidget *parent = nullptr);
    ~TmstRelatorioItens() override;

    FiltroPeriodo *periodo;
    FiltroPar *cliente;
    FiltroMultiplo *clientes;
    FiltroPar *vendedor;
    FiltroPar *pontoVenda;
    FiltroPar *classe;
    FiltroMultiplo *classes;
    FiltroPar *grupo;
    FiltroPar *consignatario;
    FiltroPar *fabricante;
    FiltroPar *produto;
    DBLookupCombo *edtCodigo;
    FiltroPar *cfop;
    FiltroMultiplo *cfops;
    FiltroPar *cidade;
    FiltroMultiplo *cidades;
    FiltroPar *estado;
    FiltroMultiplo *estados;
    FiltroPar *bairro;
    FiltroMultiplo *bairros;
    FiltroTexto *lote;
    FiltroTexto *numeroSerie;
    DBRadioGroup *rdgOrdem;

    // The client places with their client counts.
    Query tblCidades;
    Query tblEstados;
    Query tblBairros;

private:
    void criarFiltrosProduto(const FonteFiltrosItens &fonte);
    void criarFiltrosLocais(const FonteFiltrosItens &fonte);
};
