/*
 * Builds the layouts of the billing printouts: bank slip, booklet, pre-printed form, receipt,
 * trade bill and delivery proof. Each entry first calls detalheCobranca to set the page, print a
 * blank page when there is no data, bind the body to the "Cobranca" pipeline and add one detail
 * band of fixed height. It then places items on that band, in millimetres, through
 * DesenhoCobranca. Fields read the "Cobranca" pipeline unless an item names "Empresa" for the
 * issuing company. The slip and the payer's receipt are shared drawings, used both by the full
 * slip and by the booklet.
 */
#include "forms/printing/LayoutsCobranca.h"

#include "platform/report/Report.h"
#include "platform/report/ReportBand.h"
#include "platform/report/ReportItemBarcode.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemLabel.h"
#include "platform/report/ReportItemLine.h"
#include "platform/report/ReportItemShape.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ReportSection.h"

namespace {

// The default pipeline of every data item; the company's name is read from "Empresa" instead.
const QString PipelineCobranca = QStringLiteral("Cobranca");
// Two sections, for positive and negative values, each with grouping and exactly two decimals.
const QString MascaraValorCobranca = QStringLiteral("#,0.00;-#,0.00");

// Item names are made unique per band by a prefix ("fic", "rec" ...).
class DesenhoCobranca {
public:
    // Only a reference to the band is kept, so the band must outlive the helper. Each method
    // returns the new item so the caller can still set alignment, mask or wrapping on it.
    DesenhoCobranca(ReportBand &banda, QString prefixo) : m_banda(banda), m_prefixo(std::move(prefixo)) {}

    ReportItemLabel &texto(const QString &nome, const QString &legenda, const QRectF &area, double tamanho = 9,
                           bool negrito = false)
    {
        auto &item = m_banda.add<ReportItemLabel>(m_prefixo + nome, area);
        item.caption = legenda;
        item.font = ReportFont(QStringLiteral("Arial"), tamanho, negrito);
        return item;
    }
    ReportItemDataText &dado(const QString &nome, const QString &campo, const QRectF &area, double tamanho = 9,
                             bool negrito = false, const QString &pipeline = PipelineCobranca)
    {
        // Binding is done here, so every data item gets its pipeline and field the moment it is
        // created.
        auto &item = m_banda.add<ReportItemDataText>(m_prefixo + nome, area);
        item.bind(pipeline, campo);
        item.font = ReportFont(QStringLiteral("Arial"), tamanho, negrito);
        return item;
    }
    ReportItemDataText &valor(const QString &nome, const QString &campo, const QRectF &area, double tamanho = 9)
    {
        auto &item = dado(nome, campo, area, tamanho, true);
        item.mask = MascaraValorCobranca;
        item.hAlign = ReportHAlign::Right;
        return item;
    }
    // A ruled box with a small caption at its top and the field below it.
    ReportItemDataText &caixa(const QString &nome, const QString &legenda, const QString &campo, const QRectF &area,
                              const QString &pipeline = PipelineCobranca)
    {
        moldura(nome, area);
        texto(QStringLiteral("lbl") + nome, legenda, {area.x() + 1, area.y() + 0.5, area.width() - 2, 3}, 6);
        return dado(QStringLiteral("dbt") + nome, campo, {area.x() + 1, area.y() + 3.5, area.width() - 2, 4}, 9,
                    false, pipeline);
    }
    void moldura(const QString &nome, const QRectF &area)
    {
        m_banda.add<ReportItemShape>(m_prefixo + QStringLiteral("shp") + nome, area);
    }
    void linha(const QString &nome, double x, double y, double largura)
    {
        m_banda.add<ReportItemLine>(m_prefixo + nome, {x, y, largura, 0});
    }
    void codigoBarras(const QString &nome, double x, double y)
    {
        // The barcode's size is fixed at 128.6 by 13.5 mm whatever the slip width. The code is
        // printed without a check digit or text, since the typed line above carries the digits.
        auto &barras = m_banda.add<ReportItemBarcode>(m_prefixo + nome, {x, y, 128.6, 13.5});
        barras.type = ReportBarcodeType::Interleaved2of5;
        barras.data = {PipelineCobranca, QStringLiteral("TX_CODIGO_BARRAS")};
        barras.checkDigit = false;
        barras.showText = false;
    }
    // The payer: name and document, address, postcode and city.
    void sacado(const QString &nome, const QRectF &area)
    {
        moldura(nome, area);
        texto(QStringLiteral("lbl") + nome, QStringLiteral("Sacado"), {area.x() + 1, area.y() + 0.5, 20, 3}, 6);
        dado(nome + QStringLiteral("Nome"), QStringLiteral("TX_COBRANCA_NOME"),
             {area.x() + 1, area.y() + 3.5, area.width() - 50, 4});
        dado(nome + QStringLiteral("Documento"), QStringLiteral("TX_COBRANCA_DOCUMENTO"),
             {area.right() - 48, area.y() + 3.5, 47, 4});
        dado(nome + QStringLiteral("Endereco"), QStringLiteral("TX_SACADO_ENDERECO"),
             {area.x() + 1, area.y() + 7.5, area.width() - 2, 4});
        dado(nome + QStringLiteral("Cidade"), QStringLiteral("TX_SACADO_CIDADE"),
             {area.x() + 1, area.y() + 11.5, area.width() - 2, 4});
    }

private:
    ReportBand &m_banda;
    QString m_prefixo;
};

ReportBand &detalheCobranca(Report &relatorio, const ReportPageSetup &pagina, double altura)
{
    // The page settings overwrite whatever the report had, so each layout function fully defines
    // the page.
    relatorio.layout.page = pagina;
    relatorio.layout.noDataMode = ReportLayout::NoDataMode::BlankPage;
    relatorio.layout.body->pipeline = PipelineCobranca;
    return relatorio.layout.body->addDetail(QStringLiteral("bndDetalhe"), altura);
}

// The bank's compensation slip ("Ficha de compensação") at (x, y), `largura`
// wide and 96 mm high: bank label and typed line, the ruled fields, the
// payer and the barcode.
void fichaCompensacao(DesenhoCobranca &d, double x, double y, double largura)
{
    // The right column is always 48 mm. With largura 198, esquerda is 150 and xd is x + 150; in
    // the booklet, 223 gives 175.
    const double direita = 48;
    const double esquerda = largura - direita;
    const double xd = x + esquerda;
    d.dado(QStringLiteral("dbtBanco"), QStringLiteral("CD_BANCO"), {x, y, 24, 7}, 14, true);
    d.dado(QStringLiteral("dbtLinha"), QStringLiteral("TX_REPRESENTACAO"), {x + 28, y + 1, largura - 28, 6}, 11, true)
        .hAlign = ReportHAlign::Right;
    d.caixa(QStringLiteral("Local"), QStringLiteral("Local de Pagamento"), QStringLiteral("TX_LOCAL_PAGAMENTO"),
            {x, y + 8, esquerda, 8});
    d.caixa(QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), QStringLiteral("TX_VENCIMENTO"),
            {xd, y + 8, direita, 8})
        .hAlign = ReportHAlign::Right;
    d.caixa(QStringLiteral("Cedente"), QStringLiteral("Cedente"), QStringLiteral("TX_NOME"), {x, y + 16, esquerda, 8},
            QStringLiteral("Empresa"));
    d.caixa(QStringLiteral("Agencia"), QStringLiteral("Agência / Código Cedente"), QStringLiteral("TX_AGENCIA_CODIGO"),
            {xd, y + 16, direita, 8})
        .hAlign = ReportHAlign::Right;
    // The dates row splits the left part in four; 150 mm gives four 37.5 mm boxes.
    const double quarto = esquerda / 4;
    d.caixa(QStringLiteral("Emissao"), QStringLiteral("Data do Documento"), QStringLiteral("DT_EMISSAO"),
            {x, y + 24, quarto, 8});
    d.caixa(QStringLiteral("Documento"), QStringLiteral("Nº do Documento"), QStringLiteral("CD_CREDITO"),
            {x + quarto, y + 24, quarto, 8});
    d.caixa(QStringLiteral("Carteira"), QStringLiteral("Carteira"), QStringLiteral("TX_CARTEIRA"),
            {x + 2 * quarto, y + 24, quarto, 8});
    d.caixa(QStringLiteral("Especie"), QStringLiteral("Espécie"), QStringLiteral("TX_ESPECIE"),
            {x + 3 * quarto, y + 24, quarto, 8});
    d.caixa(QStringLiteral("Nosso"), QStringLiteral("Nosso Número"), QStringLiteral("TX_NOSSO_NUMERO"),
            {xd, y + 24, direita, 8})
        .hAlign = ReportHAlign::Right;
    // The instructions block spans y+32 to y+64, level with the four value boxes on the right (8
    // mm each), so the payer box can start at y+64 under both.
    d.moldura(QStringLiteral("Instrucoes"), {x, y + 32, esquerda, 32});
    d.texto(QStringLiteral("lblInstrucoes"), QStringLiteral("Instruções (texto de responsabilidade do cedente)"),
            {x + 1, y + 32.5, esquerda - 2, 3}, 6);
    auto &instrucoes = d.dado(QStringLiteral("dbtInstrucoes"), QStringLiteral("TL_INSTRUCOES"),
                              {x + 1, y + 36, esquerda - 2, 27}, 8);
    instrucoes.wordWrap = true;
    // The value box has no field of its own. The amount is a separate bold, right-aligned value
    // item placed at the caption box's field position.
    d.caixa(QStringLiteral("Valor"), QStringLiteral("(=) Valor do Documento"), QString(), {xd, y + 32, direita, 8});
    d.valor(QStringLiteral("dbtValorDocumento"), QStringLiteral("VL_COBRANCA_TOTAL"), {xd + 1, y + 35.5, direita - 2, 4});
    // These three boxes carry captions only and print no field.
    const char *const outros[] = {"(-) Desconto / Abatimento", "(+) Mora / Multa", "(=) Valor Cobrado"};
    for (int i = 0; i < 3; ++i)
        d.caixa(QStringLiteral("Outros%1").arg(i), QString::fromUtf8(outros[i]), QString(),
                {xd, y + 40 + i * 8, direita, 8});
    d.sacado(QStringLiteral("Sacado"), {x, y + 64, largura, 16});
    d.texto(QStringLiteral("lblFicha"), QStringLiteral("Ficha de Compensação"), {x + largura - 60, y + 80.5, 60, 4}, 7,
            true)
        .hAlign = ReportHAlign::Right;
    // The barcode runs from y+82 to y+95.5, inside the slip's 96 mm.
    d.codigoBarras(QStringLiteral("barCodigo"), x, y + 82);
}

// The payer's stub beside or above the compensation slip.
void reciboSacado(DesenhoCobranca &d, double x, double y, double largura, double altura)
{
    d.texto(QStringLiteral("lblReciboSacado"), QStringLiteral("RECIBO DO SACADO"), {x, y, largura, 5}, 9, true);
    const struct {
        const char *nome;
        const char *legenda;
        const char *campo;
    } campos[] = {{"RecVencimento", "Vencimento", "TX_VENCIMENTO"},
                  {"RecAgencia", "Agência / Código Cedente", "TX_AGENCIA_CODIGO"},
                  {"RecNosso", "Nosso Número", "TX_NOSSO_NUMERO"},
                  {"RecDocumento", "Nº do Documento", "CD_CREDITO"},
                  {"RecValor", "(=) Valor do Documento", "VL_COBRANCA_TOTAL"},
                  {"RecSacado", "Sacado", "TX_COBRANCA_NOME"}};
    // Six boxes share the height below a 6 mm title. With altura 94 each box is (94-6)/6, about
    // 14.67 mm, while the field inside stays 3.5 mm below the box top.
    const double passo = (altura - 6) / 6;
    for (int i = 0; i < 6; ++i) {
        auto &item = d.caixa(QString::fromLatin1(campos[i].nome), QString::fromUtf8(campos[i].legenda),
                             QString::fromLatin1(campos[i].campo), {x, y + 6 + i * passo, largura, passo});
        // Only fields named with "VL_" get the currency mask; here that is the document value.
        if (QByteArray(campos[i].campo).startsWith("VL_"))
            item.mask = MascaraValorCobranca;
    }
}

}  // namespace

namespace LayoutsCobranca {

void Boleto(Report &relatorio)
{
    // One record per A4 page: the receipt from 0 to 45 mm, a cut line at 52, the slip from 58 to
    // 154, a second cut at 170 and the delivery proof below it.
    ReportBand &banda = detalheCobranca(relatorio, ReportPageSetup::a4Portrait(6), 285);
    // An empty prefix is safe here because the receipt's box names start with "R" and the delivery
    // proof's with "C"; the slip gets its own "fic" prefix on the same band.
    DesenhoCobranca d(banda, QString());
    // The payer's receipt: the slip's header and its main fields.
    d.dado(QStringLiteral("dbtReciboBanco"), QStringLiteral("CD_BANCO"), {0, 0, 24, 7}, 14, true);
    d.texto(QStringLiteral("lblRecibo"), QStringLiteral("RECIBO DO SACADO"), {28, 1, 170, 6}, 11, true).hAlign =
        ReportHAlign::Right;
    d.caixa(QStringLiteral("RCedente"), QStringLiteral("Cedente"), QStringLiteral("TX_NOME"), {0, 8, 100, 8},
            QStringLiteral("Empresa"));
    d.caixa(QStringLiteral("RAgencia"), QStringLiteral("Agência / Código Cedente"), QStringLiteral("TX_AGENCIA_CODIGO"),
            {100, 8, 50, 8});
    d.caixa(QStringLiteral("RVencimento"), QStringLiteral("Vencimento"), QStringLiteral("TX_VENCIMENTO"), {150, 8, 48, 8});
    d.caixa(QStringLiteral("RDocumento"), QStringLiteral("Nº do Documento"), QStringLiteral("CD_CREDITO"), {0, 16, 50, 8});
    d.caixa(QStringLiteral("RNosso"), QStringLiteral("Nosso Número"), QStringLiteral("TX_NOSSO_NUMERO"), {50, 16, 50, 8});
    d.caixa(QStringLiteral("RParcela"), QStringLiteral("Parcela"), QStringLiteral("TX_PARCELA"), {100, 16, 50, 8});
    d.caixa(QStringLiteral("RValor"), QStringLiteral("(=) Valor do Documento"), QStringLiteral("VL_COBRANCA_TOTAL"),
            {150, 16, 48, 8})
        .mask = MascaraValorCobranca;
    d.sacado(QStringLiteral("RSacado"), {0, 24, 198, 16});
    d.texto(QStringLiteral("lblAutenticacao"), QStringLiteral("Autenticação Mecânica"), {140, 41, 58, 4}, 7);
    d.linha(QStringLiteral("linCorte1"), 0, 52, 198);
    d.texto(QStringLiteral("lblCorte1"), QStringLiteral("Corte na linha pontilhada"), {150, 52.5, 48, 3}, 6).hAlign =
        ReportHAlign::Right;

    // The slip's items would clash with the receipt's names ("lbl", "dbt" ...) without the "fic"
    // prefix.
    DesenhoCobranca ficha(banda, QStringLiteral("fic"));
    fichaCompensacao(ficha, 0, 58, 198);

    // The delivery stub the carrier brings back.
    const double y = 170;
    d.linha(QStringLiteral("linCorte2"), 0, y, 198);
    d.texto(QStringLiteral("lblComprovante"), QStringLiteral("COMPROVANTE DE ENTREGA"), {0, y + 3, 198, 6}, 11, true);
    d.caixa(QStringLiteral("CCedente"), QStringLiteral("Cedente"), QStringLiteral("TX_NOME"), {0, y + 10, 100, 8},
            QStringLiteral("Empresa"));
    d.caixa(QStringLiteral("CNosso"), QStringLiteral("Nosso Número"), QStringLiteral("TX_NOSSO_NUMERO"),
            {100, y + 10, 50, 8});
    d.caixa(QStringLiteral("CVencimento"), QStringLiteral("Vencimento"), QStringLiteral("TX_VENCIMENTO"),
            {150, y + 10, 48, 8});
    d.sacado(QStringLiteral("CSacado"), {0, y + 18, 198, 16});
    d.texto(QStringLiteral("lblMotivos"), QStringLiteral("Motivos de não entrega (para uso do entregador)"),
            {0, y + 36, 198, 4}, 8, true);
    const char *const motivos[] = {"( ) Mudou-se",   "( ) Recusado",        "( ) Desconhecido",
                                   "( ) Ausente",    "( ) Não procurado",   "( ) Endereço insuficiente",
                                   "( ) Falecido",   "( ) Não existe o nº indicado", "( ) Outros"};
    // Three columns of 66 mm and three rows 5 mm apart. For example, i = 4 lands at x = 66, y +
    // 46.
    for (int i = 0; i < 9; ++i)
        d.texto(QStringLiteral("lblMotivo%1").arg(i), QString::fromUtf8(motivos[i]),
                {(i % 3) * 66.0, y + 41 + (i / 3) * 5.0, 66, 4}, 8);
    d.texto(QStringLiteral("lblRecebemos"),
            QStringLiteral("Recebi(emos) o bloqueto com as características acima. Data: ____/____/______"),
            {0, y + 58, 198, 4}, 8);
    d.linha(QStringLiteral("linAssinatura"), 110, y + 72, 88);
    d.texto(QStringLiteral("lblAssinatura"), QStringLiteral("Assinatura do recebedor"), {110, y + 73, 88, 4}, 7);
}

void Carne(Report &relatorio)
{
    // Landscape, 99 mm per record: the receipt is 55 mm wide on the left, and the slip starts at
    // 62 and is 223 wide, ending at 285, the width of the cut line below.
    ReportBand &banda = detalheCobranca(relatorio, ReportPageSetup::a4Landscape(6), 99);
    DesenhoCobranca stub(banda, QStringLiteral("rec"));
    reciboSacado(stub, 0, 0, 55, 94);
    DesenhoCobranca ficha(banda, QStringLiteral("fic"));
    fichaCompensacao(ficha, 62, 0, 223);
    stub.linha(QStringLiteral("linCorte"), 0, 97, 285);
}

void Formulario(Report &relatorio)
{
    // The page and the band are both 102 mm high, so each record fills one page. Only values are
    // printed, with no captions or frames.
    ReportBand &banda = detalheCobranca(relatorio, ReportPageSetup::custom(172, 102, 0), 102);
    DesenhoCobranca d(banda, QString());
    d.dado(QStringLiteral("dbtVencimento"), QStringLiteral("TX_VENCIMENTO"), {125, 10, 42, 5}).hAlign =
        ReportHAlign::Right;
    d.dado(QStringLiteral("dbtDocumento"), QStringLiteral("CD_CREDITO"), {5, 26, 40, 5});
    d.dado(QStringLiteral("dbtEmissao"), QStringLiteral("DT_EMISSAO"), {50, 26, 30, 5});
    d.valor(QStringLiteral("dbtValor"), QStringLiteral("VL_COBRANCA_TOTAL"), {125, 34, 42, 5});
    auto &mensagens = d.dado(QStringLiteral("dbtMensagens"), QStringLiteral("TL_MENSAGENS"), {5, 40, 115, 14}, 8);
    mensagens.wordWrap = true;
    auto &instrucoes = d.dado(QStringLiteral("dbtInstrucoes"), QStringLiteral("TL_INSTRUCOES"), {5, 55, 115, 18}, 8);
    instrucoes.wordWrap = true;
    d.dado(QStringLiteral("dbtSacadoNome"), QStringLiteral("TX_COBRANCA_NOME"), {5, 78, 115, 4});
    d.dado(QStringLiteral("dbtSacadoDocumento"), QStringLiteral("TX_COBRANCA_DOCUMENTO"), {125, 78, 42, 4});
    d.dado(QStringLiteral("dbtSacadoEndereco"), QStringLiteral("TX_SACADO_ENDERECO"), {5, 82, 160, 4});
    d.dado(QStringLiteral("dbtSacadoCidade"), QStringLiteral("TX_SACADO_CIDADE"), {5, 86, 160, 4});
}

void Recibo(Report &relatorio)
{
    // The frame is 118 mm high inside a 125 mm band, leaving a gap between consecutive receipts.
    ReportBand &banda = detalheCobranca(relatorio, ReportPageSetup::letterPortrait(6), 125);
    DesenhoCobranca d(banda, QString());
    d.moldura(QStringLiteral("Recibo"), {0, 0, 203.9, 118});
    d.dado(QStringLiteral("dbtEmpresa"), QStringLiteral("TX_NOME"), {4, 3, 130, 6}, 11, true, QStringLiteral("Empresa"));
    d.texto(QStringLiteral("lblRecibo"), QStringLiteral("RECIBO"), {4, 12, 100, 9}, 18, true);
    d.valor(QStringLiteral("dbtValor"), QStringLiteral("VL_DOCUMENTO"), {140, 13, 58, 8}, 14);
    d.texto(QStringLiteral("lblRecebemos"), QStringLiteral("Recebemos de "), {4, 30, 26, 5});
    d.dado(QStringLiteral("dbtNome"), QStringLiteral("TX_COBRANCA_NOME"), {30, 30, 168, 5}, 9, true);
    d.texto(QStringLiteral("lblImportancia"), QStringLiteral("a importância de "), {4, 38, 30, 5});
    // The amount in words may take several lines, so its item is 14 mm high and wraps.
    auto &extenso = d.dado(QStringLiteral("dbtExtenso"), QStringLiteral("TX_EXTENSO"), {34, 38, 164, 14});
    extenso.wordWrap = true;
    d.texto(QStringLiteral("lblReferente"), QStringLiteral("Referente a :"), {4, 56, 26, 5});
    d.dado(QStringLiteral("dbtReferente"), QStringLiteral("TX_DESCRICAO"), {30, 56, 168, 5});
    d.texto(QStringLiteral("lblParcela"), QStringLiteral("Parcela:"), {4, 64, 26, 5});
    d.dado(QStringLiteral("dbtParcela"), QStringLiteral("TX_PARCELA"), {30, 64, 40, 5});
    d.texto(QStringLiteral("lblVencimento"), QStringLiteral("Vencimento:"), {80, 64, 24, 5});
    d.dado(QStringLiteral("dbtVencimento"), QStringLiteral("TX_VENCIMENTO"), {104, 64, 60, 5});
    d.texto(QStringLiteral("lblCentro"), QStringLiteral("Centro de Custo:"), {4, 72, 30, 5});
    d.dado(QStringLiteral("dbtCentro"), QStringLiteral("TX_CENTROCUSTO"), {34, 72, 164, 5});
    d.linha(QStringLiteral("linAssinatura"), 110, 104, 88);
    // The signature line carries the issuing company's name, read from the "Empresa" pipeline like
    // the header.
    d.dado(QStringLiteral("dbtAssinatura"), QStringLiteral("TX_NOME"), {110, 105, 88, 5}, 8, false,
           QStringLiteral("Empresa"));
}

void Duplicata(Report &relatorio)
{
    ReportBand &banda = detalheCobranca(relatorio, ReportPageSetup::a4Portrait(6), 140);
    DesenhoCobranca d(banda, QString());
    d.moldura(QStringLiteral("Duplicata"), {0, 0, 198, 134});
    d.dado(QStringLiteral("dbtEmpresa"), QStringLiteral("TX_NOME"), {4, 3, 130, 6}, 11, true, QStringLiteral("Empresa"));
    d.texto(QStringLiteral("lblDuplicata"), QStringLiteral("DUPLICATA"), {140, 3, 54, 7}, 14, true).hAlign =
        ReportHAlign::Right;
    d.caixa(QStringLiteral("Emissao"), QStringLiteral("Data de Emissão"), QStringLiteral("DT_EMISSAO"), {4, 14, 38, 9});
    d.caixa(QStringLiteral("Fatura"), QStringLiteral("FATURA Nº"), QStringLiteral("TX_REFERENCIA"), {42, 14, 38, 9});
    d.caixa(QStringLiteral("Numero"), QStringLiteral("Duplicata Nº"), QStringLiteral("CD_CREDITO"), {80, 14, 38, 9});
    d.caixa(QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), QStringLiteral("TX_VENCIMENTO"), {118, 14, 38, 9});
    // The value box takes the currency mask; the other boxes show their fields unformatted.
    d.caixa(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("VL_DOCUMENTO"), {156, 14, 38, 9}).mask =
        MascaraValorCobranca;
    d.texto(QStringLiteral("lblSacado"), QStringLiteral("Sacado:"), {4, 28, 24, 5}, 9, true);
    // This TX_NOME is read from the "Cobranca" pipeline, unlike the header's, which reads the same
    // field name from "Empresa".
    d.dado(QStringLiteral("dbtNome"), QStringLiteral("TX_NOME"), {28, 28, 120, 5});
    d.dado(QStringLiteral("dbtDocumentoSacado"), QStringLiteral("TX_DOCUMENTO_CLIENTE"), {150, 28, 44, 5});
    d.dado(QStringLiteral("dbtEndereco"), QStringLiteral("TX_CLIENTE_ENDERECO"), {28, 33, 166, 5});
    d.dado(QStringLiteral("dbtCidade"), QStringLiteral("TX_CLIENTE_CIDADE"), {28, 38, 166, 5});
    d.texto(QStringLiteral("lblExtenso"), QStringLiteral("Valor por extenso:"), {4, 46, 34, 5}, 9, true);
    auto &extenso = d.dado(QStringLiteral("dbtExtenso"), QStringLiteral("TX_EXTENSO"), {38, 46, 156, 14});
    extenso.wordWrap = true;
    d.texto(QStringLiteral("lblAceite"),
            QStringLiteral("Reconheço(emos) a exatidão desta DUPLICATA DE VENDA MERCANTIL na importância acima, que "
                           "pagarei(emos) ao emitente ou à sua ordem na praça e no vencimento indicados."),
            {4, 66, 190, 10}, 8)
        .wordWrap = true;
    d.linha(QStringLiteral("linData"), 4, 100, 60);
    d.texto(QStringLiteral("lblData"), QStringLiteral("Data do Aceite"), {4, 101, 60, 4}, 7);
    d.linha(QStringLiteral("linAssinatura"), 100, 100, 94);
    d.texto(QStringLiteral("lblAssinatura"), QStringLiteral("Assinatura do Sacado"), {100, 101, 94, 4}, 7);
}

void Comprovante(Report &relatorio)
{
    ReportBand &banda = detalheCobranca(relatorio, ReportPageSetup::letterPortrait(6), 62);
    DesenhoCobranca d(banda, QString());
    d.moldura(QStringLiteral("Comprovante"), {0, 0, 203.9, 56});
    d.texto(QStringLiteral("lblComprovante"), QStringLiteral("Comprovante de Entrega"), {4, 3, 120, 7}, 13, true);
    d.dado(QStringLiteral("dbtEmpresa"), QStringLiteral("TX_NOME"), {124, 4, 76, 5}, 9, false, QStringLiteral("Empresa"))
        .hAlign = ReportHAlign::Right;
    // The payer box starts 4 mm in and is 195.9 mm wide, and the three boxes below (60 + 60 + 75.9
    // mm) span the same width inside the 203.9 mm frame.
    d.sacado(QStringLiteral("Sacado"), {4, 12, 195.9, 16});
    d.caixa(QStringLiteral("Documento"), QStringLiteral("Nº do Documento"), QStringLiteral("CD_CREDITO"), {4, 30, 60, 8});
    d.caixa(QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), QStringLiteral("TX_VENCIMENTO"), {64, 30, 60, 8});
    d.caixa(QStringLiteral("Valor"), QStringLiteral("Valor"), QStringLiteral("VL_DOCUMENTO"), {124, 30, 75.9, 8}).mask =
        MascaraValorCobranca;
    d.linha(QStringLiteral("linAssinatura"), 110, 50, 88);
    d.texto(QStringLiteral("lblAssinatura"), QStringLiteral("Recebido por / Data"), {110, 51, 88, 4}, 7);
}

}  // namespace LayoutsCobranca
