#include "fiscal/dfe/DFeCertificado.h"

namespace DFeDocumentoTitular {

QString SoDigitos(const QString &texto)
{
    QString digitos;
    digitos.reserve(texto.size());
    for (const QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    }
    return digitos;
}

namespace {

bool TodosIguais(const QString &digitos)
{
    return digitos.count(digitos.front()) == digitos.size();
}

int DigitoModulo11(const QString &digitos, int quantidade, const int *pesos)
{
    int soma = 0;
    for (int i = 0; i < quantidade; ++i)
        soma += digitos.at(i).digitValue() * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

bool CNPJValido(const QString &digitos)
{
    if (digitos.size() != 14 || SoDigitos(digitos) != digitos || TodosIguais(digitos))
        return false;
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return DigitoModulo11(digitos, 12, pesos1) == digitos.at(12).digitValue()
        && DigitoModulo11(digitos, 13, pesos2) == digitos.at(13).digitValue();
}

bool CPFValido(const QString &digitos)
{
    if (digitos.size() != 11 || SoDigitos(digitos) != digitos || TodosIguais(digitos))
        return false;
    static const int pesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return DigitoModulo11(digitos, 9, pesos1) == digitos.at(9).digitValue()
        && DigitoModulo11(digitos, 10, pesos2) == digitos.at(10).digitValue();
}

} // namespace DFeDocumentoTitular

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
    RazaoSocial = TextoDoCN(titular, QStringLiteral(":"));

    CNPJ.clear();
    const qsizetype cn = titular.indexOf(QLatin1String("CN="));
    if (cn >= 0) {
        const qsizetype doisPontos = titular.indexOf(QLatin1Char(':'), cn);
        if (doisPontos >= 0) {
            const QString digitos = DFeDocumentoTitular::SoDigitos(titular.mid(doisPontos + 1, 14));
            if (DFeDocumentoTitular::CNPJValido(digitos) || DFeDocumentoTitular::CPFValido(digitos))
                CNPJ = digitos;
        }
    }
}

void TDadosCertificado::SetEmissor(const QString &emissor)
{
    if (emissor == m_emissor)
        return;
    m_emissor = emissor;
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
    while (limpa.size() > 2 && limpa.startsWith(QLatin1String("00")))
        limpa.remove(0, 2);
    return limpa;
}

} // namespace

bool MesmoNumeroSerie(const QString &a, const QString &b)
{
    return !a.isEmpty() && SerieNormalizada(a) == SerieNormalizada(b);
}
