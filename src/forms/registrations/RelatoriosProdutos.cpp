/*
 * Builds the product composition form and the manufacturing-process form through one shared
 * helper. The helper puts the product's code and description in the page header, and for the
 * process form its version as well. These header fields come from a product pipeline limited to
 * its current record. It then adds a title label and a detail field for each column of the rows
 * pipeline. Both pipelines belong to the caller and are registered under the names the items bind
 * to.
 */
#include "forms/registrations/RelatoriosProdutos.h"

#include "forms/registrations/PaginaRelatorio.h"

#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportSection.h"

using namespace Qt::StringLiterals;

namespace {

const QString PipelineProdutoFormulario = u"Produto"_s;
const QString PipelineLinhasFormulario = u"Linhas"_s;

// One column of the rows table. campo is both the bound field and the suffix of the item names:
// lbl plus the field in the header, dbt plus the field in the detail. x and largura are in mm.
struct ColunaFormulario {
    const char16_t *campo;
    const char16_t *titulo;
    double x;
    double largura;
};

// The page header (company, title, the product's lines), the column titles
// and a detail band of the rows; the date and page number at the foot.
void montarFormularioProduto(Report &relatorio, const QString &titulo, ReportPipeline &produto,
                             ReportPipeline &linhas, bool comVersao, std::initializer_list<ColunaFormulario> colunas)
{
    // The header grows by 6 mm with the version line. Without it the column titles sit at y 21 and
    // end at 26 in a 28 mm header; with it they move to 28 and end at 33 in 34 mm.
    ReportBand &cabecalho =
        PaginaRelatorioCadastro(relatorio, titulo, titulo, PipelineLinhasFormulario, comVersao ? 34 : 28);
    cabecalho.add<ReportItemLabel>(u"lblCodigo"_s, QRectF(0, 14, 24, 5)).caption = u"Código:"_s;
    cabecalho.add<ReportItemDataText>(u"dbtCodigo"_s, QRectF(26, 14, 40, 5))
        .bind(PipelineProdutoFormulario, u"CD_PRODUTO"_s);
    cabecalho.add<ReportItemLabel>(u"lblDescricao"_s, QRectF(68, 14, 24, 5)).caption = u"Descrição:"_s;
    cabecalho.add<ReportItemDataText>(u"dbtDescricao"_s, QRectF(94, 14, 100, 5))
        .bind(PipelineProdutoFormulario, u"TX_DESCRICAO"_s);
    double y = 21;
    if (comVersao) {
        cabecalho.add<ReportItemLabel>(u"lblVersao"_s, QRectF(0, y, 24, 5)).caption = u"Versão:"_s;
        cabecalho.add<ReportItemDataText>(u"dbtVersao"_s, QRectF(26, y, 60, 5))
            .bind(PipelineProdutoFormulario, u"TX_PROCESSO_VERSAO"_s);
        y += 7;
    }
    ReportBand &detalhe = relatorio.layout.body->addDetail(u"bndDetalhe"_s, 6);
    for (const ColunaFormulario &coluna : colunas) {
        const QString campo = QString::fromUtf16(coluna.campo);
        cabecalho.add<ReportItemLabel>(u"lbl"_s + campo, QRectF(coluna.x, y, coluna.largura, 5)).caption =
            QString::fromUtf16(coluna.titulo);
        detalhe.add<ReportItemDataText>(u"dbt"_s + campo, QRectF(coluna.x, 0, coluna.largura, 5))
            .bind(PipelineLinhasFormulario, campo);
    }
    // Limits the product pipeline to its current record, so the header prints that one product
    // while the body walks the rows pipeline.
    produto.setRange(ReportPipeline::Range::CurrentRecord);
    relatorio.setPipeline(PipelineProdutoFormulario, &produto);
    relatorio.setPipeline(PipelineLinhasFormulario, &linhas);
}

} // namespace

void MontarFormularioComposicao(Report &relatorio, ReportPipeline &produto, ReportPipeline &composicao)
{
    // The last column ends at 166 + 28 = 194 mm, the width of the shared header items; the process
    // columns end at 116 + 78 = 194 as well.
    montarFormularioProduto(relatorio, u"Formulário de Composição de Produtos"_s, produto, composicao, false,
                            {{u"CD_PRODUTO", u"Código", 0, 30},
                             {u"TX_PRODUTO", u"Descrição", 32, 110},
                             {u"TX_UNIDADE", u"Unidade", 144, 20},
                             {u"NR_QUANTIDADE", u"Quantidade", 166, 28}});
}

void MontarFormularioProcesso(Report &relatorio, ReportPipeline &produto, ReportPipeline &processos)
{
    montarFormularioProduto(relatorio, u"Formulário de Processo de Fabricação"_s, produto, processos, true,
                            {{u"NR_SEQUENCIA", u"Seq.", 0, 12},
                             {u"TX_MAQUINA", u"Máquina", 14, 40},
                             {u"TX_OPERACAO", u"Operação", 56, 40},
                             {u"HR_TEMPO", u"Tempo", 98, 16},
                             {u"TL_DESCRICAO", u"Descrição", 116, 78}});
}
