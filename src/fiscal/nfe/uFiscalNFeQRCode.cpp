// The NFC-e QR code and the DANFE's contingency data of the NF-e component.
#include "fiscal/nfe/uFiscalNFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscNumero.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uNFe.h"

#include <QCryptographicHash>

namespace {

// One weight per digit of the contingency data (35). Its length is also the digit count
// Modulo11Contingencia requires.
const QString kPesosContingencia = QStringLiteral("43298765432987654329876543298765432");

QString Sha1Hex(const QString &Texto)
{
    // SHA-1 over the UTF-8 bytes, as upper-case hexadecimal.
    return QString::fromLatin1(QCryptographicHash::hash(Texto.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
}

// The hexadecimal text of a text's bytes; some states want it in lower case.
QString Hexadecimal(const QString &Texto, bool Minusculas)
{
    const QString hex = QString::fromLatin1(Texto.toUtf8().toHex());
    return Minusculas ? hex : hex.toUpper();
}

TfscVersaoQrCode VersaoDoQRCode(TfscVersaoQrCode Configurada, double VersaoLeiaute)
{
    // Layouts below 4.0 always use veqr000. From 4.0 on, a configured veqr000 is raised to veqr100
    // and any other choice is kept.
    if (VersaoLeiaute < 4.0)
        return TfscVersaoQrCode::veqr000;
    return Configurada == TfscVersaoQrCode::veqr000 ? TfscVersaoQrCode::veqr100 : Configurada;
}

} // namespace

QString TFiscalNFe::GetURLConsultaNFCe(int CUF, TfscTipoAmbiente ATipoAmbiente, double Versao)
{
    // The consult URL uses the QR code version derived the same way as in GetURLQRCode.
    const TfscVersaoQrCode versao = VersaoDoQRCode(Configuracoes().Geral().VersaoQRCode, Versao);
    return URLServico(QStringLiteral("NFCe"), CodigoParaUF(CUF), ATipoAmbiente, QStringLiteral("URL-ConsultaNFCe"),
                      VersaoQrCodeToDbl(versao));
}

QString TFiscalNFe::GetURLQRCode(int CUF, TfscTipoAmbiente ATipoAmbiente, const QString &AChaveNFe,
                                 const QString &Destinatario, const QDateTime &DataHoraEmissao,
                                 const Currency &ValorTotalNF, const Currency &ValorTotalICMS,
                                 const QString &DigestValue, double Versao)
{
    const TGeralConfNFe &geral = Configuracoes().Geral();
    // The token signs the QR code: without the taxpayer's own one the code
    // would be refused, so none is ever made up.
    const QString token = geral.CSC();
    // A non-numeric IdCSC reads as 0 and is refused like an empty token.
    const int idToken = geral.IdCSC().toInt();
    if (token.isEmpty() || idToken <= 0)
        throw EFiscalNFeException(QStringLiteral("O CSC (Código de Segurança do Contribuinte) e o seu identificador "
                                                 "(IdCSC) não estão configurados: informe-os para emitir NFC-e."));

    const TfscVersaoQrCode versaoQR = VersaoDoQRCode(geral.VersaoQRCode, Versao);
    const QString uf = CodigoParaUF(CUF);
    QString url = URLServico(QStringLiteral("NFCe"), uf, ATipoAmbiente, QStringLiteral("URL-QRCode"),
                             VersaoQrCodeToDbl(versaoQR));
    const QString chave = SomenteNumeros(AChaveNFe);
    const QString destinatario = Destinatario.trimmed();
    // State codes 35, 41 and 50 get lower-case hexadecimal for the date-time and the digest; all
    // others get upper case.
    const bool minusculas = CUF == 35 || CUF == 41 || CUF == 50;
    const QString dataHora = Hexadecimal(DataHoraParaISO(DataHoraEmissao) + ObterFusoHorario(uf, DataHoraEmissao),
                                         minusculas);
    const QString digest = Hexadecimal(DigestValue, minusculas);
    const QString ambiente = TipoAmbienteToStr(ATipoAmbiente);

    // Below version 2, parameters are named and the token id is padded to six digits (7 becomes
    // "000007"). The hash covers parameters, id and token, while the URL carries only parameters,
    // id and hash. The separator is "&" when the URL already has a query, otherwise "?".
    if (VersaoQrCodeToDbl(versaoQR) < 2) {
        const QString idTexto = IntParaStrZeros(idToken, 6);
        QString parametros = QStringLiteral("chNFe=") + chave + QStringLiteral("&nVersao=100&tpAmb=") + ambiente;
        if (!destinatario.isEmpty())
            parametros += QStringLiteral("&cDest=") + destinatario;
        parametros += QStringLiteral("&dhEmi=") + dataHora + QStringLiteral("&vNF=") + FormatarDecimal(ValorTotalNF, 2)
                      + QStringLiteral("&vICMS=") + FormatarDecimal(ValorTotalICMS, 2) + QStringLiteral("&digVal=")
                      + digest + QStringLiteral("&cIdToken=");
        const QString hash = Sha1Hex(parametros + idTexto + token);
        url += url.contains(u'?') ? u'&' : u'?';
        return url + parametros + idTexto + QStringLiteral("&cHashQRCode=") + hash;
    }

    // From version 2 on, parameters are separated by "|" and the id is not padded. Day, total and
    // digest are added only when the key's emission type is 9.
    const QString idTexto = QString::number(idToken);
    QString parametros = chave + QStringLiteral("|2|") + ambiente + u'|';
    if (ExtrairTipoEmissaoChave(chave) == 9)
        parametros += DataHoraEmissao.toString(QStringLiteral("dd")) + u'|' + FormatarDecimal(ValorTotalNF, 2) + u'|'
                      + digest + u'|';
    const QString hash = Sha1Hex(parametros + idTexto + token);
    if (!url.contains(QLatin1String("?p=")))
        url += QStringLiteral("?p=");
    return url + parametros + idTexto + u'|' + hash;
}

QString TFiscalNFe::GerarDadosContingencia(const TNFe &FNFe) const
{
    // A recipient abroad gives state "99" and a 14-zero document.
    const bool exterior = FNFe.dest.enderDest.UF == QLatin1String("EX");
    QString uf = QStringLiteral("99");
    if (!exterior) {
        const int municipio = FNFe.ide.tpNF == TfscTipoNFe::tnSaida ? FNFe.dest.enderDest.cMun : FNFe.emit.enderEmit.cMun;
        // An outbound invoice uses the recipient's municipality, any other the issuer's. Example:
        // municipality 1234567 gives "12".
        uf = PreencherZeros(QString::number(municipio), 7).left(2);
    }

    QString tipoEmissao = QStringLiteral("0");
    // Only the four contingency forms write their own code; every other form writes "0".
    switch (FNFe.ide.tpEmis) {
    case TfscTipoEmissao::teContingencia:
    case TfscTipoEmissao::teFSDA:
    case TfscTipoEmissao::teSVCAN:
    case TfscTipoEmissao::teSVCRS: tipoEmissao = TipoEmissaoToStr(FNFe.ide.tpEmis); break;
    default: break;
    }

    const QString documento = exterior ? QString(14, u'0') : PreencherZeros(SomenteNumeros(FNFe.dest.CNPJCPF), 14);
    const TICMSTot &total = FNFe.total.ICMSTot;
    const QString valor = PreencherZeros(QString::number(total.vNF.raw() / 100), 14);
    // Each tax flag is "1" when the total is non-zero and "2" when it is zero.
    const QString icms = total.vICMS.isZero() ? QStringLiteral("2") : QStringLiteral("1");
    const QString st = total.vST.isZero() ? QStringLiteral("2") : QStringLiteral("1");
    const QString dados = uf + tipoEmissao + documento + valor + icms + st + FNFe.ide.dEmi.toString(QStringLiteral("dd"));
    int digito = 0;
    // With a one-digit emission code the parts add up to 35 digits. The result of
    // Modulo11Contingencia is not checked, and its digit is 0 when the count differs.
    Modulo11Contingencia(dados, digito);
    return dados + QString::number(digito);
}

bool TFiscalNFe::Modulo11Contingencia(const QString &Texto, int &Digito)
{
    // Non-digits are dropped before counting, so separators in the text do not matter.
    const QString digitos = SomenteNumeros(Texto);
    Digito = 0;
    if (digitos.size() != kPesosContingencia.size())
        return false;
    int soma = 0;
    for (qsizetype i = 0; i < digitos.size(); ++i)
        soma += digitos.at(i).digitValue() * kPesosContingencia.at(i).digitValue();
    const int resto = soma % 11;
    // Example: a sum of 150 leaves remainder 7, so the digit is 4. Remainders 0 and 1 give 0.
    Digito = resto < 2 ? 0 : 11 - resto;
    return true;
}
