#pragma once

#include "core/umstCadastro.h"

#include <QKeySequence>

#include <functional>
#include <optional>
#include <vector>

class CaixaLeituraCodigo;
class Documento;
class QGridLayout;
class QHBoxLayout;
class Report;
struct ResultadoDocumento;

// Base of the document windows (quotes, orders, sales, returns...), a record
// window over a document declared on its data module (Documento): the
// header's fields in GroupBox1 and the header pages, the page "P&rodutos"
// (tsProdutos) with the items grid (grdProdutos, editable in place), the
// place where a window plugs its code-reading box (pnlCodigo) and the
// totals panel (pnlTotais) bound to the header's totals, and "&Imprimir"
// beside the navigator:
//
//   class TmovOrcamentos : public TmstDocumento {
//   public:
//       explicit TmovOrcamentos(QWidget *parent = nullptr)
//           : TmstDocumento(QStringLiteral("movOrcamentos"), dtmOvani()->Orcamento, parent)
//       {
//           grdProdutos->AddColumn(QStringLiteral("CD_PRODUTO"), 12, QStringLiteral("Código"));
//           AdicionarTotal(QStringLiteral("edtSubtotal"), QStringLiteral("VL_SUBTOTAL"), QStringLiteral("Subtotal"));
//           SetTeclas({{QKeySequence(Qt::CTRL | Qt::Key_P), [this] { btnImprimirClick(); }}});
//           SetImpressao(QStringLiteral("Formulário de Orçamento de Venda"),
//                        QStringLiteral("O ORÇAMENTO deve ser confirmado antes da impressão"), {});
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

    // A box of the totals panel bound to a header column.
    class DBEdit *AdicionarTotal(const QString &nome, const QString &campo, const QString &rotulo);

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

    // "&Imprimir": previews the stored layout `layout` through the system
    // data module, after `preparar` gave the report its data; refused with
    // `recusa` while the document is being edited.
    void SetImpressao(const QString &layout, const QString &recusa, std::function<void(Report &)> preparar);
    virtual void btnImprimirClick();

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

    Documento &m_documento;
    QHBoxLayout *m_codigo;
    QGridLayout *m_totais;
    QString m_layout, m_recusaImpressao;
    std::function<void(Report &)> m_prepararImpressao;
};
