#pragma once

#include "forms/reports/umstRelatorio.h"
#include "platform/db/Query.h"

class DBLookupCombo;
class DBRadioGroup;
class FiltroMultiplo;
class FiltroPar;
class FiltroPeriodo;
class FiltroTexto;
struct FiltroItensDocumento;

// The base of the item reports (ordered products, sold products): the
// item-report filter set in the window's grid, read into a FiltroItensDocumento.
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
                       const QString &nomeSerie, QWidget *parent = nullptr);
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

protected:
    // The filters' values (a list with nothing ticked refuses the run with
    // a message, before any SQL); the format is the window's.
    void LerFiltrosItens(FiltroItensDocumento &filtro) const;
    // TX_TITULO (class, group, manufacturer, point of sale, consignee,
    // seller, product) and TX_PERIODO of the run.
    void DefinirTextosItens();

private:
    void criarFiltrosProduto();
    void criarFiltrosLocais();
};
