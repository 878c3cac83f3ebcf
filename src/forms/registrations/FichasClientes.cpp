/*
 * Builds three client sheet layouts in code. Each sheet has the shared registration page, a detail
 * band that prints the client's current row as labelled fields, and one sub-report for each
 * related pipeline, listing its rows under titled columns. linhasFicha lays field pairs out left
 * to right and wraps them into rows. paginaFicha wires up the client pipeline and its band.
 * listaFicha adds each list as a body detail band of its own, holding a sub-report, and registers
 * the list's pipeline under the list's name. That name is also what the list's fields bind to.
 */
#include "forms/registrations/FichasClientes.h"

#include "forms/registrations/PaginaRelatorio.h"

#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataSum.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportSection.h"

using namespace Qt::StringLiterals;

namespace {

// This is the pipeline name the client's fields bind to; paginaFicha registers the client pipeline
// under it.
const QString PipelineFichaCliente = u"Cliente"_s;

// One labelled field of the identification block: the column name, its caption, its width in mm
// (shared by label and value) and an optional display mask, where empty means none.
struct CampoFicha {
    const char16_t *campo;
    const char16_t *titulo;
    double largura;
    const char16_t *mascara = u"";
};

// Label and value side by side, in rows of up to 194 mm.
double linhasFicha(ReportBand &banda, double y, std::initializer_list<CampoFicha> campos)
{
    double x = 0;
    for (const CampoFicha &campo : campos) {
        const QString nome = QString::fromUtf16(campo.campo);
        // A field that would pass 194.5 mm starts a new row 10 mm lower. For example, Nome 120 +
        // Fantasia 74 = 194 fits on one row, but CNPJ would reach 234, so it wraps to x 0, y 10.
        if (x + campo.largura > 194.5) {
            x = 0;
            y += 10;
        }
        // The caption takes the top 4 mm and the value the 5 mm below it. The value is 2 mm
        // narrower, which leaves a gap before the next field.
        banda.add<ReportItemLabel>(u"lblFicha"_s + nome, QRectF(x, y, campo.largura, 4)).caption =
            QString::fromUtf16(campo.titulo);
        auto &valor = banda.add<ReportItemDataText>(u"dbtFicha"_s + nome, QRectF(x, y + 4, campo.largura - 2, 5))
                          .bind(PipelineFichaCliente, nome);
        valor.mask = QString::fromUtf16(campo.mascara);
        x += campo.largura;
    }
    // Returns the top of the next free row: the last row's top plus 4 mm of label, 5 mm of value
    // and 2 mm of space. With no fields it still returns y + 11.
    return y + 11;
}

// The page: the company and the title above, the date and page below; the
// body prints the client's current row once.
ReportBand &paginaFicha(Report &relatorio, const QString &nome, const QString &titulo, ReportPipeline &cliente,
                        double altura)
{
    // The shared page supplies the header and footer. Limiting the client pipeline to its current
    // row makes the body print once, for the selected client only.
    PaginaRelatorioCadastro(relatorio, nome, titulo, PipelineFichaCliente, 14);
    cliente.setRange(ReportPipeline::Range::CurrentRecord);
    relatorio.setPipeline(PipelineFichaCliente, &cliente);
    // The band height in mm must hold every row laid out on it: 66 for the identification block
    // alone, 88 where another row follows.
    return relatorio.layout.body->addDetail(u"bndCliente"_s, altura);
}

double identificacaoFicha(ReportBand &banda)
{
    // This makes five rows with tops at 0, 10, 20, 30 and 40 mm, because Cidade (174 + 60) and
    // Site (152 + 97) each wrap. The call therefore returns 51.
    return linhasFicha(banda, 0,
                       {{u"TX_NOME", u"Nome", 120},
                        {u"TX_FANTASIA", u"Fantasia", 74},
                        {u"TX_CNPJ", u"CNPJ", 40},
                        {u"TX_CPF", u"CPF", 36},
                        {u"TX_IE", u"Inscrição Estadual", 40},
                        {u"DT_NASCIMENTO", u"Nascimento", 28, u"dd/mm/yyyy"},
                        {u"TX_TELEFONE", u"Telefone", 50},
                        {u"TX_ENDERECO", u"Endereço", 100},
                        {u"TX_BAIRRO", u"Bairro", 50},
                        {u"TX_CEP", u"CEP", 24},
                        {u"TX_CIDADE", u"Cidade", 60},
                        {u"TX_ESTADO", u"UF", 12},
                        {u"TX_FAX", u"Fax", 40},
                        {u"TX_CELULAR", u"Celular", 40},
                        {u"TX_WEBSITE", u"Site", 97},
                        {u"TX_EMAIL", u"E-mail", 97}});
}

// One column of a list: the field, its title, its width in mm and an optional mask, where empty
// means none.
struct ColunaFicha {
    const char16_t *campo;
    const char16_t *titulo;
    double largura;
    const char16_t *mascara = u"";
};

// A list of the client under the block: its title, column titles and rows.
ReportSection &listaFicha(Report &relatorio, const QString &nome, const QString &titulo, ReportPipeline &linhas,
                          std::initializer_list<ColunaFicha> colunas)
{
    // A 1 mm detail band in the report body whose only content is the list's sub-report.
    ReportBand &banda = relatorio.layout.body->addDetail(u"bnd"_s + nome, 1);
    ReportSection &lista = banda.addSubReport(nome);
    // The 12 mm title band holds the list's title at 1 mm and the column titles at 6 mm.
    ReportBand &titulos = lista.addTitle(u"bndTitulo"_s + nome, 12);
    titulos.add<ReportItemLabel>(u"lblLista"_s + nome, QRectF(0, 1, 194, 5)).caption = titulo;
    ReportBand &linha = lista.addDetail(u"bndLinha"_s + nome, 5);
    double x = 0;
    for (const ColunaFicha &coluna : colunas) {
        const QString campo = QString::fromUtf16(coluna.campo);
        titulos.add<ReportItemLabel>(u"lbl"_s + nome + campo, QRectF(x, 6, coluna.largura, 5)).caption =
            QString::fromUtf16(coluna.titulo);
        // Each value binds to the pipeline named `nome` and is 1 mm narrower than its column.
        // Columns run left to right from 0 with no wrapping, so the widths must fit the page.
        // Every list here sums to 194 mm.
        auto &valor = linha.add<ReportItemDataText>(u"dbt"_s + nome + campo, QRectF(x, 0, coluna.largura - 1, 5))
                          .bind(nome, campo);
        valor.mask = QString::fromUtf16(coluna.mascara);
        x += coluna.largura;
    }
    // The caller's pipeline is registered under `nome`, the name the list's fields were bound to
    // above.
    relatorio.setPipeline(nome, &linhas);
    return lista;
}

} // namespace

void MontarFichaCadastral(Report &relatorio, ReportPipeline &cliente, ReportPipeline &contatos,
                          ReportPipeline &historico)
{
    // The lists come after the client's band: contacts first, then history.
    ReportBand &bloco = paginaFicha(relatorio, u"Ficha Cadastral"_s, u"Ficha Cadastral de Cliente"_s, cliente, 66);
    identificacaoFicha(bloco);
    listaFicha(relatorio, u"Contatos"_s, u"Contatos"_s, contatos,
               {{u"TX_NOME", u"Nome", 70}, {u"TX_COMERCIAL", u"Telefone", 40}, {u"TX_CELULAR", u"Celular", 40},
                {u"TX_SETOR", u"Setor", 44}});
    // The pipeline and band names use Historico without the accent; only the printed title has it.
    listaFicha(relatorio, u"Historico"_s, u"Histórico"_s, historico,
               {{u"DT_HISTORICO", u"Data", 22, u"dd/mm/yyyy"}, {u"TX_ACAO", u"Ação", 50},
                {u"TX_ATENDENTE", u"Atendente", 50}, {u"TX_CONTATO", u"Contato", 40}, {u"TX_SITUACAO", u"Situação", 32}});
}

void MontarFichaFinanceira(Report &relatorio, ReportPipeline &cliente, ReportPipeline &recebimentos)
{
    ReportBand &bloco =
        paginaFicha(relatorio, u"Ficha Financeira"_s, u"Ficha Financeira de Cliente"_s, cliente, 66);
    identificacaoFicha(bloco);
    listaFicha(relatorio, u"Recebimentos"_s, u"Contas a Receber"_s, recebimentos,
               {{u"CD_DEBITO", u"Documento", 26}, {u"DT_EMISSAO", u"Emissão", 22, u"dd/mm/yyyy"},
                {u"VL_DOCUMENTO", u"Valor", 28, u"#,0.00;-#,0.00"},
                {u"DT_VENCIMENTO", u"Vencimento", 22, u"dd/mm/yyyy"},
                {u"DT_RECEBIMENTO", u"Recebimento", 22, u"dd/mm/yyyy"}, {u"NR_DIAS_ATRASO", u"Atraso", 16},
                {u"TX_DESCRICAO", u"Descrição", 58}});
}

void MontarFichaCliente(Report &relatorio, ReportPipeline &cliente, ReportPipeline &bancos,
                        ReportPipeline &comerciais, ReportPipeline &movimento)
{
    ReportBand &bloco = paginaFicha(relatorio, u"Ficha do Cliente"_s, u"Ficha de Cliente"_s, cliente, 88);
    // y is 51, so the identity and parents row starts at 51 mm and its values end by 60 mm, inside
    // the 88 mm band.
    const double y = identificacaoFicha(bloco);
    linhasFicha(bloco, y,
                {{u"TX_CI", u"Identidade", 40}, {u"TX_PAI_NOME", u"Pai", 77}, {u"TX_MAE_NOME", u"Mãe", 77}});
    listaFicha(relatorio, u"Bancos"_s, u"Referências Bancárias"_s, bancos,
               {{u"TX_BANCO", u"Banco", 60}, {u"TX_DESDE", u"Desde", 24}, {u"TP_CHEQUE", u"Cheque", 16},
                {u"TX_OBSERVACOES", u"Observações", 94}});
    listaFicha(relatorio, u"Comerciais"_s, u"Referências Comerciais"_s, comerciais,
               {{u"TX_EMPRESA", u"Empresa", 50}, {u"TX_DESDE", u"Desde", 20}, {u"TX_FREQUENCIA", u"Frequência", 30},
                {u"TX_MEDIA", u"Média", 24}, {u"TX_CONTATO", u"Contato", 30}, {u"TX_OBSERVACOES", u"Observações", 40}});
    ReportSection &compras = listaFicha(relatorio, u"Movimento"_s, u"Movimento de Compras"_s, movimento,
                                        {{u"DT_VENDA", u"Data", 20, u"dd/mm/yy"},
                                         {u"NR_QUANTIDADE", u"Quantidade", 24},
                                         {u"TX_FORMA", u"Forma", 40},
                                         {u"VL_VENDA", u"Valor", 30, u"#,0.00;-#,0.00"},
                                         {u"TX_OBSERVACOES", u"Observações", 80}});
    // The movement list's summary band holds its totals.
    ReportBand &totais = compras.addSummary(u"bndTotaisMovimento"_s, 6);
    totais.add<ReportItemLabel>(u"lblTotaisMovimento"_s, QRectF(0, 0, 20, 5)).caption = u"Totais"_s;
    // Each sum sits under its column. NR_QUANTIDADE starts at 20 mm, and VL_VENDA at 20 + 24 + 40
    // = 84 mm. Each sum is 1 mm narrower than its column, like the cells.
    totais.add<ReportItemDataSum>(u"sumQuantidade"_s, QRectF(20, 0, 23, 5)).bind(u"Movimento"_s, u"NR_QUANTIDADE"_s);
    totais.add<ReportItemDataSum>(u"sumValor"_s, QRectF(84, 0, 29, 5)).bind(u"Movimento"_s, u"VL_VENDA"_s).mask =
        u"#,0.00;-#,0.00"_s;
}
