#pragma once

#include <QString>
#include <QStringList>

class ReportTablePipeline;
class TFiscalNFeDANFeRL;
class TNFe;

// The columns of the item lines of the full DANFE, as texts ready to print.
namespace CamposItemDANFe {
inline const QString Codigo = QStringLiteral("CODIGO");
inline const QString EAN = QStringLiteral("EAN");
inline const QString Descricao = QStringLiteral("DESCRICAO");
inline const QString NCM = QStringLiteral("NCM");
inline const QString CST = QStringLiteral("CST");
inline const QString CFOP = QStringLiteral("CFOP");
inline const QString Unidade = QStringLiteral("UNIDADE");
inline const QString Quantidade = QStringLiteral("QUANTIDADE");
inline const QString ValorUnitario = QStringLiteral("VALOR_UNITARIO");
// With ImprimeTotalLiquido: the discount, then the net value; otherwise
// vProd, then the discount (or its percentage).
inline const QString Valor1 = QStringLiteral("VALOR_1");
inline const QString Valor2 = QStringLiteral("VALOR_2");
inline const QString BaseICMS = QStringLiteral("BASE_ICMS");
inline const QString ValorICMS = QStringLiteral("VALOR_ICMS");
inline const QString BaseICMSST = QStringLiteral("BASE_ICMS_ST");
inline const QString ValorICMSST = QStringLiteral("VALOR_ICMS_ST");
inline const QString ValorIPI = QStringLiteral("VALOR_IPI");
inline const QString AliquotaICMS = QStringLiteral("ALIQUOTA_ICMS");
inline const QString AliquotaIPI = QStringLiteral("ALIQUOTA_IPI");
// The additional information printed on its own line under the item
// (empty unless ExibeInforAdicProduto is infSeparadamente).
inline const QString InfAdicional = QStringLiteral("INF_ADICIONAL");
}  // namespace CamposItemDANFe

// Fills the table with one row per item of the NF-e. The code column is
// TextoCodigoItem unless `CodigoComoInformado` (the landscape prints cProd
// as held).
void PreencherItensDANFe(ReportTablePipeline &Itens, const TFiscalNFeDANFeRL &DANFe, const TNFe &NFe,
                         bool CodigoComoInformado);

// The titles of the two value columns after the unit value.
QStringList TitulosValoresItemDANFe(const TFiscalNFeDANFeRL &DANFe);

// "CSOSN" for an issuer under the Simples Nacional, else "CST".
QString TituloCSTDANFe(const TNFe &NFe);
