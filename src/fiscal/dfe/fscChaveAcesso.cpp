/*
 * Builds, checks and takes apart the 44-digit access key. GerarChaveAcesso joins fixed-width digit
 * fields and appends the modulo-11 digit from CalcularDigitoChave. ValidarChaveAcesso recomputes
 * that digit and checks the state, the month and the issuer document. The Extrair functions read
 * fields by 1-based position from the key's digits, switching layout for model 59. Random numeric
 * codes come from OpenSSL's RAND_bytes and are filtered by CodigoNumericoValido.
 */
#include "fiscal/dfe/fscChaveAcesso.h"

#include "fiscal/dfe/EFiscalDFeException.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"

#include <QDate>

#include <openssl/rand.h>

#include <algorithm>
#include <cstdint>

namespace {

// Codes are matched as ints, so 1234567 stands for the eight-digit field "01234567" that Campo
// writes.
constexpr int codigosRecusados[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                                    77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                                    56789012, 67890123, 78901234, 89012345, 90123456, 1234567};

// The number left-filled with zeros to `largura`; a longer one keeps its
// first digits.
QString Campo(qint64 numero, int largura)
{
    // For example, Campo(7, 3) gives "007" and Campo(1234, 3) gives "123".
    return PreencherZeros(QString::number(numero), largura).left(largura);
}

int ParteNumerica(const QString &digitos, int inicio, int tamanho)
{
    bool ok = false;
    // Positions are 1-based, as in the key layout; a slice that is empty or not a number gives 0,
    // e.g. ParteNumerica("35", 5, 2) is 0.
    const int valor = digitos.mid(inicio - 1, tamanho).toInt(&ok);
    return ok ? valor : 0;
}

bool EhModelo59(const QString &digitos)
{
    // Digits 21-22 (index 20) hold the model.
    return digitos.mid(20, 2) == QLatin1String("59");
}

} // namespace

QString GerarChaveAcesso(int CodigoUF, const QDate &DataEmissao, const QString &CNPJCPF, int Serie, int Numero,
                         int TipoEmissao, int CodigoNumerico, int Modelo)
{
    int codigo = CodigoNumerico;
    // Both -1 and 0 draw a random code; GerarCodigoNumerico gets the document number so that the
    // code differs from it.
    if (codigo == -1 || codigo == 0)
        codigo = GerarCodigoNumerico(Numero);
    else if (codigo < -1)
        codigo = 0;

    // A two-digit year and the month: March 2024 gives "2403".
    const QString anoMes = QStringLiteral("%1%2")
                               .arg(DataEmissao.year() % 100, 2, 10, QLatin1Char('0'))
                               .arg(DataEmissao.month(), 2, 10, QLatin1Char('0'));
    // The fields are 2+4+14+2+3+9+1+8 digits, 43 in all, which is the input CalcularDigitoChave
    // needs; non-digits of CNPJCPF are dropped first.
    const QString chave = Campo(CodigoUF, 2) + anoMes + PreencherZeros(SomenteNumeros(CNPJCPF), 14).left(14)
                          + Campo(Modelo, 2) + Campo(Serie, 3) + Campo(Numero, 9) + Campo(TipoEmissao, 1)
                          + Campo(codigo, 8);
    int digito = 0;
    CalcularDigitoChave(digito, chave);
    return chave + QString::number(digito);
}

bool CalcularDigitoChave(int &Digito, const QString &Chave)
{
    // The weights run 2 to 9 from the rightmost digit leftwards and repeat; they are written here
    // left to right over the 43 positions.
    static const QString pesos = QStringLiteral("4329876543298765432987654329876543298765432");
    Digito = 0;
    const QString digitos = SomenteNumeros(Chave);
    if (digitos.size() != 43)
        return false;
    int soma = 0;
    for (int i = 0; i < 43; ++i)
        soma += (digitos.at(i).unicode() - u'0') * (pesos.at(i).unicode() - u'0');
    const int resto = soma % 11;
    // A remainder of 0 or 1 gives digit 0, otherwise 11 minus it; e.g. a sum of 300 leaves 300 %
    // 11 = 3, so the digit is 8.
    Digito = resto < 2 ? 0 : 11 - resto;
    return true;
}

bool ValidarChaveAcesso(const QString &Chave)
{
    const QString digitos = SomenteNumeros(Chave);
    if (digitos.size() != 44)
        return false;
    int digito = 0;
    // The check digit is compared before any field is read, so a mistyped digit fails without
    // further checks.
    if (!CalcularDigitoChave(digito, digitos.left(43)) || digito != digitos.at(43).unicode() - u'0')
        return false;
    if (!ValidarCodigoUF(ParteNumerica(digitos, 1, 2)) || !ValidarAnoMes(digitos.mid(2, 4)))
        return false;
    const int serie = ParteNumerica(digitos, 23, 3);
    // Series 920 to 969 mark an issuer with a CPF, whose 11 digits sit at the right of the
    // 14-digit field (positions 10-20).
    if (serie >= 920 && serie <= 969)
        return ValidarCPF(digitos.mid(9, 11));
    return ValidarCNPJ(digitos.mid(6, 14));
}

int ExtrairCodigoUFChave(const QString &Chave)
{
    return ParteNumerica(SomenteNumeros(Chave), 1, 2);
}

QString ExtrairModeloChave(const QString &Chave)
{
    // Unlike the other Extrair functions, this one gives the model only for a key that passes full
    // validation.
    return ValidarChaveAcesso(Chave) ? SomenteNumeros(Chave).mid(20, 2) : QString();
}

int ExtrairSerieChave(const QString &Chave)
{
    const QString digitos = SomenteNumeros(Chave);
    // Model 59 keys hold the series in nine digits from position 23; the others hold it in three.
    return EhModelo59(digitos) ? ParteNumerica(digitos, 23, 9) : ParteNumerica(digitos, 23, 3);
}

int ExtrairCodigoNumericoChave(const QString &Chave)
{
    const QString digitos = SomenteNumeros(Chave);
    // Model 59 keys hold six digits from position 38; the others hold eight from position 36.
    return EhModelo59(digitos) ? ParteNumerica(digitos, 38, 6) : ParteNumerica(digitos, 36, 8);
}

int ExtrairTipoEmissaoChave(const QString &Chave)
{
    const QString digitos = SomenteNumeros(Chave);
    // Model 59 keys carry no emission type, so 0 is returned.
    return EhModelo59(digitos) ? 0 : ParteNumerica(digitos, 35, 1);
}

int ExtrairDigitoChave(const QString &Chave)
{
    const QString digitos = SomenteNumeros(Chave);
    // There is no length check: the last digit of any text with digits is returned.
    return digitos.isEmpty() ? -1 : digitos.back().unicode() - u'0';
}

int GerarCodigoNumerico(int Numero)
{
    // Codes 0 to 99999998, without modulo bias: draws at or above the largest
    // multiple of the range are drawn again.
    constexpr std::uint32_t faixa = 99999999;
    constexpr std::uint32_t limite = UINT32_MAX - UINT32_MAX % faixa;
    for (;;) {
        std::uint32_t sorteio = 0;
        // RAND_bytes returns 1 on success; any other result throws instead of producing a code.
        if (RAND_bytes(reinterpret_cast<unsigned char *>(&sorteio), sizeof sorteio) != 1)
            throw EFiscalDFeException(QStringLiteral("Não foi possível gerar o código numérico da chave de acesso."));
        if (sorteio >= limite)
            continue;
        const int codigo = int(sorteio % faixa);
        // A draw that CodigoNumericoValido refuses is simply drawn again.
        if (CodigoNumericoValido(codigo, Numero))
            return codigo;
    }
}

bool CodigoNumericoValido(int Codigo, int Numero)
{
    // Compared as numbers, so document number 1234 refuses code 1234, which the key writes as
    // "00001234".
    return Codigo != Numero
           && std::find(std::begin(codigosRecusados), std::end(codigosRecusados), Codigo)
                  == std::end(codigosRecusados);
}

QString FormatarChaveAcesso(const QString &Chave)
{
    const QString digitos = SomenteNumeros(Chave);
    QStringList grupos;
    // A 44-digit key gives eleven groups; a length that is not a multiple of four leaves a shorter
    // last group.
    for (qsizetype i = 0; i < digitos.size(); i += 4)
        grupos << digitos.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}
