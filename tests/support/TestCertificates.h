#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Certificates made with the OpenSSL API for the fiscal tests: a test root
// CA, a server certificate for 127.0.0.1 and localhost, a client A1
// certificate of a company (CNPJ in the subject and in the ICP-Brasil
// extension) as PFX with current and with legacy algorithms, an expired
// e-CPF one (CPF in the extension only), and one from a foreign CA. Key
// generation is the slow part, so one set is made per test process and never
// changed afterwards.
class TestCertificates {
public:
    static const TestCertificates &Instancia();

    static constexpr const char *kSenha = "S3nh@ Teste";
    static constexpr const char *kCNPJ = "11222333000181";
    static constexpr const char *kRazaoSocial = "EMPRESA TESTE LTDA";
    static constexpr const char *kCPFExpirado = "52998224725";

    QByteArray caPem;            // test root CA
    QByteArray servidorCertPem;  // 127.0.0.1 and localhost, issued by the test CA
    QByteArray servidorChavePem;
    QByteArray servidorOutroNomeCertPem; // "outro.exemplo" only, issued by the test CA
    QByteArray servidorOutroNomeChavePem;

    QByteArray clientePfx;       // A1 of the company, password kSenha, AES-256
    QByteArray clientePfxLegado; // the same, with RC2-40 and 3DES
    QString clienteSerie;        // upper-case hex, without a sign byte
    QString clienteImpressaoDigital;
    QString clienteDERBase64;
    QDateTime clienteVencimentoUtc;

    QByteArray expiradoPfx;      // e-CPF, expired a year ago, password kSenha
    QByteArray estrangeiroPfx;   // issued by another CA, password kSenha
    QString estrangeiroSerie;

    // Writes bytes to a file (for the tests that need a path).
    static QString Gravar(const QString &caminho, const QByteArray &dados);

private:
    TestCertificates();
};
