#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

// Description of one certificate: who holds it, who issued it, its serial,
// thumbprint, expiry and DER encoding. Setting the subject derives the holder's
// name and CNPJ (or CPF); setting the issuer derives the certifying authority.
class TDadosCertificado {
public:
    enum TipoChave : int { TipoDesconhecido = 0, TipoA1 = 1, TipoA3 = 2 };

    QString ImpressaoDigital; // SHA-1 thumbprint, upper-case hexadecimal
    QString Certificadora;    // certifying authority, from the issuer
    QString CNPJ;             // holder's CNPJ (14 digits) or CPF (11), digits only
    QDateTime DataVencimento; // end of validity, local time
    QString NumeroSerie;      // upper-case hexadecimal, most significant byte first
    QString RazaoSocial;      // holder's name, from the subject
    int Tipo = TipoDesconhecido;
    QString DERBase64;

    const QString &Titular() const { return m_titular; }
    void SetTitular(const QString &titular);
    const QString &Emissor() const { return m_emissor; }
    void SetEmissor(const QString &emissor);

    void Clear();

private:
    QString m_titular;
    QString m_emissor;
};

// An owning list of certificate descriptions (a store listing).
class TListaCertificados {
public:
    TDadosCertificado &New();
    int Count() const { return static_cast<int>(m_itens.size()); }
    TDadosCertificado &operator[](int indice) { return *m_itens.at(indice); }
    const TDadosCertificado &operator[](int indice) const { return *m_itens.at(indice); }
    void Clear() { m_itens.clear(); }

private:
    std::vector<std::unique_ptr<TDadosCertificado>> m_itens;
};

// Serial numbers compare without regard to leading "00" bytes (the DER sign
// byte that some stores keep and others drop), blanks and letter case.
bool MesmoNumeroSerie(const QString &a, const QString &b);
