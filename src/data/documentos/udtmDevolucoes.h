#pragma once

// Qt first: moc cannot read the standard library's concepts before it.
#include <QObject>

#include "core/Documento.h"
#include "core/InstanciaGlobal.h"
#include "core/SelecaoFiltrada.h"
#include "platform/db/Query.h"

#include <QDate>
#include <QString>

class TdtmOvani;

// The products a client returns as a document on the returns datasets of
// the commercial module (tblDevolucoes, tblDevolucoesProdutos): the item
// and header calculations, the copy of a sale, the tidy-up when the items
// grid is left, and the user actions (cancel, delete), each in one
// transaction. Made by the returns window (or a test) over the commercial
// data module, and gone before it; reached through dtmDevolucoes().
//
// A return's value is a voucher the client spends (VL_SALDO, what is left
// of VL_TOTAL): once any of it was spent the return can no longer be
// modified, cancelled or deleted, and no calculation raises the balance.
class TdtmDevolucoes : public QObject {
    Q_OBJECT
public:
    explicit TdtmDevolucoes(TdtmOvani &ovani);
    ~TdtmDevolucoes() override;

    Documento Devolucao;

    // The current item's total from its price, quantity and discount; the
    // header sums follow when it is positive.
    void CalcularProduto();
    // The header total; `campoAlterado` "PR_DESCONTO" when the discount
    // percent was left (the percent governs), otherwise the discount value
    // governs.
    void CalcularTotal(const QString &campoAlterado = QString());

    // The sales of the client (all sales for no client) offered for a copy.
    void AbrirVendasCliente(int cliente);
    Query qryVendas;
    // What the returns window shows and reads, opened as it opens: the lists
    // its boxes name (settings, clients, revenue accounts, document kinds,
    // sellers, stock places, products) when closed, every client's sales, no
    // return yet, and the returns' items.
    void AbrirListas();
    // The return with a sale and no items yet takes the sale's header data
    // and every item of it, in the sale's order (one transaction). False
    // when there was nothing to copy.
    bool CopiarVenda();
    // The items grid left: items without a product go, neighbouring items of
    // the same product and lot become one with the summed quantity, and
    // every item is worked out again (one transaction).
    ResultadoDocumento ArrumarItens();
    // The client chosen: its price table, else the settings' one.
    void AplicarTabelaCliente();
    // "Apagar Produto": while the return is being edited, the current item
    // goes after the question.
    ResultadoDocumento ApagarItem();

    // "Modificar" allowed (refused with its message when the voucher was
    // spent); "Cancelar Devolução"; "Apagar" (the number given back once the
    // delete committed).
    ResultadoDocumento ConferirModificacao();
    ResultadoDocumento CancelarDevolucao();
    ResultadoDocumento ApagarDevolucao();

    // Text of the refusal of a spent voucher.
    static QString TextoValeUtilizado();

private:
    void recusarValeUtilizado();
    void trocarProduto();
    QString colunaPreco();

    TdtmOvani &m_ovani;
    bool m_copiando = false;
    InstanciaGlobal<TdtmDevolucoes> m_instancia{this};
};

// The returns document of the run (null while no returns window is open).
TdtmDevolucoes *dtmDevolucoes();

// The returns' "Selecionar" page: number, client, both dates (only when
// both are given) and status, each a bound value, ordered by number.
struct FiltroDevolucoes {
    QString codigo;
    int cliente = 0;
    QDate inicio, fim;
    QString situacao;
};
SelecaoFiltrada SelecaoDevolucoes(const FiltroDevolucoes &filtro);
// The returns dataset reopened empty.
void AbrirDevolucoesVazias(Query &devolucoes);
// The returns dataset reopened on the last return in the selections' order
// (the highest number), which is current; empty without returns.
void AbrirUltimaDevolucao(Query &devolucoes);
// The header of the printed return: number, date, client's name and
// address, observations and total of the return `id`.
void AbrirCabecalhoDevolucao(Query &cabecalho, int id);
