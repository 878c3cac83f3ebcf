/*
 * Builds the two client printouts onto a caller's report: a listing with two rows per client on
 * the shared registration page, and a sheet of labels three across. Each function binds every data
 * item to a fixed pipeline name. It ends by registering the caller's pipeline under that name, so
 * the items and the data meet only through the name.
 */
#include "forms/registrations/RelatoriosClientes.h"

#include "forms/registrations/PaginaRelatorio.h"

#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportSection.h"


using namespace Qt::StringLiterals;

namespace {

const QString PipelineClientes = u"Clientes"_s;
const QString PipelineEtiquetas = u"Etiquetas"_s;

// Adds a data-text item to the band and binds it to the pipeline's field in one step.
ReportItemDataText &campoTexto(ReportBand &banda, const QString &nome, const QRectF &area, const QString &pipeline,
                               const QString &campo)
{
    return banda.add<ReportItemDataText>(nome, area).bind(pipeline, campo);
}

} // namespace

void MontarRelacaoClientes(Report &relatorio, ReportPipeline &clientes)
{
    // A 16 mm header leaves 3 mm under the title, which the shared page ends 13 mm down.
    PaginaRelatorioCadastro(relatorio, u"Relação de Clientes"_s, u"Relação de Clientes"_s, PipelineClientes, 16);
    // Two 5 mm rows per client: name, address and code on the first, the remaining contact fields
    // on the second at y 5.
    ReportBand &detalhe = relatorio.layout.body->addDetail(u"bndDetalhe"_s, 10);
    campoTexto(detalhe, u"dbtNome"_s, {0, 0, 90, 5}, PipelineClientes, u"TX_NOME"_s);
    campoTexto(detalhe, u"dbtEndereco"_s, {92, 0, 70, 5}, PipelineClientes, u"TX_ENDERECO"_s);
    campoTexto(detalhe, u"dbtCodigo"_s, {164, 0, 30, 5}, PipelineClientes, u"CD_CLIENTE"_s);
    campoTexto(detalhe, u"dbtBairro"_s, {0, 5, 40, 5}, PipelineClientes, u"TX_BAIRRO"_s);
    campoTexto(detalhe, u"dbtCidade"_s, {42, 5, 40, 5}, PipelineClientes, u"TX_CIDADE"_s);
    campoTexto(detalhe, u"dbtEstado"_s, {84, 5, 8, 5}, PipelineClientes, u"TX_ESTADO"_s);
    campoTexto(detalhe, u"dbtTelefone"_s, {94, 5, 30, 5}, PipelineClientes, u"TX_TELEFONE"_s);
    campoTexto(detalhe, u"dbtEmail"_s, {126, 5, 40, 5}, PipelineClientes, u"TX_EMAIL"_s);
    campoTexto(detalhe, u"dbtContato"_s, {168, 5, 26, 5}, PipelineClientes, u"TX_CONTATO"_s);
    relatorio.setPipeline(PipelineClientes, &clientes);
}

void MontarEtiquetasClientes(Report &relatorio, ReportPipeline &etiquetas)
{
    relatorio.name = u"Etiquetas de Clientes"_s;
    // Letter, 12 mm above and below, 5 mm at the sides, three columns of
    // 68,666 mm (at 5, 73,666 and 142,332 mm), labels of 25,4 mm.
    ReportPageSetup folha = ReportPageSetup::custom(216, 279);
    folha.margins = QMarginsF(5, 12, 5, 12);
    folha.columns = 3;
    folha.columnWidth = 68.666;
    folha.columnOrder = ReportPageSetup::ColumnOrder::Across;
    relatorio.layout.page = folha;
    // An empty label table is set to give a blank report.
    relatorio.layout.noDataMode = ReportLayout::NoDataMode::BlankReport;
    relatorio.layout.body->pipeline = PipelineEtiquetas;
    ReportBand &etiqueta = relatorio.layout.body->addDetail(u"bndEtiqueta"_s, 25.4);
    const char16_t *const linhas[] = {u"TX_NOME", u"TX_CONTATO", u"TX_ENDERECO"};
    // Name, contact and address each get a full-width line, named dbt plus the field; the loop
    // puts them at y 1, 5.5 and 10.
    for (int i = 0; i < 3; ++i)
        campoTexto(etiqueta, u"dbt"_s + QString::fromUtf16(linhas[i]), {2, 1 + 4.5 * i, 64, 4.5}, PipelineEtiquetas,
                   QString::fromUtf16(linhas[i]));
    // District, city and state share the fourth line, which ends at 59 + 7 = 66 mm, like the 2 +
    // 64 of the lines above.
    campoTexto(etiqueta, u"dbtBairro"_s, {2, 14.5, 26, 4.5}, PipelineEtiquetas, u"TX_BAIRRO"_s);
    campoTexto(etiqueta, u"dbtCidade"_s, {29, 14.5, 29, 4.5}, PipelineEtiquetas, u"TX_CIDADE"_s);
    campoTexto(etiqueta, u"dbtEstado"_s, {59, 14.5, 7, 4.5}, PipelineEtiquetas, u"TX_ESTADO"_s);
    // The CEP line ends at 19 + 4.5 = 23.5 mm, inside the 25.4 mm label.
    campoTexto(etiqueta, u"dbtCep"_s, {2, 19, 30, 4.5}, PipelineEtiquetas, u"TX_CEP"_s);
    relatorio.setPipeline(PipelineEtiquetas, &etiquetas);
}
