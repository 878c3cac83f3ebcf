/*
 * Stand-alone money and date rules for receivables, cheques, payment terms and accounts, shared by
 * the datasets that call them. Currency is fixed point with four decimals, so a raw unit is a
 * ten-thousandth and fromRaw(500) is five cents. No state is kept between calls beyond constants
 * and one compiled pattern. Rounding to cents happens only where Arredondar is called;
 * CalcularEncargosCliente keeps the four decimals.
 */
#include "data/financeiro/udtmQuistavellCalculos.h"

#include "core/FuncoesMoeda.h"
#include "core/uExtenso.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Five cents, the tolerance of a receivable that allows it.
constexpr Currency ToleranciaQuitacao = Currency::fromRaw(500);

// These are compared with DayOfWeek's result, which counts Sunday as 1 and Saturday as 7.
constexpr int Sabado = 7;
constexpr int Domingo = 1;

// A percentage of an amount, `vezes` times, to the money type's four
// decimals.
Currency percentualDe(Currency valor, double percentual, int vezes = 1)
{
    // The product is taken in double before conversion, so 100.00 at 2 percent for 3 days gives
    // 6.00.
    return Currency::fromDouble(valor.toDouble() * percentual / 100.0 * vezes);
}

int diasEntre(TDateTime vencimento, TDateTime hoje)
{
    // Truncation goes toward zero: 1.9 days late counts as 1, and half a day early counts as 0,
    // not -1.
    return int(std::trunc(hoje - vencimento));
}

} // namespace

bool RecebimentoQuitado(Currency recebido, Currency documento, Currency desconto, Currency multa, Currency juros,
                        bool comTolerancia)
{
    // With document 100.00, discount 0, fine 2.00 and interest 0.50, the amount due is 102.50. A
    // receipt of 102.46 differs by -0.04, which is settled only with the tolerance.
    const Currency diferenca = recebido - (documento - desconto + multa + juros);
    if (comTolerancia)
        return diferenca >= -ToleranciaQuitacao && diferenca <= ToleranciaQuitacao;
    return diferenca.isZero();
}

int DiasAtrasoRecebimento(TDateTime vencimento, TDateTime hoje)
{
    // A Saturday due date paid the next Monday gives 2 - 2 = 0. Paid on Sunday it gives 1 - 2,
    // which the clamp raises to 0.
    int dias = diasEntre(vencimento, hoje);
    if (dias > 0) {
        const int diaSemana = DayOfWeek(vencimento);
        if (diaSemana == Sabado)
            dias -= 2;
        else if (diaSemana == Domingo)
            dias -= 1;
    }
    return std::max(dias, 0);
}

EncargosRecebimento CalcularEncargosRecebimento(Currency documento, Currency descontoFixo, double juros,
                                                double multa, int diasAtraso)
{
    EncargosRecebimento encargos;
    if (diasAtraso > 0) {
        encargos.diasAtraso = diasAtraso;
        // With a document of 200.00, juros 0.1 and 5 days, the interest is 1.00. With multa 2 the
        // fine is 4.00, so 205.00 is due.
        encargos.juros = Arredondar(percentualDe(documento, juros, diasAtraso));
        encargos.multa = Arredondar(percentualDe(documento, multa));
        encargos.devido = documento + encargos.juros + encargos.multa;
    } else {
        encargos.desconto = descontoFixo;
        encargos.devido = documento - descontoFixo;
    }
    return encargos;
}

EncargosRecebimento CalcularEncargosCliente(Currency documento, TDateTime vencimento, TDateTime hoje,
                                            double taxaJuros, double taxaMulta)
{
    EncargosRecebimento encargos;
    const int dias = diasEntre(vencimento, hoje);
    // Only a whole day early skips the charges. On the due date itself, `dias` is 0, so the
    // interest is zero but the fine still applies: 100.00 with taxaMulta 2 gives 102.00 due.
    if (dias < 0) {
        encargos.devido = documento;
        return encargos;
    }
    encargos.diasAtraso = dias;
    encargos.juros = percentualDe(documento, taxaJuros, dias);
    encargos.multa = percentualDe(documento, taxaMulta);
    encargos.devido = documento + encargos.multa + encargos.juros;
    return encargos;
}

QString ValorPorExtenso(TExtenso &extenso, Currency valor, bool marcarNegativo)
{
    const bool negativo = valor < Currency();
    // For 1234.5678, rounding gives 1234.57, and the raw value divided by 100 gives 123457 cents,
    // written as "1234,57".
    const std::int64_t centavos = Arredondar(negativo ? -valor : valor).raw() / 100;
    // The component reads digits with a decimal comma, whatever the locale.
    extenso.setNumero(QStringLiteral("%1,%2").arg(centavos / 100).arg(centavos % 100, 2, 10, QLatin1Char('0')));
    const QString palavras = extenso.Extenso();
    if (negativo && marcarNegativo)
        return QStringLiteral("(") + palavras + QStringLiteral(" negativo)");
    return QStringLiteral("(") + palavras + QStringLiteral(")");
}

std::optional<QString> ProximoNumeroCheque(const QString &ultimo, int largura)
{
    const QString texto = ultimo.trimmed();
    // At most 18 digits keeps toLongLong and the +1 within qint64.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,18}$"));
    if (!texto.isEmpty() && !digitos.match(texto).hasMatch())
        return std::nullopt;
    const qint64 proximo = (texto.isEmpty() ? 0 : texto.toLongLong()) + 1;
    // Six is only a minimum width: 999999 becomes "1000000", which is then checked against
    // `largura`.
    const QString numero = QStringLiteral("%1").arg(proximo, 6, 10, QLatin1Char('0'));
    if (numero.size() > largura)
        return std::nullopt;
    return numero;
}

int LimitarParcelasRecebimento(int parcelas)
{
    // Out of range input is pulled to the nearest limit: -3 gives 0 here, but 1 for a term of
    // payment.
    return std::clamp(parcelas, 0, 12);
}

int LimitarParcelasPagamento(int parcelas)
{
    return std::clamp(parcelas, 1, 12);
}

int LimitarDiaFixo(int dia)
{
    return std::clamp(dia, 1, 31);
}

QString GrupoDaClassificacao(const QString &classificacao, const QString &ativo, const QString &passivo,
                             const QString &receitas, const QString &despesas)
{
    // Only one character is compared against each whole code, so a group code longer than one
    // character never matches.
    const QString inicio = classificacao.left(1);
    QString grupo;
    if (inicio.isEmpty())
        return grupo;
    const std::pair<const QString &, const char16_t *> grupos[] = {
        {ativo, u"A"}, {passivo, u"P"}, {receitas, u"R"}, {despesas, u"D"}};
    for (const auto &[codigo, letra] : grupos)
        if (inicio == codigo)
            grupo = QString::fromUtf16(letra);
    return grupo;
}
