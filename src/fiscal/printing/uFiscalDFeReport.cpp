/*
 * Holds the settings shared by fiscal printouts and the few computations made on them. The PDF
 * folder is resolved again each time it is read, and quantities and unit values are formatted from
 * the decimal-place settings.
 */
#include "fiscal/printing/uFiscalDFeReport.h"

#include "fiscal/printing/fscFormatosImpressao.h"
#include "platform/base/Currency.h"
#include "platform/base/SystemInfo.h"

#include <algorithm>
#include <cmath>

namespace {

QString comBarraFinal(const QString &Pasta)
{
    // Empty stays empty, so PathPDF still falls back to the default folder; either slash counts as
    // a trailing one.
    if (Pasta.isEmpty() || Pasta.endsWith(u'/') || Pasta.endsWith(u'\\'))
        return Pasta;
    return Pasta + u'/';
}

}  // namespace

void TCasasDecimais::SetqCom(int AValue)
{
    m_qCom = std::clamp(AValue, 0, 4);
}

void TCasasDecimais::SetvUnCom(int AValue)
{
    m_vUnCom = std::clamp(AValue, 0, 10);
}

TFiscalDFeReport::TFiscalDFeReport() : Sistema(QStringLiteral("Ovani - Gestão Comercial")) {}

TFiscalDFeReport::~TFiscalDFeReport() = default;

void TFiscalDFeReport::SetNumCopias(int AValue)
{
    if (AValue >= 0)
        m_numCopias = AValue;
}

void TFiscalDFeReport::SetPathPDF(const QString &AValue)
{
    m_pathPDF = comBarraFinal(AValue.trimmed());
}

QString TFiscalDFeReport::PathPDF()
{
    QString pasta = m_pathPDF.trimmed();
    if (pasta.isEmpty())
        pasta = ProgramFolder() + QStringLiteral("pdf/");
    if (UsaSeparadorPathPDF)
        pasta = comBarraFinal(SepararPathPDF(pasta));
    return pasta;
}

QString TFiscalDFeReport::SepararPathPDF(const QString &APath)
{
    return APath;
}

QString TFiscalDFeReport::FormatarQuantidade(double dValor, bool Forcar) const
{
    // A whole number without Forcar skips the mask: 3.0 gives the short text, while 3.5 goes on to
    // the mask.
    if (!Forcar && dValor == std::trunc(dValor))
        return FormatarNumeroCurto(dValor);
    // With tdetMascara the stored mask is used as it is; otherwise a mask is built from the
    // clamped count of places.
    const QString mascara = m_casasDecimais.Formato == TDetFormato::tdetMascara
                                ? m_casasDecimais.MaskqCom
                                : MascaraCasasDecimais(m_casasDecimais.qCom());
    return FormatarNumeroMascara(dValor, mascara);
}

QString TFiscalDFeReport::FormatarQuantidade(const Currency &dValor, bool Forcar) const
{
    return FormatarQuantidade(dValor.toDouble(), Forcar);
}

QString TFiscalDFeReport::FormatarValorUnitario(double dValor) const
{
    const QString mascara = m_casasDecimais.Formato == TDetFormato::tdetMascara
                                ? m_casasDecimais.MaskvUnCom
                                : MascaraCasasDecimais(m_casasDecimais.vUnCom());
    return FormatarNumeroMascara(dValor, mascara);
}
