/*
 * Computes a slip's barcode, typed line, own number, agency/code text and portfolio from a
 * collection account and a title. The account's layout code selects a row of layoutsBoleto, and
 * that row's function builds the free field and the printed texts. CalcularBoleto puts the bank, a
 * '9', the due factor and the amount in front of the free field, requires 43 digits and passes
 * them to CodigoBarras and LinhaDigitavel. An unknown layout, an out-of-range total, a conversion
 * error or a code of the wrong size each becomes an Exception that names the reference.
 */
#include "core/CobrancaBoleto.h"

#include "core/FuncoesBoleto.h"
#include "core/FuncoesMoeda.h"
#include "core/FuncoesTexto.h"
#include "platform/base/DateTime.h"
#include "platform/base/Exception.h"

namespace {

QString nnBoleto(const QString &valor, int largura)
{
    // Every width below passes through here, so spaces around account or title data never reach
    // the code.
    return ZerosEsquerda(valor.trimmed(), largura);
}

bool somenteDigitosBoleto(const QString &texto)
{
    // An empty string passes, but the caller checks the size before calling this.
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The free field and the printed codes of one layout.
struct PartesBoleto {
    QString campoLivre;
    QString nossoNumero;
    QString agenciaCodigo;
    QString carteira;
};

QString agenciaContaPadrao(const ContaCobranca &c)
{
    return nnBoleto(c.agencia, 4) + u'-' + c.agenciaDv.trimmed() + QStringLiteral(" / ") + nnBoleto(c.conta, 7) + u'-'
        + c.contaDv.trimmed();
}

PartesBoleto partesHsbc(const ContaCobranca &c, const TituloCobranca &t)
{
    // The free field must be 25 digits (43 minus bank 3, '9' 1, factor 4 and amount 10): here 7 +
    // 13 + 3 for the day of the year + the last digit of the year + '2'.
    const QString ano = QString::number(t.vencimento.year());
    return {nnBoleto(c.convenio, 7) + nnBoleto(t.credito, 13) + nnBoleto(QString::number(t.vencimento.dayOfYear()), 3)
                + ano.right(1) + u'2',
            nnBoleto(t.credito, 13), agenciaContaPadrao(c), c.layout.mid(4, 3)};
}

PartesBoleto partesUnibanco(const ContaCobranca &c, const TituloCobranca &t)
{
    const QString credito = nnBoleto(t.credito, 14);
    // Assuming a one-digit check: 1 + 7 + 2 + 14 + 1 = 25.
    return {u'5' + nnBoleto(c.convenio, 7) + QStringLiteral("00") + credito + Modulo11CodigoBarras(credito), credito,
            agenciaContaPadrao(c), c.layout.mid(4, 2)};
}

PartesBoleto partesBradesco(const ContaCobranca &c, const TituloCobranca &t)
{
    const QString carteira = c.layout.mid(4, 2);
    const QString credito = nnBoleto(t.credito, 11);
    // 4 + 2 + 11 + 7 + 1 = 25; the portfolio comes from the layout text, e.g. "237-09".mid(4, 2)
    // is "09".
    return {nnBoleto(c.agencia, 4) + carteira + credito + nnBoleto(c.conta, 7) + u'0',
            carteira + u'/' + credito + u'-' + Modulo11Base7(carteira + credito), agenciaContaPadrao(c), carteira};
}

PartesBoleto partesCaixa(const ContaCobranca &c, const TituloCobranca &t)
{
    const bool registrada = c.layout.endsWith(u"-CR");
    // The own number is 18 digits, its prefix chosen by the "-CR" suffix; 1 + 6 + 18 = 25.
    const QString nosso = (registrada ? QStringLiteral("14") : QStringLiteral("24")) + nnBoleto(t.credito, 16);
    return {u'1' + nnBoleto(c.convenio, 6) + nosso, nosso + u'-' + Modulo11CodigoBarras(nosso),
            nnBoleto(c.agencia, 4) + QStringLiteral(" / ") + c.convenio.trimmed() + QStringLiteral(" - ") + c.contaDv.trimmed(),
            registrada ? QStringLiteral("CR") : QStringLiteral("SR")};
}

PartesBoleto partesReal(const ContaCobranca &c, const TituloCobranca &t)
{
    const QString agencia = nnBoleto(c.agencia, 4);
    const QString conta = nnBoleto(c.conta, 7);
    const QString credito = nnBoleto(t.credito, 13);
    // 4 + 7 + 1 (check over credit, agency and account) + 13 = 25.
    return {agencia + conta + Modulo10(credito + agencia + conta) + credito, credito,
            agencia + u'/' + conta + u'-' + c.contaDv.trimmed(), c.layout.mid(4, 2)};
}

PartesBoleto partesSantander(const ContaCobranca &c, const TituloCobranca &t)
{
    const QString carteira = c.layout.mid(4, 3);
    const QString nosso = nnBoleto(t.credito, 12) + Modulo11Zero(nnBoleto(t.credito, 7));
    // The own number is the 12-digit credit plus a check over its 7-digit form; 1 + 7 + 13 + 1 + 3
    // = 25.
    return {u'9' + nnBoleto(c.convenio, 7) + nosso + u'0' + carteira, nosso,
            nnBoleto(c.agencia, 4) + u'-' + c.agenciaDv.trimmed() + QStringLiteral(" / ") + c.convenio.trimmed(), carteira};
}

// Itaú: agency of 4 and account of 5 digits (the bank's widths).
PartesBoleto partesItau(const ContaCobranca &c, const TituloCobranca &t)
{
    const QString carteira = c.layout.mid(4, 3);
    const QString agencia = nnBoleto(c.agencia, 4);
    const QString conta = nnBoleto(c.conta, 5);
    const QString credito = nnBoleto(t.credito, 8);
    const QString impresso = agencia + u'/' + conta + u'-' + c.contaDv.trimmed();
    // Portfolio "198" ("341-198".mid(4, 3)) uses the 23-digit body 3 + 8 + 7 + 5, then its check
    // and '0'. Every other portfolio gives 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25.
    if (carteira == u"198") {
        const QString corpo = carteira + credito + nnBoleto(t.credito, 7) + conta;
        return {corpo + Modulo10(corpo) + u'0', credito, impresso, carteira};
    }
    const QString dac = Modulo10(agencia + conta + carteira + credito);
    return {carteira + credito + dac + agencia + conta + Modulo10(agencia + conta) + QStringLiteral("000"),
            carteira + u'/' + credito + u'-' + dac, impresso, carteira};
}

PartesBoleto partesBrasil(const ContaCobranca &c, const TituloCobranca &t)
{
    const QString carteira = c.layout.mid(4, 2);
    const QString impresso = c.agencia.trimmed() + u'-' + c.agenciaDv.trimmed() + u'/' + c.conta.trimmed() + u'-'
        + c.contaDv.trimmed();
    // Layouts ending in "-7" give 6 + 7 + 10 + 2 = 25; the others give 6 + 17 + 2.
    if (c.layout.endsWith(u"-7")) {
        const QString nosso = nnBoleto(c.convenio, 7) + nnBoleto(t.credito, 10);
        return {QStringLiteral("000000") + nosso + carteira, nosso, impresso, carteira};
    }
    const QString credito = nnBoleto(t.credito, 17);
    return {nnBoleto(c.convenio, 6) + credito + QStringLiteral("21"), credito, impresso, carteira};
}

struct LayoutBoleto {
    const char16_t *codigo;
    const char16_t *rotulo;
    PartesBoleto (*partes)(const ContaCobranca &, const TituloCobranca &);
};

// Several codes share one function and label; the function reads what differs, such as the
// portfolio or the "-CR" suffix, from the code itself.
const LayoutBoleto layoutsBoleto[] = {
    {u"399-CNR", u"399-9", partesHsbc},         {u"399-REG", u"399-9", partesHsbc},
    {u"409-20", u"409-0", partesUnibanco},      {u"409-06", u"409-0", partesUnibanco},
    {u"237-06", u"237-2", partesBradesco},      {u"237-09", u"237-2", partesBradesco},
    {u"104-SIGCB-CR", u"104-0", partesCaixa},   {u"104-SIGCB-SR", u"104-0", partesCaixa},
    {u"356-20", u"356-5", partesReal},          {u"356-42", u"356-5", partesReal},
    {u"356-57", u"356-5", partesReal},          {u"033-101", u"033-7", partesSantander},
    {u"033-102", u"033-7", partesSantander},    {u"341-109", u"341-7", partesItau},
    {u"341-112", u"341-7", partesItau},         {u"341-175", u"341-7", partesItau},
    {u"341-198", u"341-7", partesItau},         {u"001-18-4", u"001-9", partesBrasil},
    {u"001-18-6", u"001-9", partesBrasil},      {u"001-17-7", u"001-9", partesBrasil},
    {u"001-18-7", u"001-9", partesBrasil},
};

const LayoutBoleto *acharLayoutBoleto(const QString &codigo)
{
    // The code is trimmed before comparing, so padded stored values still match; the first row
    // that matches wins.
    for (const LayoutBoleto &layout : layoutsBoleto)
        if (codigo.trimmed() == QStringView(layout.codigo))
            return &layout;
    return nullptr;
}

}  // namespace

QString RotuloBancoCobranca(const QString &layout)
{
    const LayoutBoleto *achado = acharLayoutBoleto(layout);
    return achado ? QString::fromUtf16(achado->rotulo) : QString();
}

CamposBoleto CalcularBoleto(const ContaCobranca &conta, const TituloCobranca &titulo, const QString &referencia)
{
    const LayoutBoleto *layout = acharLayoutBoleto(conta.layout);
    if (!layout)
        throw Exception(QStringLiteral("Layout de cobrança \"%1\" desconhecido: a cobrança %2 não pode ser impressa.")
                            .arg(conta.layout.trimmed(), referencia));
    // The parts functions read positions and suffixes of the layout, so they get the trimmed text.
    ContaCobranca contaLayout = conta;
    contaLayout.layout = conta.layout.trimmed();
    const QString erro = QStringLiteral("O código de barras da cobrança %1 não tem 44 dígitos: verifique o número do "
                                        "documento e os dados da conta bancária.")
                             .arg(referencia);
    const Currency total = titulo.valor + conta.tarifa;
    // Negative totals and totals from Currency(100000000) up are refused before being written as
    // 10 digits.
    if (total < Currency(0) || total >= Currency(std::int64_t(100000000)))
        throw Exception(erro);
    const QString valor = ValorSemSeparador(10, total);
    // A title without a valid due date gets the factor "0000".
    const QString fator = titulo.vencimento.isValid() ? FatorVencimento(TDateTime::fromQDate(titulo.vencimento))
                                                      : QStringLiteral("0000");
    PartesBoleto partes;
    try {
        partes = layout->partes(contaLayout, titulo);
    } catch (const EConvertError &) {
        throw Exception(erro);
    }
    const QString banco = nnBoleto(conta.banco, 3);
    // 3 + 1 + 4 + 10 + 25 = 43 digits; the message speaks of 44, one more than is checked here.
    const QString semDigito = banco + u'9' + ZerosEsquerda(fator, 4) + valor + partes.campoLivre;
    if (semDigito.size() != 43 || !somenteDigitosBoleto(semDigito))
        throw Exception(erro);
    CamposBoleto campos;
    campos.codigoBarras = CodigoBarras(semDigito);
    // The typed line takes the code's first 4 characters, then its last 25 (from position 19),
    // then the 15 in between.
    campos.linhaDigitavel = LinhaDigitavel(campos.codigoBarras.left(4) + campos.codigoBarras.mid(19, 25)
                                           + campos.codigoBarras.mid(4, 15));
    campos.nossoNumero = partes.nossoNumero;
    campos.agenciaCodigo = partes.agenciaCodigo;
    campos.carteira = partes.carteira;
    campos.rotuloBanco = QString::fromUtf16(layout->rotulo);
    return campos;
}
