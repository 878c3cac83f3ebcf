/*
 * Turns the items of an NF-e into rows of ready-to-print texts for the DANFE item table, and
 * supplies the titles of the CST and value columns. For each item, PreencherItensDANFe chooses the
 * unit, quantity and unit value by ImprimeValor. It derives the two value columns from
 * ImprimeTotalLiquido and formats the tax values. TitulosValoresItemDANFe reads the same flags, so
 * the titles match the values placed under them.
 */
#include "fiscal/printing/uItensDANFe.h"

#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"
#include "fiscal/printing/uFiscalNFeDANFeRL.h"
#include "platform/report/ReportTablePipeline.h"

namespace {

struct TUnidadeQuantidadeValor {
    QString unidade;
    QString quantidade;
    QString valorUnitario;
};

// With iuComercialETributavel and equal units, this falls to the commercial triple at the end. The
// combined Texto*Item forms are used only when the units differ.
TUnidadeQuantidadeValor unidadeQuantidadeValor(const TFiscalNFeDANFeRL &DANFe, const TProd &p)
{
    switch (DANFe.ImprimeValor) {
    case TImprimirUnidQtdeValor::iuTributavel:
        return {p.uTrib, DANFe.FormatarQuantidade(p.qTrib), DANFe.FormatarValorUnitario(p.vUnTrib)};
    case TImprimirUnidQtdeValor::iuComercialETributavel:
        // The comparison ignores surrounding blanks, so "UN " and "UN" count as the same unit.
        if (p.uCom.trimmed() != p.uTrib.trimmed())
            return {DANFe.TextoUnidadeItem(p.uCom, p.uTrib), DANFe.TextoQuantidadeItem(p.qCom, p.qTrib),
                    DANFe.TextoValorUnitarioItem(p.vUnCom, p.vUnTrib)};
        break;
    case TImprimirUnidQtdeValor::iuComercial:
        break;
    }
    return {p.uCom, DANFe.FormatarQuantidade(p.qCom), DANFe.FormatarValorUnitario(p.vUnCom)};
}

}  // namespace

QString TituloCSTDANFe(const TNFe &NFe)
{
    return NFe.emit.CRT == TfscCRT::crtSimplesNacional ? QStringLiteral("CSOSN") : QStringLiteral("CST");
}

QStringList TitulosValoresItemDANFe(const TFiscalNFeDANFeRL &DANFe)
{
    // ImprimeTotalLiquido is checked first, so it wins over ImprimeDescPorPercentual when both are
    // set.
    if (DANFe.ImprimeTotalLiquido)
        return {QStringLiteral("VALOR DESCONTO"), QStringLiteral("VALOR LÍQUIDO")};
    if (DANFe.ImprimeDescPorPercentual)
        return {QStringLiteral("VALOR TOTAL"), QStringLiteral("PERC.(%) DESCONTO")};
    return {QStringLiteral("VALOR TOTAL"), QStringLiteral("VALOR DESCONTO")};
}

void PreencherItensDANFe(ReportTablePipeline &Itens, const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe,
                         bool CodigoComoInformado)
{
    using namespace CamposItemDANFe;
    // Rows are positional, so the order of these fields must match the order of the values in
    // appendRow below.
    Itens.setFields({Codigo, EAN, Descricao, NCM, CST, CFOP, Unidade, Quantidade, ValorUnitario, Valor1, Valor2,
                     BaseICMS, ValorICMS, BaseICMSST, ValorICMSST, ValorIPI, AliquotaICMS, AliquotaIPI,
                     InfAdicional});
    // This tells TextoCSTItem whether to print the CST or the CSOSN, in line with TituloCSTDANFe.
    const bool regimeNormal = NFe.emit.CRT != TfscCRT::crtSimplesNacional;
    for (int i = 0; i < NFe.det.Count(); ++i) {
        const TDetCollectionItem &item = NFe.det[i];
        const TProd &p = item.prod;
        const TICMS &icms = item.imposto.ICMS;
        const TUnidadeQuantidadeValor uqv = unidadeQuantidadeValor(DANFe, p);
        // The discount comes from TextoDescontoItem using the commercial quantity, unit value and
        // vDesc; it is not vDesc read directly.
        const Currency desconto = DANFe.TextoDescontoItem(p.qCom, p.vUnCom, p.vDesc);
        const Currency valor1 = DANFe.ImprimeTotalLiquido ? desconto : p.vProd;
        // With ImprimeTotalLiquido, a vProd of 100 and a discount of 10 give Valor1 10 and Valor2
        // 90. Otherwise the columns hold 100 and 10.
        const Currency valor2 = DANFe.ImprimeTotalLiquido ? p.vProd - desconto : desconto;
        QString infAdicional;
        if (DANFe.ExibeInforAdicProduto == TinfAdcProd::infSeparadamente)
            infAdicional = item.infAdProd.trimmed().replace(u';', QLatin1String("\r\n"));
        Itens.appendRow({
            CodigoComoInformado ? p.cProd : DANFe.TextoCodigoItem(p.cEAN, p.cProd),
            p.cEAN,
            DANFe.DescricaoProdutoImpressa(NFe, i),
            p.NCM,
            OrigemMercadoriaToStr(icms.orig) + DANFe.TextoCSTItem(regimeNormal, icms.CSOSN, icms.CST),
            p.CFOP,
            uqv.unidade,
            uqv.quantidade,
            uqv.valorUnitario,
            FormatarValor(valor1),
            FormatarValor(valor2),
            FormatarValor(icms.vBC),
            FormatarValor(icms.vICMS),
            FormatarValor(icms.vBCST),
            FormatarValor(icms.vICMSST),
            FormatarValor(item.imposto.IPI.vIPI),
            FormatarValor(icms.pICMS),
            FormatarValor(item.imposto.IPI.pIPI),
            infAdicional,
        });
    }
}
