/*
 * Builds a narrow simplified DANFE on a custom 90 by 180 page. Montar fills the items table from
 * the NF-e's det lines and binds it as the body's pipeline. It then stacks title bands (access key
 * with barcode and protocol, then emitter), column headers (general data, recipient, item titles),
 * one detail band with a bound field per column, summary bands with the totals and approximate
 * taxes, and a footer line. The column table drives both the item titles and the detail fields, so
 * its campo names must match the fields given to setFields, and appendRow must give values in that
 * same order. LegendaProtocolo and MensagemSituacao pick their texts from tpEmis, tpAmb and the
 * procNFe status.
 */
#include "fiscal/printing/ufrlDANFeRLSimplificado.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uDFeReportFortes.h"
#include "fiscal/printing/uDesenhoDANFe.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "platform/report/ReportItemDataText.h"
#include "platform/report/ReportItemImage.h"
#include "platform/report/ReportItemMemo.h"
#include "platform/report/ReportUnits.h"

namespace {

using ReportUnits::px;
constexpr auto centroSimplificado = ReportHAlign::Center;
constexpr auto direitaSimplificado = ReportHAlign::Right;

// The item columns: title, field, width (0: what the others leave), alignment.
struct TColunaSimplificado {
    const char *titulo;
    const char *campo;
    double largura;
    ReportHAlign alinhamento;
};
// The fixed widths add up to 188, so the description column gets whatever the band's width leaves
// beyond that.
const TColunaSimplificado colunasSimplificado[] = {
    {"ITEM", "ITEM", 20, ReportHAlign::Left},
    {"CÓDIGO", "CODIGO", 40, ReportHAlign::Left},
    {"DESCRIÇÃO DO PRODUTO", "DESCRICAO", 0, ReportHAlign::Left},
    {"UNID.", "UNIDADE", 20, ReportHAlign::Center},
    {"QTDE", "QUANTIDADE", 32, ReportHAlign::Right},
    {"V. UNIT. (R$)", "VALOR_UNITARIO", 38, ReportHAlign::Right},
    {"V. ITEM (R$)", "VALOR_ITEM", 38, ReportHAlign::Right},
};

// A column with width 0 gets the total width minus the sum of all widths; the zero column adds
// nothing to that sum. For example, a width of 250 gives the description 250 - 188 = 62.
double larguraColuna(const TColunaSimplificado &c, double Largura)
{
    if (c.largura > 0)
        return c.largura;
    double fixas = 0;
    for (const TColunaSimplificado &outra : colunasSimplificado)
        fixas += outra.largura;
    return Largura - fixas;
}

// True for teContingencia and teFSDA. It selects both the contingency message and the CONTINGENCIA
// FS-DA heading.
bool contingenciaFS(const TNFe &NFe)
{
    return NFe.ide.tpEmis == TfscTipoEmissao::teContingencia || NFe.ide.tpEmis == TfscTipoEmissao::teFSDA;
}

}  // namespace

// The report's title is the formatted NF-e number.
TfrlDANFeRLSimplificado::TfrlDANFeRLSimplificado(TFiscalNFeDANFeRL &DANFe, const TNFe &NFe)
    : TfrlDANFeRL(DANFe, NFe, QStringLiteral("NF-e: ") + FormatarNumeroNF(NFe.ide.nNF))
{
}

QString TfrlDANFeRLSimplificado::LegendaProtocolo(const TNFe &NFe)
{
    const TfscTipoEmissao tipo = NFe.ide.tpEmis;
    // Only normal and SCAN emissions look at cStat. Every other emission type, and any other
    // status, falls through to the last return.
    if (tipo == TfscTipoEmissao::teNormal || tipo == TfscTipoEmissao::teSCAN) {
        switch (NFe.procNFe.cStat) {
        case 100:
            return QStringLiteral("Protocolo de Autorização");
        case 101:
        case 151:
        case 155:
            return QStringLiteral("Protocolo de Homologação de Cancelamento");
        case 110:
            return QStringLiteral("Protocolo de Denegação de Uso");
        default:
            break;
        }
    }
    return QStringLiteral("Protocolo de Autorização:");
}

QString TfrlDANFeRLSimplificado::MensagemSituacao(const TNFe &NFe, bool Cancelado)
{
    // Later checks override earlier ones: the homologation text is replaced by a status text, and
    // contingency replaces everything. For example, homologation with cStat 100 keeps the
    // homologation text, while cStat 110 gives NF-e DENEGADA.
    QString mensagem;
    if (NFe.ide.tpAmb == TfscTipoAmbiente::taHomologacao)
        mensagem = QStringLiteral("HOMOLOGAÇÂO - SEM VALOR FISCAL");
    const int cStat = NFe.procNFe.cStat;
    // A cStat of zero or less leaves the status out. Cancelado forces the cancelled text even when
    // the status is 100.
    if (cStat > 0) {
        if (Cancelado || cStat == 101 || cStat == 151 || cStat == 155)
            mensagem = QStringLiteral("NF-e CANCELADA");
        else if (cStat == 110)
            mensagem = QStringLiteral("NF-e DENEGADA");
        else if (cStat != 100)
            mensagem = NFe.procNFe.xMotivo;
    }
    if (contingenciaFS(NFe))
        mensagem = QStringLiteral("DANFE em Contingencia - impresso em decorrencia de problemas tecnicos");
    return mensagem;
}

QString TfrlDANFeRLSimplificado::endereco(const QString &Rua, const QString &Numero, const QString &Complemento,
                                          const QString &Bairro, const QString &Cidade, const QString &UF)
{
    QString texto = Rua.trimmed();
    // A number of "0" after trimming is left out, and so are an empty complement and an empty
    // district. City and UF are always appended, so ("Rua A", "0", "", "Centro", "X", "SP") gives
    // "Rua A, Centro, X/ SP".
    if (Numero.trimmed() != QLatin1String("0"))
        texto += QStringLiteral(", ") + Numero.trimmed();
    if (!Complemento.trimmed().isEmpty())
        texto += QStringLiteral(", ") + Complemento.trimmed();
    if (!Bairro.trimmed().isEmpty())
        texto += QStringLiteral(", ") + Bairro.trimmed();
    return texto + QStringLiteral(", ") + Cidade + QStringLiteral("/ ") + UF;
}

void TfrlDANFeRLSimplificado::Montar()
{
    RLNFe.layout.page = ReportPageSetup::custom(90, 180);
    TDFeReportFortes::AplicarMargens(RLNFe.layout.page, fpDANFe);
    const double w = LarguraUtil();

    fpItens.setFields({QStringLiteral("ITEM"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"),
                       QStringLiteral("UNIDADE"), QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR_UNITARIO"),
                       QStringLiteral("VALOR_ITEM")});
    for (int i = 0; i < fpNFe.det.Count(); ++i) {
        const TDetCollectionItem &item = fpNFe.det[i];
        const TProd &p = item.prod;
        QString descricao = p.xProd;
        // The additional product information follows the description after a blank line.
        if (!item.infAdProd.isEmpty())
            descricao += QStringLiteral("\n\nInfAd: ") + item.infAdProd;
        // The item number is i + 1 through IntParaStrZeros with 3. The values follow the order of
        // the setFields list above.
        fpItens.appendRow({IntParaStrZeros(i + 1, 3), fpDANFe.TextoCodigoItem(p.cEAN, p.cProd), descricao, p.uCom,
                           fpDANFe.FormatarQuantidade(p.qCom), fpDANFe.FormatarValorUnitario(p.vUnCom),
                           FormatarValor(p.vProd)});
    }
    RLNFe.setPipeline(PipelineItens, &fpItens);
    RLNFe.layout.body->pipeline = PipelineItens;

    montarChave(w);
    montarEmitente(w);
    montarDadosGerais(w);
    montarDestinatario(w);
    montarItens(w);
    montarTotais(w);
    // The footer is 4 pixels high, with a horizontal line across the width at its middle.
    ReportBand &linha = RLNFe.layout.addPageFooter(QStringLiteral("rlb05c_Lin_Itens"), px(4));
    Desenho(linha).LinhaH(0, 2, w);
}

void TfrlDANFeRLSimplificado::montarChave(double w)
{
    ReportBand &banda = RLNFe.layout.body->addTitle(QStringLiteral("rlb01_Chave"), 0);
    TDesenhoDANFe d = Desenho(banda);
    d.Texto(0, 0, w, 14, QStringLiteral("DANFE Simplificado da NF-e"), d.Fonte(TPapelTexto::SemMarca, 9, true),
            centroSimplificado);
    d.Texto(0, 15, w, 9, QStringLiteral("CHAVE DE ACESSO"),
            d.Fonte(TPapelTexto::LegendaNumero, TDesenhoDANFe::TamanhoLegenda), centroSimplificado);
    // A quiet zone of ten modules on each side keeps the key readable.
    d.CodigoBarras(10, 25, w - 20, 40, SomenteNumeros(fpNFe.infNFe.Id));
    // Text positions are fixed, from y = 0 to the line at 104, and the band is 106 high.
    d.Texto(0, 67, w, 12, FormatarChaveAcesso(fpNFe.infNFe.Id), d.Fonte(TPapelTexto::SemMarca, 7.5, true),
            centroSimplificado);
    d.Texto(0, 81, w, 10, LegendaProtocolo(fpNFe), d.Fonte(TPapelTexto::Legenda, 6.5), centroSimplificado);
    d.Texto(0, 91, w, 11, TextoProtocoloDANFe(fpNFe), d.Fonte(TPapelTexto::Valor, 7), centroSimplificado);
    d.LinhaH(0, 104, w);
    banda.height = px(106);
}

void TfrlDANFeRLSimplificado::montarEmitente(double w)
{
    ReportBand &banda = RLNFe.layout.body->addTitle(QStringLiteral("rlb02_Emitente"), 0);
    TDesenhoDANFe d = Desenho(banda);
    // An expanded logo needs a logo and ExpandeLogoMarca. It takes a 108-high band and replaces
    // the text, stretched to at most 284 by 104. Otherwise the band is 52 high.
    const double altura = fpLogo.isNull() || !fpDANFe.ExpandeLogoMarca ? 52 : 108;
    if (!fpLogo.isNull() && fpDANFe.ExpandeLogoMarca) {
        ReportItemImage &logo = d.Imagem(0, 2, std::min(w, 284.0), 104);
        logo.picture = fpLogo;
        logo.fit = ReportItemImage::Fit::Stretch;
    } else {
        double x = 0;
        // A logo that is not expanded sits in a 60-wide box, and the text starts at x = 64; with
        // no logo the text starts at 0.
        if (!fpLogo.isNull()) {
            d.Imagem(0, 2, 60, altura - 4).picture = fpLogo;
            x = 64;
        }
        const TEmit &emit = fpNFe.emit;
        const TenderEmit &e = emit.enderEmit;
        const QString texto = fpDANFe.TextoNomeEmitente(emit.xNome, emit.xFant) + u'\n' +
                              endereco(e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF) + u'\n' +
                              QStringLiteral("CNPJ: ") + FormatarCNPJouCPF(emit.CNPJCPF) + QStringLiteral(" IE: ") +
                              emit.IE;
        d.Memo(x, 2, w - x, altura - 4, texto, d.Fonte(TPapelTexto::Endereco, 7));
    }
    d.LinhaH(0, altura, w);
    // The dividing line is at altura, and the band is 2 pixels taller.
    banda.height = px(altura + 2);
}

void TfrlDANFeRLSimplificado::montarDadosGerais(double w)
{
    // Lines a little taller than the type of field values.
    const double linha = 13;
    // Band height 14 + 3 * 13 = 53 holds the heading and three lines at y = 13, 26 and 39, with
    // the line at 52.
    ReportBand &banda = RLNFe.layout.body->addColumnHeader(QStringLiteral("rlb03_DadosGerais"), px(14 + 3 * linha));
    TDesenhoDANFe d = Desenho(banda);
    const ReportFont fonte = d.Fonte(TPapelTexto::Valor, 7);
    d.Texto(0, 1, w, 12,
            contingenciaFS(fpNFe) ? QStringLiteral("CONTINGENCIA FS-DA") : QStringLiteral("EMISSÃO NORMAL"),
            d.Fonte(TPapelTexto::SemMarca, 7.5, true), centroSimplificado);
    d.Texto(0, 13, w, linha, QStringLiteral("0 - ENTRADA / 1 - SAÍDA    ") + TipoNFeToStr(fpNFe.ide.tpNF), fonte);
    d.Texto(0, 13 + linha, w, linha,
            QStringLiteral("Número: ") + FormatarNumeroNF(fpNFe.ide.nNF) + QStringLiteral(" - Série: ") +
                IntParaStrZeros(fpNFe.ide.serie, 3),
            fonte);
    d.Texto(0, 13 + 2 * linha, w, linha, QStringLiteral("Emissão: ") + FormatarDataHora(fpNFe.ide.dEmi), fonte);
    d.LinhaH(0, 13 + 3 * linha, w);
}

void TfrlDANFeRLSimplificado::montarDestinatario(double w)
{
    const TDest &dest = fpNFe.dest;
    const TenderDest &e = dest.enderDest;
    const QString texto = dest.xNome + u'\n' + endereco(e.xLgr, e.nro, e.xCpl, e.xBairro, e.xMun, e.UF) + u'\n' +
                          QStringLiteral("CPF/CNPJ: ") + FormatarCNPJouCPF(dest.CNPJCPF) + QStringLiteral(" IE: ") +
                          dest.IE;
    const QString mensagem = MensagemSituacao(fpNFe, fpDANFe.ImprimindoCancelado());
    // The band is 56 high, or 78 when there is a status message; an empty message leaves no space
    // for it.
    const double altura = 56 + (mensagem.isEmpty() ? 0 : 22);
    ReportBand &banda = RLNFe.layout.body->addColumnHeader(QStringLiteral("rlb04_Destinatario"), px(altura));
    TDesenhoDANFe d = Desenho(banda);
    d.Texto(0, 1, w, 10, QStringLiteral("DESTINATÁRIO"), d.Fonte(TPapelTexto::TituloBloco, 6.5, true));
    d.Memo(0, 11, w, 42, texto, d.Fonte(TPapelTexto::Valor, 7));
    if (!mensagem.isEmpty())
        d.Memo(0, 55, w, 20, mensagem, d.Fonte(TPapelTexto::SemMarca, 8, true), centroSimplificado,
               ReportVAlign::Center);
    d.LinhaH(0, altura - 1, w);
}

void TfrlDANFeRLSimplificado::montarItens(double w)
{
    ReportBand &titulos = RLNFe.layout.body->addColumnHeader(QStringLiteral("rlb05a_Titulos"), px(22));
    TDesenhoDANFe dt = Desenho(titulos);
    const ReportFont legenda = dt.Fonte(TPapelTexto::Legenda, 5.5, true);
    ReportBand &banda = RLNFe.layout.body->addDetail(QStringLiteral("rlb05b_Desc_Itens"), px(10));
    const ReportFont fonte = FonteDANFe(fpDANFe.Fonte(), TPapelTexto::ValorItem, 6);
    double x = 0;
    // For each column, the title memo and the detail field both start at x and are 2 pixels
    // narrower than the column, and x then moves on by the full column width.
    for (const TColunaSimplificado &c : colunasSimplificado) {
        const double largura = larguraColuna(c, w);
        dt.Memo(x, 1, largura - 2, 19, QString::fromUtf8(c.titulo), legenda, c.alinhamento, ReportVAlign::Bottom);
        // The field is named after the band and campo, and it is bound to campo in the pipeline's
        // rows.
        auto &valor = banda.add<ReportItemDataText>(banda.name + u'_' + QLatin1String(c.campo),
                                                    QRectF(px(x), px(1), px(largura - 2), px(8)));
        valor.bind(QString(), QLatin1String(c.campo));
        valor.font = fonte;
        valor.hAlign = c.alinhamento;
        // Left-aligned text columns wrap and stretch the detail band; the numeric columns shrink
        // to fit instead.
        valor.stretch = true;
        const bool texto = c.alinhamento == ReportHAlign::Left;
        valor.wordWrap = texto;
        valor.shrinkToFit = !texto;
        x += largura;
    }
    dt.LinhaH(0, 21, w);
}

void TfrlDANFeRLSimplificado::montarTotais(double w)
{
    const TICMSTot &t = fpNFe.total.ICMSTot;
    ReportBand &totais = RLNFe.layout.body->addSummary(QStringLiteral("rlb06a_Totais"), px(26));
    TDesenhoDANFe d = Desenho(totais);
    d.LinhaH(0, 1, w);
    const ReportFont fonte = d.Fonte(TPapelTexto::SemMarca, 7.5, true);
    d.Texto(0, 3, w * 0.6, 11, QStringLiteral("Qtde Total de Itens"), fonte);
    // The labels take 60 percent of the width and the values are right-aligned in the other 40
    // percent. The item count is the number of det lines.
    d.Texto(w * 0.6, 3, w * 0.4, 11, QString::number(fpNFe.det.Count()), fonte, direitaSimplificado);
    d.Texto(0, 14, w * 0.6, 11, QStringLiteral("Valor Total"), fonte);
    d.Texto(w * 0.6, 14, w * 0.4, 11, FormatarValor(t.vNF), fonte, direitaSimplificado);

    ReportBand &tributos = RLNFe.layout.body->addSummary(QStringLiteral("rlb06b_Tributos"), px(14));
    // A zero vNF gives 0 percent instead of dividing. For example, vTotTrib 15 and vNF 100 give
    // 15.
    const Currency percentual = t.vNF.isZero() ? Currency() : t.vTotTrib * 100 / t.vNF;
    Desenho(tributos).Texto(0, 1, w, 12,
                            QStringLiteral("Valor aprox. dos tributos: ") + FormatarValor(t.vTotTrib) + u'(' +
                                FormatarValor(percentual) + QStringLiteral("%)(Fonte: IBPT)"),
                            FonteDANFe(fpDANFe.Fonte(), TPapelTexto::Valor, 6.5), centroSimplificado);
}
