#pragma once

#include "core/JanelasCadastro.h"
#include "core/umstCadastro.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CaixaLeituraCodigo;
class DBComboBox;
class DBEdit;
class DBLookupCombo;
class Dataset;
class Documento;
class PaginaSelecaoDocumento;
class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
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
    // `cadastro` (its name, core/AberturaCadastros.h) modally; with
    // `reeditar`, a document that was being edited is edited again after it.
    QPushButton *BotaoCadastro(QWidget *pai, const QString &nome, const QString &texto, const QString &cadastro,
                               bool reeditar = false);

    // The "Selecionar" page (tsSelecionar), put at `indice` among the pages
    // with the title `titulo`: the kit's selection page over `clientes` and
    // the statuses `situacoes` (`todas`: the caption of "any status"), whose
    // button runs `selecionar`.
    PaginaSelecaoDocumento *NovaPaginaSelecao(int indice, const QString &titulo, Dataset &clientes,
                                              const QList<std::pair<QString, QString>> &situacoes,
                                              const QString &todas, std::function<void()> selecionar);
    // An entry named `nome` of the "Impressão" menu printing the document
    // shown, as "&Imprimir" does.
    QAction *ItemImpressao(const QString &nome, const QString &texto);
    // The status combo takes the background colour of its letter in
    // `cores` (a letter not there: the usual one) whenever the document
    // shown or its status changes.
    void PintarSituacao(QWidget *combo, const QHash<QString, QString> &cores);
    // The control `foco()` gives takes the focus once a document starts
    // being added or modified.
    void SetFocoEdicao(std::function<QWidget *()> foco);
    // "Modificar" runs `conferir` (a data-module check that says why it
    // refuses) first: after a refusal the document stays as it was.
    void SetConferirModificacao(std::function<ResultadoDocumento()> conferir);
    // The number box (SetNumeracao's) takes that focus while the user types
    // the number, its numbering not automatic; `seguinte` takes it otherwise.
    void SetFocoNumeroOu(QWidget *seguinte);

    // The box of the document's number, set up on every show as
    // PrepararCaixaNumero does for the numbering key `chave()` (read then:
    // a sale's key follows its series).
    void SetNumeracao(QLineEdit *caixa, std::function<QString()> chave);
    void SetNumeracao(QLineEdit *caixa, const QString &chave);
    // The price-table combo, filled on every show with the tables `ler()`
    // names (its `nomes` shown, its `letras` stored): the settings may have
    // renamed them since the window was made.
    template <class Ler>
    void SetTabelasPreco(DBComboBox *combo, Ler ler)
    {
        m_comboTabelas = combo;
        m_tabelasPreco = [ler] {
            const auto tabelas = ler();
            return std::pair<QStringList, QStringList>(tabelas.nomes, tabelas.letras);
        };
    }

    // The client's situation beside the client box (lblSituacaoCliente, in
    // red and bold), written by the window when a client is chosen; emptied
    // when another document is shown and, unless `mantidaAoCancelar`, on
    // "Cancelar".
    QLabel *NovaSituacaoCliente(bool mantidaAoCancelar = false);
    // The client chosen by `escolher` (a data-module action that writes the
    // client's situation): the situation shown beside the client box; a
    // refusal puts the focus where it says and ends the handler silently.
    void EscolherCliente(const std::function<ResultadoDocumento(QString *situacao)> &escolher);
    // F10 in `caixa` (the client box) while the document is being added or
    // modified (`soEditando`; otherwise at any time) asks for a client's
    // code ("Procurar Cliente"); a code typed goes to `procurar`.
    void SetClientePorCodigo(QWidget *caixa, std::function<void(const QString &codigo)> procurar,
                             bool soEditando = true);

    // `controle` and, beside it in one form cell, a "..." named `nome`
    // opening the registration `cadastro`.
    QWidget *ComCadastro(QWidget *pai, QWidget *controle, const QString &nome, const QString &cadastro);

    // The freight boxes of a conditions page, bound to the header: the
    // carrier (cmbTransportadora), the freight's value (edtValorFrete) and
    // who pays it (cmbFrete: `pagadores` over their letters `letras`), both
    // working the totals out again when left, the transport
    // (cmbTransporte) and the contact (edtContato).
    struct ControlesFrete {
        DBLookupCombo *transportadora;
        DBEdit *valor;
        DBComboBox *frete;
        DBComboBox *transporte;
        DBEdit *contato;
    };
    ControlesFrete NovosControlesFrete(QWidget *pagina, const QStringList &pagadores, const QStringList &letras);

    // The buttons under the items of a quote or an order, pushed to the
    // right: "&Detalhes" (the dialog `Detalhes`), "&Produtos" (the products'
    // registration, the document edited again after it), "Componentes" (the
    // dialog `Componentes`, once `preparar` allowed it) and "Apagar Produto"
    // (`apagar`; a refusal puts the focus back).
    template <class Detalhes, class Componentes>
    void MontarBotoesItens(std::function<ResultadoDocumento()> preparar,
                                       std::function<ResultadoDocumento()> apagar)
    {
        QPushButton *detalhes = BotaoDetalhesItem<Detalhes>();
        montarBotoesItens(detalhes, std::move(preparar), [this] { MostrarModal<Componentes>(this); },
                          std::move(apagar));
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
    // The same with a quick quantity box (`nomeQuantidade`) after it: a
    // product the code box finds is held and the focus goes to the
    // quantity; leaving the quantity with one typed runs LancarQuantidade.
    struct CaixasCodigo {
        CaixaLeituraCodigo *codigo;
        QLineEdit *quantidade;
    };
    CaixasCodigo CriarCaixaCodigo(const QString &nome, std::function<std::optional<int>(const QString &)> procurar,
                                  const QString &nomeQuantidade,
                                  std::function<ResultadoDocumento(int produto, const QString &quantidade)> lancar);
    // The product held and the quantity typed go to the window's `lancar`:
    // a refusal puts the focus where it says and keeps both boxes (the
    // handler ends silently); otherwise both are emptied and the code box
    // reads the next product.
    void LancarQuantidade();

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
    // The same where `imprimir` prints the document of the header's key
    // `chave`: nothing is printed while no document is shown.
    void SetImpressaoDocumento(const QString &recusa, std::function<void(int chave)> imprimir);
    void btnImprimirClick();

    void FormShow() override;
    void btnModificarClick() override;
    void btnCancelarClick() override;
    void dtsDBDataChange() override;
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
    void montarBotoesItens(QPushButton *detalhes, std::function<ResultadoDocumento()> preparar,
                           std::function<void()> abrirComponentes, std::function<ResultadoDocumento()> apagar);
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
    std::unique_ptr<PaginaSelecaoDocumento> m_selecao;
    QWidget *m_comboSituacao = nullptr;
    QHash<QString, QString> m_coresSituacao;
    std::function<QWidget *()> m_focoEdicao;
    std::function<ResultadoDocumento()> m_conferirModificacao;
    QLineEdit *m_caixaNumero = nullptr;
    std::function<QString()> m_chaveNumeracao;
    DBComboBox *m_comboTabelas = nullptr;
    std::function<std::pair<QStringList, QStringList>()> m_tabelasPreco;
    QLabel *m_situacaoCliente = nullptr;
    bool m_situacaoMantidaAoCancelar = false;
    CaixaLeituraCodigo *m_caixaLeitura = nullptr;
    QLineEdit *m_quantidadeRapida = nullptr;
    std::optional<int> m_produtoLido;
    std::function<ResultadoDocumento(int, const QString &)> m_lancarQuantidade;
    QVariant m_documentoDaSituacao;
};
