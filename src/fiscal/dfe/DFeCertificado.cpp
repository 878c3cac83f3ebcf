/*
 * Derives a certificate description's holder name, CNPJ or CPF, and certifying authority from its
 * subject and issuer texts. It also keeps descriptions in an owning list and compares serial
 * numbers after normalizing them.
 */
#include "fiscal/dfe/DFeCertificado.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"

namespace {

// The text after the first "CN=" up to the first of the given terminators
// found after it, or to the end.
QString TextoDoCN(const QString &nome, const QString &terminadorPreferido)
{
    const qsizetype cn = nome.indexOf(QLatin1String("CN="));
    if (cn < 0)
        return QString();
    const qsizetype inicio = cn + 3;
    qsizetype fim = nome.indexOf(terminadorPreferido, inicio);
    if (fim < 0)
        fim = nome.indexOf(QLatin1Char(','), inicio);
    if (fim < 0)
        fim = nome.size();
    return nome.mid(inicio, fim - inicio);
}

} // namespace

void TDadosCertificado::SetTitular(const QString &titular)
{
    if (titular == m_titular)
        return;
    m_titular = titular;
    // For a subject like "CN=EMPRESA LTDA:<digits>, OU=..." the name is "EMPRESA LTDA": the colon
    // is the preferred end, with a comma as the fallback.
    RazaoSocial = TextoDoCN(titular, QStringLiteral(":"));

    CNPJ.clear();
    const qsizetype cn = titular.indexOf(QLatin1String("CN="));
    if (cn >= 0) {
        const qsizetype doisPontos = titular.indexOf(QLatin1Char(':'), cn);
        if (doisPontos >= 0) {
            // Only the 14 characters after the colon are read and reduced to digits. Fourteen
            // digits must pass ValidarCNPJ and eleven must pass ValidarCPF; otherwise CNPJ stays
            // empty.
            const QString digitos = SomenteNumeros(titular.mid(doisPontos + 1, 14));
            if ((digitos.size() == 14 && ValidarCNPJ(digitos)) || (digitos.size() == 11 && ValidarCPF(digitos)))
                CNPJ = digitos;
        }
    }
}

void TDadosCertificado::SetEmissor(const QString &emissor)
{
    if (emissor == m_emissor)
        return;
    m_emissor = emissor;
    // The authority name stops before "RFB" when present: "CN=AC EXEMPLO RFB v5, O=..." gives "AC
    // EXEMPLO" after trimming.
    Certificadora = TextoDoCN(emissor, QStringLiteral("RFB")).trimmed();
}

void TDadosCertificado::Clear()
{
    ImpressaoDigital.clear();
    Certificadora.clear();
    CNPJ.clear();
    DataVencimento = QDateTime();
    NumeroSerie.clear();
    RazaoSocial.clear();
    Tipo = TipoDesconhecido;
    DERBase64.clear();
    m_titular.clear();
    m_emissor.clear();
}

TDadosCertificado &TListaCertificados::New()
{
    m_itens.push_back(std::make_unique<TDadosCertificado>());
    return *m_itens.back();
}

namespace {

QString SerieNormalizada(const QString &serie)
{
    QString limpa = serie.simplified().remove(QLatin1Char(' ')).toUpper();
    // Leading "00" pairs are dropped but at least two characters stay: "008A01" becomes "8A01",
    // and "0000" becomes "00".
    while (limpa.size() > 2 && limpa.startsWith(QLatin1String("00")))
        limpa.remove(0, 2);
    return limpa;
}

} // namespace

bool MesmoNumeroSerie(const QString &a, const QString &b)
{
    // An empty first serial never matches, not even an empty second one.
    return !a.isEmpty() && SerieNormalizada(a) == SerieNormalizada(b);
}
