#include "NFeFabrica.h"
#include "ValidadorEsquema.h"

#include "../dfe/ImprimirQString.h"

#include "fiscal/nfe/uNFeW.h"

#include <gtest/gtest.h>

// Every invoice of the table is written without alerts and validates
// against the official NF-e schema, the Signature (added later by the
// signer) being the only element the unsigned document lacks.
class NFeWEsquema : public ::testing::TestWithParam<TCenarioNFe> {};

TEST_P(NFeWEsquema, WritesAValidDocument)
{
    TNFe nfe;
    GetParam().montar(nfe);
    TNFeW w(nfe);
    EXPECT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join(QLatin1Char('\n')).toStdString();
    const QString &xml = w.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(ValidarContraEsquema(xml, EsquemaNFeSemAssinatura()), QStringList()) << xml.toStdString();
    // With the official schema the only complaint is the missing signature.
    const QStringList oficial = ValidarContraEsquema(xml, EsquemaNFe());
    ASSERT_EQ(oficial.size(), 1);
    EXPECT_TRUE(oficial.front().contains(QLatin1String("Signature"))) << oficial.front().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Notas, NFeWEsquema, ::testing::ValuesIn(CenariosNFe()),
                         [](const ::testing::TestParamInfo<TCenarioNFe> &info) { return std::string(info.param.nome); });

