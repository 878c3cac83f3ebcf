/*
 * Tests the values TDadosCertificado derives from its subject and issuer, and two free helpers.
 * Setting the subject splits the CN at ':' into RazaoSocial and a document, which is kept only
 * when its check digits hold, whether a 14-digit CNPJ or an 11-digit CPF. Setting the issuer fills
 * Certificadora. MesmoNumeroSerie compares serials regardless of spacing, letter case and a
 * leading sign byte. The preset helpers map between an SSL library preset and its crypt, HTTP and
 * XML-sign triple.
 */
#include "fiscal/dfe/DFeCertificado.h"
#include "fiscal/dfe/DFeSSLTypes.h"

#include "support/QtGTest.h"

#include <gtest/gtest.h>

TEST(TDadosCertificado, DerivaRazaoSocialCNPJECertificadora)
{
    struct Caso {
        const char *titular;
        const char *razao;
        const char *cnpj;
    };
    // A CN with a wrong check digit keeps the name but leaves CNPJ empty, and a missing CN leaves
    // both empty.
    const Caso casos[] = {
        {"C=BR, O=ICP-Brasil, CN=GRINGS E FILHOS LTDA:03102452000172", "GRINGS E FILHOS LTDA", "03102452000172"},
        {"CN=EMPRESA X:11222333000180, OU=RFB", "EMPRESA X", ""},             // check digits wrong
        {"CN=FULANO DE TAL:52998224725, O=ICP-Brasil", "FULANO DE TAL", "52998224725"}, // a CPF
        {"CN=SEM DOCUMENTO, O=ICP-Brasil", "SEM DOCUMENTO", ""},
        {"O=ICP-Brasil", "", ""},
    };
    for (const Caso &caso : casos) {
        TDadosCertificado dados;
        dados.SetTitular(QString::fromUtf8(caso.titular));
        EXPECT_EQ(QString::fromUtf8(caso.razao), dados.RazaoSocial) << caso.titular;
        EXPECT_EQ(QString::fromUtf8(caso.cnpj), dados.CNPJ) << caso.titular;
    }

    // The first issuer's CN is shortened, the second is kept whole. The test pins both outcomes.
    TDadosCertificado dados;
    dados.SetEmissor(QStringLiteral("C=BR, O=ICP-Brasil, CN=AC SERASA RFB v5"));
    EXPECT_EQ(QStringLiteral("AC SERASA"), dados.Certificadora);
    dados.SetEmissor(QStringLiteral("CN=AC Teste, O=X"));
    EXPECT_EQ(QStringLiteral("AC Teste"), dados.Certificadora);

    // A subject set again unchanged keeps what a strategy filled in.
    dados.SetTitular(QStringLiteral("CN=NOME"));
    dados.CNPJ = QStringLiteral("11222333000181");
    // Setting the same subject again does not derive the fields again, so a CNPJ filled by a
    // strategy survives.
    dados.SetTitular(QStringLiteral("CN=NOME"));
    EXPECT_EQ(QStringLiteral("11222333000181"), dados.CNPJ);

    dados.Tipo = TDadosCertificado::TipoA1;
    // Clear also resets Tipo to 0 and leaves DataVencimento invalid.
    dados.Clear();
    EXPECT_TRUE(dados.Titular().isEmpty());
    EXPECT_TRUE(dados.CNPJ.isEmpty());
    EXPECT_EQ(0, dados.Tipo);
    EXPECT_FALSE(dados.DataVencimento.isValid());
}

TEST(TDadosCertificado, NumerosDeSerieComESemByteDeSinal)
{
    EXPECT_TRUE(MesmoNumeroSerie(QStringLiteral("008A1B"), QStringLiteral("8A1B")));
    EXPECT_TRUE(MesmoNumeroSerie(QStringLiteral("8a 1b"), QStringLiteral("008A1B")));
    EXPECT_FALSE(MesmoNumeroSerie(QStringLiteral("8A1C"), QStringLiteral("8A1B")));
    // Two empty serials never count as the same.
    EXPECT_FALSE(MesmoNumeroSerie(QString(), QString()));
}

TEST(TDadosCertificado, PresetsDasBibliotecas)
{
    TSSLLibTrio trio{};
    ASSERT_TRUE(TrioDoPresetSSLLib(libWinCrypt, trio));
    EXPECT_EQ(cryWinCrypt, trio.crypt);
    EXPECT_EQ(httpWinHttp, trio.http);
    EXPECT_EQ(xsLibXml2, trio.xmlSign);
    // libCustom has no triple, so the call returns false.
    EXPECT_FALSE(TrioDoPresetSSLLib(libCustom, trio));
    // Every other preset round-trips through its triple.
    for (TSSLLib lib : {libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt}) {
        ASSERT_TRUE(TrioDoPresetSSLLib(lib, trio));
        EXPECT_EQ(lib, PresetDoTrioSSL(trio));
    }
    // This triple differs from the WinCrypt preset only in the XML-sign library, and a triple
    // matching no preset maps to libCustom.
    EXPECT_EQ(libCustom, PresetDoTrioSSL({cryWinCrypt, httpWinHttp, xsMsXml}));
}
