#pragma once

#include "platform/base/Currency.h"
#include "platform/ui/DialogService.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Dataset;
class Field;
class Query;

// What the database's handler says of a row another workstation changed.
inline const QString MensagemAtualizacaoSimultanea = QStringLiteral("Ocorreu uma atualização simultânea de registro.");

// How long a document action (and a billing into a sale) waits for a row
// another workstation holds in its open transaction (the sale's client, a
// voucher, an order line): held longer, the action stops with the
// database's "in use" message and writes nothing.
inline constexpr int EsperaDocumentoSegundos = 10;

// What became of a user action on a document: done, refused (the message
// the user was shown, empty when a dataset rule or the database said why,
// and the control the focus goes to), or given up at a question.
struct ResultadoDocumento {
    enum class Situacao { Feito, Recusado, Desistiu };
    Situacao situacao = Situacao::Feito;
    QString mensagem;
    // The objectName of the control that takes the focus; empty: it stays.
    QString foco;
    bool Feito() const { return situacao == Situacao::Feito; }
};

// Inside a document action: refuses it. The action's transaction rolls back
// (nothing of it stays), then the message is shown once in a box of `tipo`
// and the action returns Recusado with the message and the focus.
[[noreturn]] void RecusarDocumento(const QString &mensagem, const QString &foco = QString(),
                                   DialogService::Kind tipo = DialogService::Kind::Warning);
// Inside a document action: the user said No; nothing stays, nothing shown.
[[noreturn]] void DesistirDocumento();

// The rows of a document's items, read without moving the items' cursor
// (what a totals formula walks over).
class LinhasDocumento {
public:
    explicit LinhasDocumento(Dataset &itens);
    int Quantidade() const { return m_quantidade; }
    Currency Valor(int linha, const Field &campo) const;
    double Numero(int linha, const Field &campo) const;
    // The money of `campo` over every row.
    Currency Soma(const Field &campo) const;

private:
    Dataset &m_itens;
    int m_quantidade;
};

// A box of a document window's totals panel: its control's name, the
// header's column and the caption beside it; with `recalcula`, leaving the
// box while the document is being edited works the totals out again
// (Documento::RecalcularAoSair with the column).
struct TotalDocumento {
    QString caixa;
    QString campo;
    QString rotulo;
    bool recalcula = false;
};

// A document (a quote, an order, a sale, a return...) declared once on its
// data module: the header dataset, its items (with an item's own details,
// such as a sale item's components), its payments, the header totals with
// the Part's formulas, what is read-only, and the texts of its actions:
//
//   Documento venda(tblVendas);
//   venda.Itens(tblVendasProdutos, {&tblVendasComponentes})
//       .Parcelas(tblVendasRecebimentos)
//       .Chaves("ID_VENDA", "CD_VENDA", "ID_ITEM")
//       .Totais([this](LinhasDocumento &itens) { SomarProdutos(itens); })
//       .SomenteLeitura({"VL_SUBTOTAL", "VL_TOTAL", "TP_SITUACAO"});
//
// The totals run after every item post and delete, after an item edit is
// cancelled and after the items are read again (a rollback), while the
// header is being added or modified (the only time a window changes its
// items; a browsed header keeps what is stored).
//
// The user actions (confirm, cancel, delete, duplicate) each run in one
// transaction: a refusal (RecusarDocumento, a dataset rule's Abort(), a
// database refusal) leaves header, items and payments as the database holds
// them and the header still being edited when it was. A document's own
// rules go in the hooks, in the Part's order; they refuse with
// RecusarDocumento.
class Documento {
public:
    explicit Documento(Query &cabecalho);
    ~Documento();
    Documento(const Documento &) = delete;
    Documento &operator=(const Documento &) = delete;

    Documento &Itens(Query &itens, std::vector<Dataset *> detalhesItem = {});
    Documento &Parcelas(Query &parcelas);
    // The header's key and visible code, and the item's key: a duplicate
    // copies every other column.
    Documento &Chaves(const QString &chaveCabecalho, const QString &codigo, const QString &chaveItem);
    // The header's table: after a refusal whose rollback read the window's
    // list again without the document (one confirmed in the window and
    // never listed by a selection), the list shows that document alone.
    Documento &Tabela(const QString &tabela);
    Documento &Totais(std::function<void(LinhasDocumento &)> totais);
    // Columns a duplicate leaves to the new rows' defaults (what ties the
    // original to its fiscal record, its links and its status).
    Documento &NaoDuplicar(const QStringList &cabecalho, const QStringList &itens);
    // Several workstations on one document: the header's table, what its
    // stored row must still satisfy (its status as this workstation read
    // it: a parameter named after a header field takes the field's text
    // from when its edit began), and
    // statements counting the rows a cancel or delete removes with it (its
    // key as :CHAVE). A confirm, cancel or delete of a stored header then
    // holds the header's row first (waiting for another workstation, at most
    // EsperaDocumentoSegundos) and is refused as a concurrent update,
    // writing nothing, when the row is gone or no longer satisfies the
    // condition, or when, once its own rows are gone, a cancel or delete
    // still finds one of those rows (an item another workstation added
    // meanwhile). The rows' inserts guard their header
    // (Query::SetInsertGuard), so that none slips past that check:
    //   venda.Concorrencia("OVN_VENDAS", "COALESCE(TP_SITUACAO, '') = :TP_SITUACAO",
    //       {"SELECT COUNT(*) FROM OVN_VENDAS_PRODUTOS WHERE ID_VENDA = :CHAVE"});
    Documento &Concorrencia(const QString &tabelaCabecalho, const QString &condicao, const QStringList &contagens);
    // The header columns a window shows and never lets the user type in.
    Documento &SomenteLeitura(const QStringList &campos);
    // The totals panel, in its order, and what leaving a header box that
    // the totals read runs: `recalcular` with the box's column (empty for a
    // box whose value changes no other, such as the freight's payer).
    //   venda.PainelTotais({{"edtSubtotal", "VL_SUBTOTAL", "Valor Produtos"},
    //                       {"edtDesconto", "VL_DESCONTO", "Valor Desconto", true}},
    //                      [this](const QString &campo) { CalcularTotal(campo); });
    Documento &PainelTotais(std::vector<TotalDocumento> totais, std::function<void(const QString &campo)> recalcular);

    Query &Cabecalho() const { return m_cabecalho; }
    Query *ItensDataset() const { return m_itens; }
    Query *ParcelasDataset() const { return m_parcelas; }
    const QStringList &CamposSomenteLeitura() const { return m_somenteLeitura; }
    const std::vector<TotalDocumento> &Totais() const { return m_painelTotais; }
    bool Editando() const;
    // The header's key as its current row holds it (a new row's too); null
    // while the header is closed.
    QVariant ChaveAtual() const;

    // Runs the totals now (a window's box that a formula reads was left).
    void RecalcularTotais();
    // A header box that the totals read was left (`campo`: its column, or
    // empty): the panel's recalculation, while the header is being edited.
    void RecalcularAoSair(const QString &campo);

    // The texts of the actions.
    struct Textos {
        QString confirmarAntesCancelar; // refusal while the header is being edited
        QString perguntaApagar;         // the question before deleting
        QString falhaApagar;            // the database refused the delete
        QString duplicado;              // after a duplicate
    };
    Documento &Mensagens(Textos textos);

    // The hooks of a document's own rules.
    // Confirm: the checks and side effects before the header's post.
    std::function<void()> AoConfirmar;
    // Cancel and delete: before anything is written (refusals of the
    // header's status; outside the transaction), and for each item before
    // it goes (its links elsewhere).
    std::function<void()> AntesCancelar;
    std::function<void()> AoCancelarItem;
    std::function<void()> AntesApagar;
    std::function<void()> AoApagarItem;
    // Cancel: what the cancelled header becomes (its status).
    std::function<void()> AoCancelar;
    // Delete (and discard): inside the transaction, after the items and
    // payments went and before the header goes (what the header took
    // elsewhere goes back).
    std::function<void()> AoApagar;
    // Delete: after the transaction, with the deleted header's code (the
    // number given back).
    std::function<void(const QString &codigo)> AposApagar;

    // A product read by a code box: the item of that product has its
    // NR_QUANTIDADE raised by `quantidade` (1 for a code read), or a new item
    // takes it with that quantity; AoLancarProduto then fills the item's
    // price and unit, and it is posted.
    void LancarProduto(int produto, double quantidade = 1);
    std::function<void()> AoLancarProduto;

    // Leaving the items grid: the item being typed is posted (dropped when
    // nobody typed in it), and the items left without a product go with
    // their details, in one transaction; the current item stays current.
    ResultadoDocumento LimparItens();

    // The actions.
    ResultadoDocumento Confirmar();
    ResultadoDocumento Cancelar();
    ResultadoDocumento Apagar();
    ResultadoDocumento Duplicar();
    // A new header that was stored before it was ever confirmed (its first
    // item posted it) and is now given up: its pending edits are dropped and
    // it is removed as Apagar removes it, without Apagar's question (the
    // user already answered "Cancelar"'s). The header must be stored:
    // the caller knows it was.
    ResultadoDocumento Descartar();

    // Runs `passos` in one transaction, as the actions do.
    ResultadoDocumento Executar(const std::function<void()> &passos);

private:
    class Observador;
    // Runs `passos`, in one transaction or (checks that write nothing)
    // without one.
    ResultadoDocumento executar(const std::function<void()> &passos, bool transacao);
    void apagarItens(const std::function<void()> &aoApagarItem);
    // A confirm, cancel or delete: the header's row held first (refused
    // when it is gone or changed); once the header is written, none of what
    // goes with it may be left in the database.
    void travarCabecalho(const QVariant &chave);
    void conferirRemocao(const QVariant &chave);
    // The delete itself, in one transaction, then AposApagar.
    ResultadoDocumento remover();
    // The header's key while it stands on a stored document.
    QVariant chaveMostrada() const;
    // After a rollback: the document `chave` shown again (see Tabela).
    void mostrarDeNovo(const QVariant &chave);

    Query &m_cabecalho;
    Query *m_itens = nullptr;
    Query *m_parcelas = nullptr;
    std::vector<Dataset *> m_detalhesItem;
    QString m_chaveCabecalho, m_codigo, m_chaveItem, m_tabela;
    std::function<void(LinhasDocumento &)> m_totais;
    QStringList m_somenteLeitura;
    std::vector<TotalDocumento> m_painelTotais;
    std::function<void(const QString &campo)> m_recalcularAoSair;
    QStringList m_naoDuplicarCabecalho, m_naoDuplicarItens;
    QString m_tabelaCabecalho, m_condicaoCabecalho;
    QStringList m_contagensRemocao;
    Textos m_textos;
    std::unique_ptr<Observador> m_observador;
    bool m_somando = false;
};
