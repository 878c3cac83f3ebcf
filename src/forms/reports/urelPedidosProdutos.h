#pragma once

#include "forms/reports/umstRelatorio.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDatasetPipeline.h"

#include <array>
#include <memory>

class DBLookupCombo;
class DBRadioGroup;
class FiltroMultiplo;
class FiltroPar;
class FiltroPeriodo;
class FiltroTexto;

// "Relatório de Produtos Pedidos": the items of the sales orders (neither
// cancelled nor of quantity 0 or less) in nine formats, with the item
// filters: period (either bound may stay empty), client (or a list of
// clients), seller, point of sale, class (or a list), group, consignee,
// manufacturer, product (by description or code), CFOP (or a list, which
// then replaces the single CFOP), batch, serial number, and the client's
// city, state and district (each or a list).
class TrelPedidosProdutos : public TmstRelatorio {
    Q_OBJECT
public:
    explicit TrelPedidosProdutos(QWidget *parent = nullptr);
    ~TrelPedidosProdutos() override;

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
    DBRadioGroup *rdgFormato;

    // The client places with their client counts.
    Query tblCidades;
    Query tblEstados;
    Query tblBairros;

    Query qryPedidos;
    ReportDatasetPipeline pplPedidos{&qryPedidos};
    // One per format (" Formato ").
    std::array<std::unique_ptr<Report>, 9> relatorios;

    void btnVisualizarClick() override;

private:
    void criarFiltrosProduto();
    void criarFiltrosLocais();
};
