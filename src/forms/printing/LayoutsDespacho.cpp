/*
 * Builds the two dispatch layouts in code. Each function sets the page, a blank page when there is
 * no data, and the body's pipeline, then adds one detail band and fills it with Arial labels and
 * data texts through two small helpers. parteMinuta draws a whole party block from one field
 * table, so the sender and recipient blocks of the minute share every position. They differ only
 * in pipeline, name field, and whether the fax line appears.
 */
#include "forms/printing/LayoutsDespacho.h"

#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportSection.h"

namespace {

// Adds a fixed-text label. Labels default to 9 pt bold, so callers pass false for the smaller
// plain legends. The item is returned so a caller can set its alignment in the same expression, as
// the minute's title does.
ReportItemLabel &rotuloDespacho(ReportBand &banda, const QString &nome, const QString &texto, const QRectF &area,
                                double tamanho = 9, bool negrito = true)
{
    auto &item = banda.add<ReportItemLabel>(nome, area);
    item.caption = texto;
    item.font = ReportFont(QStringLiteral("Arial"), tamanho, negrito);
    return item;
}

// Adds a text bound to one field of a named pipeline; unlike labels it defaults to plain weight.
ReportItemDataText &dadoDespacho(ReportBand &banda, const QString &nome, const QString &pipeline,
                                 const QString &campo, const QRectF &area, double tamanho = 9, bool negrito = false)
{
    auto &item = banda.add<ReportItemDataText>(nome, area);
    item.bind(pipeline, campo);
    item.font = ReportFont(QStringLiteral("Arial"), tamanho, negrito);
    return item;
}

// A party of the minute: name, address, district, postcode, city, state,
// documents and phones, each on its own line.
void parteMinuta(ReportBand &banda, const QString &prefixo, const QString &titulo, const QString &pipeline,
                 const QString &campoNome, double y, bool comFax)
{
    // The title sits at y and the field rows start one line (5 units) below it, because every
    // row's line number is at least 1.
    rotuloDespacho(banda, QStringLiteral("lbl") + prefixo, titulo, {2, y, 60, 5});
    // Each entry holds the field, left edge, line number under the title, width and an optional
    // legend. The empty field in the first entry stands for the party's name column, given by
    // campoNome, because the two parties use different columns (TX_NOME in Empresa, TX_CLIENTE in
    // Minuta).
    const struct {
        const char *campo;
        double x, linha, largura;
        const char *legenda;
    } campos[] = {{"", 2, 1, 200, ""},         {"TX_ENDERECO", 2, 2, 200, ""}, {"TX_BAIRRO", 2, 3, 70, ""},
                  {"TX_CEP", 74, 3, 24, ""},   {"TX_CIDADE", 100, 3, 80, ""}, {"TX_ESTADO", 182, 3, 10, ""},
                  {"TX_CNPJ", 14, 4, 50, "CNPJ:"}, {"TX_IE", 80, 4, 40, "IE:"}, {"TX_TELEFONE", 140, 4, 60, "Fone:"},
                  {"TX_FAX", 140, 5, 60, "Fax:"}};
    for (const auto &campo : campos) {
        QString nomeCampo = QString::fromLatin1(campo.campo);
        if (nomeCampo.isEmpty())
            nomeCampo = campoNome;
        if (nomeCampo == u"TX_FAX" && !comFax)
            continue;
        const double linhaY = y + campo.linha * 5;
        double x = campo.x;
        // A legend fills the 12 units left of its value. The CNPJ value starts at x = 14, so its
        // legend spans 2 to 14.
        if (*campo.legenda) {
            // Item names join prefix and field, as in lblRemetenteTX_CNPJ and
            // lblDestinatarioTX_CNPJ, so the two parties never produce the same name.
            rotuloDespacho(banda, QStringLiteral("lbl") + prefixo + nomeCampo, QString::fromLatin1(campo.legenda),
                           {x - 12, linhaY, 12, 5}, 8, false);
        }
        // Only the name field is printed bold.
        dadoDespacho(banda, QStringLiteral("dbt") + prefixo + nomeCampo, pipeline, nomeCampo,
                     {x, linhaY, campo.largura, 5}, 9, nomeCampo == campoNome);
    }
}

}  // namespace

namespace LayoutsDespacho {

void Minuta(Report &relatorio)
{
    relatorio.layout.page = ReportPageSetup::letterPortrait(6);
    relatorio.layout.noDataMode = ReportLayout::NoDataMode::BlankPage;
    // The band repeats once per Minuta record. The sender block reads the Empresa pipeline
    // instead, so it shows the same company on every minute.
    relatorio.layout.body->pipeline = QStringLiteral("Minuta");
    // The band is 128 high and its frame 124, leaving a gap of 4 between consecutive minutes.
    ReportBand &banda = relatorio.layout.body->addDetail(QStringLiteral("bndDetalhe"), 128);
    banda.add<ReportItemShape>(QStringLiteral("shpMinuta"), {0, 0, 203.9, 124});
    // The title spans almost the whole frame width and is centred in it.
    rotuloDespacho(banda, QStringLiteral("lblMinuta"), QStringLiteral("MINUTA DE DESPACHO"), {2, 2, 199.9, 8}, 14)
        .hAlign = ReportHAlign::Center;
    parteMinuta(banda, QStringLiteral("Remetente"), QStringLiteral("Remetente"), QStringLiteral("Empresa"),
                QStringLiteral("TX_NOME"), 12, false);
    parteMinuta(banda, QStringLiteral("Destinatario"), QStringLiteral("Destinatário"), QStringLiteral("Minuta"),
                QStringLiteral("TX_CLIENTE"), 42, true);
    rotuloDespacho(banda, QStringLiteral("lblTransportadora"), QStringLiteral("Transportadora"), {2, 76, 60, 5});
    dadoDespacho(banda, QStringLiteral("dbtTransportadora"), QStringLiteral("Minuta"), QStringLiteral("TX_TRANSPORTADORA"),
                 {2, 81, 200, 5}, 9, true);
    rotuloDespacho(banda, QStringLiteral("lblNotaFiscal"), QStringLiteral("Nota Fiscal:"), {2, 92, 24, 6});
    dadoDespacho(banda, QStringLiteral("dbtNotaFiscal"), QStringLiteral("Minuta"), QStringLiteral("CD_VENDA"),
                 {26, 92, 40, 6}, 10, true);
    rotuloDespacho(banda, QStringLiteral("lblVolumes"), QStringLiteral("Volumes:"), {80, 92, 20, 6});
    dadoDespacho(banda, QStringLiteral("dbtVolumes"), QStringLiteral("Minuta"), QStringLiteral("NR_VOLUMES"),
                 {100, 92, 30, 6}, 10, true);
    // These lines are printed blank and are filled in by hand when the goods are picked up.
    rotuloDespacho(banda, QStringLiteral("lblRetirado"), QStringLiteral("Retirado em ____/____/____"), {2, 108, 100, 6},
                   10, false);
    rotuloDespacho(banda, QStringLiteral("lblAssinatura"), QStringLiteral("Assinatura: ______________________________"),
                   {104, 108, 98, 6}, 10, false);
}

void Etiquetas(Report &relatorio)
{
    relatorio.layout.page = ReportPageSetup::labelSheet(100, 310, 1, 100);
    relatorio.layout.noDataMode = ReportLayout::NoDataMode::BlankPage;
    relatorio.layout.body->pipeline = QStringLiteral("Etiquetas");
    // The band is 62 high, so five bands fill the 310 of the sheet, giving the five labels per
    // page.
    ReportBand &banda = relatorio.layout.body->addDetail(QStringLiteral("bndDetalhe"), 62);
    // The frame is inset 2 and 1 from the band's edges, which leaves a margin between neighbouring
    // labels.
    banda.add<ReportItemShape>(QStringLiteral("shpEtiqueta"), {2, 1, 96, 59});
    const QString p = QStringLiteral("Etiquetas");
    dadoDespacho(banda, QStringLiteral("dbtCliente"), p, QStringLiteral("TX_CLIENTE"), {5, 4, 90, 6}, 11, true);
    dadoDespacho(banda, QStringLiteral("dbtEndereco"), p, QStringLiteral("TX_ENDERECO_COMPLETO"), {5, 11, 90, 5}, 10);
    dadoDespacho(banda, QStringLiteral("dbtBairro"), p, QStringLiteral("TX_BAIRRO"), {5, 17, 90, 5}, 10);
    dadoDespacho(banda, QStringLiteral("dbtCep"), p, QStringLiteral("TX_CEP"), {5, 23, 22, 5}, 10, true);
    dadoDespacho(banda, QStringLiteral("dbtCidade"), p, QStringLiteral("TX_CIDADE"), {28, 23, 55, 5}, 10, true);
    dadoDespacho(banda, QStringLiteral("dbtEstado"), p, QStringLiteral("TX_ESTADO"), {85, 23, 10, 5}, 10, true);
    rotuloDespacho(banda, QStringLiteral("lblCodigo"), QStringLiteral("Cliente:"), {5, 31, 16, 5}, 8, false);
    dadoDespacho(banda, QStringLiteral("dbtCodigo"), p, QStringLiteral("CD_CLIENTE"), {21, 31, 30, 5}, 8);
    rotuloDespacho(banda, QStringLiteral("lblNota"), QStringLiteral("Nota Fiscal:"), {52, 31, 20, 5}, 8, false);
    dadoDespacho(banda, QStringLiteral("dbtNota"), p, QStringLiteral("CD_VENDA"), {72, 31, 23, 5}, 8);
    rotuloDespacho(banda, QStringLiteral("lblTransportadora"), QStringLiteral("Transportadora:"), {5, 38, 28, 5}, 8,
                   false);
    dadoDespacho(banda, QStringLiteral("dbtTransportadora"), p, QStringLiteral("TX_TRANSPORTADORA"), {33, 38, 62, 5}, 9);
    // The volume text is the largest on the label and is right-aligned at its bottom.
    dadoDespacho(banda, QStringLiteral("dbtVolume"), p, QStringLiteral("TX_VOLUME"), {5, 48, 90, 8}, 14, true).hAlign =
        ReportHAlign::Right;
}

}  // namespace LayoutsDespacho
