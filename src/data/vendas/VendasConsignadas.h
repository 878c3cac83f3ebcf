#pragma once

#include "core/Documento.h"
#include "platform/base/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

// The settlement of a client's consigned sales (sales with status 'C'):
// the search of one client's consigned sales of a series in a period (the
// sales dataset of the commercial module shows them), the products summed
// over them (qryProdutosConsignados), the quantities the client brings
// back (memDevolucao: tx_descricao, qtde, vl_unitario, vl_total,
// id_produto), and the final sale of what was kept.
//
// A settled consigned sale keeps its status 'C' and names its final sale
// (ID_VENDA_DEFINITIVA), written in the same transaction: a later search or
// settlement leaves it out, so the same goods are never billed twice (a
// final sale deleted or cancelled frees them again).
class BaixaConsignados {
public:
    BaixaConsignados();

    struct Pesquisa {
        int serie = 0;
        int cliente = 0;
        QDate inicio, fim;
    };
    // "&Selecionar": false (after its message) without client or period, or
    // when no unsettled consigned sale matches. `avisar` false: no message
    // when nothing matches (the list refreshed after a settlement).
    bool Pesquisar(const Pesquisa &pesquisa, bool avisar = true);
    const std::vector<int> &VendasEncontradas() const { return m_vendas; }
    // The sum of VL_TOTAL of the sales found, and of the summed products.
    Currency ValorVendas() const { return m_valorVendas; }
    Currency TotalConsignado() const { return m_totalConsignado; }
    // The sum of vl_total of the returned rows.
    Currency TotalDevolvido();

    // A returned product: a new row ("Inserir") or the current row rewritten
    // ("Confirmar"). Refused with its message when the product is not among
    // the consigned ones, the quantity is not positive, or the quantities
    // returned of the product (its other rows included) would exceed what
    // was sold. The price is the product's price of `tabela` (A to F; any
    // other: A).
    bool Devolver(int produto, double quantidade, const QString &tabela, bool reescrever);
    // What the client keeps of a product: sold minus every returned row.
    double QuantidadeMantida(int produto);

    struct Baixa {
        int estoque = 0;
        int centroCusto = 0;
        // The price table chosen (the returned rows were priced by it);
        // empty: the new sale's default table.
        QString tabela;
    };
    // "Gerar Venda Definitiva": one new sale (the sales dataset's rules give
    // its id, defaults and number) of the kept quantities priced by its
    // table, the consigned sales linked to it, all in one
    // transaction; its id in sistema.ini ([Codigo] id_venda). `passo` runs
    // once per product while the kept quantities are read, before the new
    // sale takes a number (a window lets the user stop there by raising
    // EAbort: nothing stays, no number is used).
    ResultadoDocumento GerarVendaDefinitiva(const Baixa &baixa, const std::function<void()> &passo = {});
    int UltimaVendaGerada() const { return m_vendaGerada; }

    Query qryProdutosConsignados;
    MemTable memDevolucao;

    // The texts of the search's refusals.
    static QString TextoSemCliente();
    static QString TextoSemPeriodo();
    static QString TextoSemVendas();
    static QString TextoQuantidadeExcedida();
    static QString TextoProdutoNaoConsignado();
    static QString TextoJaBaixadas();

private:
    bool localizarConsignado(int produto);
    double devolvidoDoProduto(int produto, bool semLinhaAtual);

    Pesquisa m_pesquisa;
    std::vector<int> m_vendas;
    Currency m_valorVendas, m_totalConsignado;
    int m_vendaGerada = 0;
};

