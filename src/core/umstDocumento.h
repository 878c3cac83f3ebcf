#pragma once

#include "core/JanelasCadastro.h"
#include "core/umstCadastro.h"

#include <QKeySequence>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CaixaLeituraCodigo;
class Documento;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class Report;
class SelecaoFiltrada;
struct ResultadoDocumento;

// Base of the document windows (quotes, orders, sales, returns...), a record
// window over a document declared on its data module (Documento): the
// header's fields in GroupBox1 and the header pages, the page "P&rodutos"
// (tsProdutos) with the items grid (grdProdutos, editable in place), the
// place where a window plugs its code-reading box (pnlCodigo), the totals
// panel (pnlTotais) the document declares (Documento::PainelTotais, its
// boxes recalculating on exit), the menu bar (mnuPrincipal) and
// "&Imprimir" beside the navigator:
//
//   class TmovOrcamentos : public TmstDocumento {
//   public:
//       explicit TmovOrcamentos(QWidget *parent = nullptr)
//           : TmstDocumento(u"movOrcamentos"_s, dtmOvani()->Orcamento, parent)
//       {
//           grdProdutos->AddColumn(u"CD_PRODUTO"_s, 12, u"Código"_s);
//           RecalcularAoSair(edtValorFrete);
//           ItemMenu(Menu(u"Operações"_s), u"mnuCancelarOrcamento"_s, u"Cancelar Orçamento de Venda"_s,
//                    [this] { Focar(dtmOvani()->CancelarOrcamento()); });
//           SetImpressao(u"O ORÇAMENTO deve ser confirmado antes da impressão"_s, [] { ImprimirOrcamento(); });
//       }
//   };
//
// "Confirmar" and "Apagar" run the document's actions (one transaction
// each, in its data module); a refusal puts the focus on the control it
// names. The header columns the document declares read-only are read-only
// in every control bound to them, whatever the editing state.
class TmstDocumento : public TmstCadastro {
    Q_OBJECT
public:
    TmstDocumento(const QString &name, Documento &documento, QWidget *parent = nullptr);
    ~TmstDocumento() override;

    Documento &documento() const { return m_documento; }

    TabSheet *tsProdutos;
    DBGrid *grdProdutos;
    QWidget *pnlCodigo;
    QWidget *pnlTotais;
    QPushButton *btnImprimir;
    // The menu bar, made with the first menu.
    QMenuBar *mnuPrincipal = nullptr;

    // A box of the totals panel bound to a header column (the base adds the
    // document's own totals).
    class DBEdit *AdicionarTotal(const QString &nome, const QString &campo, const QString &rotulo);
    // The totals panel's box named `caixa`.
    class DBEdit *Total(const QString &caixa) const;
    // Leaving `caixa` while the document is being edited works its totals
    // out again, as the panel's boxes do (`campo`: the column it changed,
    // empty for one that changes no other).
    void RecalcularAoSair(QWidget *caixa, const QString &campo = QString());

    // The menu bar's menu `titulo` (made on first use) and an entry named
    // `nome` on it, running `acao` as an event handler (a silent abort ends
    // it).
    QMenu *Menu(const QString &titulo);
    QAction *ItemMenu(QMenu *menu, const QString &nome, const QString &texto, std::function<void()> acao);

    // The items count on status panel `painel` ("Linhas: ") at every change
    // of the items, and the line limit `limite()` (read each time; 0 or no
    // function: none): at that many items the grid (and `caixaCodigo`, when
    // given) takes no more.
    void ContarLinhas(std::function<int()> limite, int painel = 3, QWidget *caixaCodigo = nullptr);
    // Shows the count and applies the limit now.
    void MostrarLinhas();
    bool LimiteLinhasAtingido() const;

    // Leaving `caixa` while the document is being edited, with the header's
    // `campo` changed since the box was entered, runs `aplicar` (a refusal
    // puts the focus where it says).
    void AplicarAoMudar(QWidget *caixa, const QString &campo, std::function<ResultadoDocumento()> aplicar);
    // The buttons under the items grid, pushed to the right.
    void BotoesItens(std::initializer_list<QPushButton *> botoes);
    // "&Detalhes" (btnDetalhes) under the items: the item being typed is
    // posted, then the dialog `Dialogo` of the current item, modally.
    template <class Dialogo>
    QPushButton *BotaoDetalhesItem()
    {
        return botaoModal(tsProdutos, QStringLiteral("btnDetalhes"), QStringLiteral("&Detalhes"), false, [this] {
            postarItem();
            MostrarModal<Dialogo>(this);
        });
    }

    // A button named `nome` on `pai` opening the registration window
    // `Janela` modally; with `reeditar`, a document that was being edited
    // is edited again after it.
    template <class Janela>
    QPushButton *BotaoCadastro(QWidget *pai, const QString &nome, const QString &texto, bool reeditar = false)
    {
        return botaoModal(pai, nome, texto, reeditar, [this] { MostrarModal<Janela>(this); });
    }

    // A selection of the "Selecionar" page (refused while the document is
    // being edited): the documents it finds are listed and the first page
    // shown; false when it found none (it said so).
    bool Selecionar(const SelecaoFiltrada &selecao);

    // The code-reading box: placed above the items grid; a product it reads
    // goes through ProdutoLido.
    void SetCaixaCodigo(QWidget *caixa);
    // A product read by the code box: its line's quantity grows by
    // `quantidade` (1 for a code read), or a new line with that quantity (the
    // document fills price and unit).
    void ProdutoLido(int produto, double quantidade = 1);
    // The kit's code-reading box (named `nome`) placed above the items
    // grid: a code that `procurar` finds goes to ProdutoLido, while the
    // document is being added or modified.
    CaixaLeituraCodigo *CriarCaixaCodigo(const QString &nome,
                                         std::function<std::optional<int>(const QString &)> procurar);

    // The window's shortcuts: each key runs its action while the window is
    // active.
    struct Tecla {
        QKeySequence tecla;
        std::function<void()> acao;
    };
    void SetTeclas(const std::vector<Tecla> &teclas);

    // "&Imprimir" (and the menu entries that call btnImprimirClick): refused
    // with `recusa` while the document is being edited, otherwise `imprimir`
    // prints the document shown.
    void SetImpressao(const QString &recusa, std::function<void()> imprimir);
    // The same for a stored layout `layout`, previewed through the system
    // data module after `preparar` gave the report its data.
    void SetImpressao(const QString &layout, const QString &recusa, std::function<void(Report &)> preparar);
    void btnImprimirClick();

    void FormShow() override;
    void btnConfirmarClick() override;
    void btnApagarClick() override;

protected:
    // The document's confirm action; a window passes its own state (a
    // ticked box) to its data module's method.
    virtual ResultadoDocumento Confirmar();
    // Puts the focus on the control a refusal named.
    void Focar(const ResultadoDocumento &resultado);

private:
    void aplicarSomenteLeitura();
    void postarItem();
    QPushButton *botaoModal(QWidget *pai, const QString &nome, const QString &texto, bool reeditar,
                            std::function<void()> abrir);

    Documento &m_documento;
    QHBoxLayout *m_codigo;
    QGridLayout *m_totais;
    QString m_recusaImpressao;
    std::function<void()> m_imprimir;
    std::function<int()> m_limiteLinhas;
    int m_painelLinhas = 3;
    QWidget *m_caixaLimitada = nullptr;
    bool m_contaLinhas = false;
};
