// The movement summary workbook, through libxlsxwriter.

#include "forms/reports/PlanilhaMovimentacaoXlsx.h"

#include "platform/base/Exception.h"

#include <xlsxwriter.h>

namespace {

// Owns one libxlsxwriter workbook with a single worksheet and four cell formats, all with thin
// borders. fechar writes the file and reports a failure. If fechar is never reached, for example
// when an exception leaves GravarPlanilhaMovimentacao, the destructor closes the workbook instead
// and any write error is lost.
class PlanilhaXlsx {
public:
    // m_arquivo is declared before m_livro, so the UTF-8 path exists before workbook_new reads it.
    // A null workbook throws before anything needs closing.
    explicit PlanilhaXlsx(const QString &arquivo)
        : m_arquivo(arquivo.toUtf8()), m_livro(workbook_new(m_arquivo.constData()))
    {
        if (!m_livro)
            throw Exception(QStringLiteral("Não foi possível criar a planilha %1.").arg(arquivo));
        m_folha = workbook_add_worksheet(m_livro, QStringLiteral("Planilha de Movimentação").toUtf8().constData());
        m_normal = workbook_add_format(m_livro);
        format_set_border(m_normal, LXW_BORDER_THIN);
        m_negrito = workbook_add_format(m_livro);
        format_set_border(m_negrito, LXW_BORDER_THIN);
        format_set_bold(m_negrito);
        m_titulo = workbook_add_format(m_livro);
        format_set_border(m_titulo, LXW_BORDER_THIN);
        format_set_bold(m_titulo);
        format_set_align(m_titulo, LXW_ALIGN_CENTER);
        m_dinheiro = workbook_add_format(m_livro);
        format_set_border(m_dinheiro, LXW_BORDER_THIN);
        format_set_num_format(m_dinheiro, "#,##0.00");
    }
    ~PlanilhaXlsx()
    {
        if (m_livro)
            workbook_close(m_livro);
    }

    void texto(int linha, int coluna, const QString &valor, bool negrito = false)
    {
        worksheet_write_string(m_folha, linha, coluna, valor.toUtf8().constData(), negrito ? m_negrito : m_normal);
    }
    // Stock and sales counts are rounded to whole numbers before they are written, e.g. 12.6
    // becomes 13 and 12.4 becomes 12.
    void inteiro(int linha, int coluna, double valor)
    {
        worksheet_write_number(m_folha, linha, coluna, double(qRound64(valor)), m_normal);
    }
    void dinheiro(int linha, int coluna, Currency valor)
    {
        worksheet_write_number(m_folha, linha, coluna, valor.toDouble(), m_dinheiro);
    }
    void titulo(int linha, int coluna, int ultima, const QString &valor)
    {
        worksheet_merge_range(m_folha, linha, coluna, linha, ultima, valor.toUtf8().constData(), m_titulo);
    }
    // Writes one point's three cells in the order of the headers: stock, value, sold quantity.
    void celulas(int linha, int coluna, const CelulaPlanilha &celula)
    {
        inteiro(linha, coluna, celula.estoque);
        dinheiro(linha, coluna + 1, celula.valor);
        inteiro(linha, coluna + 2, celula.quantidade);
    }
    void larguras(int colunas)
    {
        worksheet_set_column(m_folha, 0, 0, 40, nullptr);
        worksheet_set_column(m_folha, 1, 1, 12, nullptr);
        worksheet_set_column(m_folha, 2, lxw_col_t(colunas), 12, nullptr);
    }
    // m_livro is cleared before any throw, so the destructor does not close the workbook a second
    // time.
    void fechar(const QString &arquivo)
    {
        const lxw_error erro = workbook_close(m_livro);
        m_livro = nullptr;
        if (erro != LXW_NO_ERROR)
            throw Exception(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                                .arg(arquivo, QString::fromUtf8(lxw_strerror(erro))));
    }

private:
    QByteArray m_arquivo;
    lxw_workbook *m_livro;
    lxw_worksheet *m_folha = nullptr;
    lxw_format *m_normal = nullptr;
    lxw_format *m_negrito = nullptr;
    lxw_format *m_titulo = nullptr;
    lxw_format *m_dinheiro = nullptr;
};

}  // namespace

void GravarPlanilhaMovimentacao(const QString &arquivo, const QString &periodo, const QStringList &pontos,
                                const std::vector<ClassePlanilha> &classes)
{
    PlanilhaXlsx planilha(arquivo);
    planilha.texto(0, 0, periodo, true);
    // This is the first column of the totals block. Each point takes three columns from column 2,
    // so with two points they fill columns 2 to 7 and the totals start at 8.
    const int totais = 2 + 3 * int(pontos.size());
    for (int p = 0; p < pontos.size(); ++p) {
        const int coluna = 2 + 3 * p;
        planilha.titulo(0, coluna, coluna + 2, pontos[p]);
        planilha.texto(1, coluna, QStringLiteral("ESTOQUE"), true);
        planilha.texto(1, coluna + 1, QStringLiteral("VALOR"), true);
        planilha.texto(1, coluna + 2, QStringLiteral("VENDA"), true);
    }
    planilha.texto(0, totais, QStringLiteral("Total Estoque"), true);
    planilha.texto(0, totais + 1, QStringLiteral("Valor Total"), true);
    planilha.texto(0, totais + 2, QStringLiteral("Total Vendas"), true);
    int linha = 2;
    for (const ClassePlanilha &classe : classes) {
        // A bold row with the class name comes before its products. After them comes an unlabelled
        // row with the class's per-point and total cells.
        planilha.texto(linha++, 0, classe.descricao, true);
        for (const ProdutoPlanilha &produto : classe.produtos) {
            planilha.texto(linha, 0, produto.descricao);
            planilha.texto(linha, 1, produto.codigo);
            // Cells are placed by the index of the product's entry, so the entries must follow the
            // order of `pontos`; a shorter list leaves the later points blank.
            for (std::size_t p = 0; p < produto.pontos.size(); ++p)
                planilha.celulas(linha, 2 + 3 * int(p), produto.pontos[p]);
            planilha.celulas(linha++, totais, produto.total);
        }
        for (std::size_t p = 0; p < classe.pontos.size(); ++p)
            planilha.celulas(linha, 2 + 3 * int(p), classe.pontos[p]);
        planilha.celulas(linha++, totais, classe.total);
    }
    // The widths run to the last totals column, e.g. 8 + 2 = 10 with two points.
    planilha.larguras(totais + 2);
    // Only this explicit close turns a write failure into an Exception.
    planilha.fechar(arquivo);
}
