/*
 * Builds the contingency data string for FS and FS-DA printouts. In order it holds the state code,
 * the issue type, the recipient's CNPJ or CPF in 14 digits, the invoice total in 14 digits, an
 * ICMS flag, an ST flag and the issue day, followed by a modulo-11 check digit. If the pieces do
 * not come to exactly 35 digits, the check digit is 0.
 */
#include "fiscal/printing/uDadosContingenciaNFe.h"

#include "fiscal/dfe/fscDigitoVerificador.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/uNFe.h"

namespace {

QString codigoUFContingencia(const TNFe &NFe)
{
    // A foreign recipient (UF "EX") uses the code 99.
    if (NFe.dest.enderDest.UF.trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("99");
    // Exits take the recipient's municipality, entries the issuer's; the first two digits of the
    // zero-padded 7-digit code are the state.
    const int municipio = NFe.ide.tpNF == TfscTipoNFe::tnSaida ? NFe.dest.enderDest.cMun : NFe.emit.enderEmit.cMun;
    return PreencherZeros(QString::number(municipio), 7).left(2);
}

QString tipoEmissaoContingencia(TfscTipoEmissao tpEmis)
{
    switch (tpEmis) {
    case TfscTipoEmissao::teContingencia:
    case TfscTipoEmissao::teFSDA:
    case TfscTipoEmissao::teSVCAN:
    case TfscTipoEmissao::teSVCRS:
        return TipoEmissaoToStr(tpEmis);
    default:
        // Any other issue type is written as "0".
        return QStringLiteral("0");
    }
}

}  // namespace

bool Modulo11Contingencia(const QString &Digitos, int &Digito)
{
    const QString digitos = SomenteNumeros(Digitos);
    Digito = 0;
    if (digitos.size() != 35)
        return false;
    // The weights 4, 3, 2, 9 ... 2 from the left are 2 to 9 from the right.
    Digito = Modulo11(digitos, 2, 9);
    return true;
}

QString GerarDadosContingencia(const TNFe &NFe)
{
    const bool exterior = NFe.dest.enderDest.UF.trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
    const TICMSTot &total = NFe.total.ICMSTot;
    QString dados = codigoUFContingencia(NFe) + tipoEmissaoContingencia(NFe.ide.tpEmis);
    dados += exterior ? QString(14, QLatin1Char('0')) : PreencherZeros(SomenteNumeros(NFe.dest.CNPJCPF), 14);
    dados += IntParaStrZeros(total.vNF.raw() / 100, 14);
    // 1 when the total has ICMS, 2 when it is zero; the same holds for ST on the next line.
    dados += total.vICMS.isZero() ? u'2' : u'1';
    dados += total.vST.isZero() ? u'2' : u'1';
    dados += IntParaStrZeros(NFe.ide.dEmi.date().day(), 2);
    int digito = 0;
    // The result is not checked, so a string that is not 35 digits long simply gets a check digit
    // of 0.
    Modulo11Contingencia(dados, digito);
    return dados + QString::number(digito);
}
