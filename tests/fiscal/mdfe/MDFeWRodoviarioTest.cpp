#include "ManifestoTeste.h"
#include "ValidadorEsquema.h"
#include "fiscal/dfe/ImprimirQString.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeW.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

class MDFeWRodoviario : public ::testing::Test {
protected:
    FusoHorarioPorEstado fuso;
    TMDFe mdfe;
    TMDFeW escritor{mdfe};

    void SetUp() override { PreencherManifestoRodoviario(mdfe); }
    QString Gerar()
    {
        escritor.GerarXml();
        return escritor.Gerador.ArquivoFormatoXML;
    }
};

} // namespace

TEST_F(MDFeWRodoviario, CompleteManifestValidatesAgainstTheManifestAndRoadSchemas)
{
    const QString xml = Gerar();
    EXPECT_EQ(escritor.Gerador.ListaDeAlertas, QStringList());
    const QStringList erros = ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd"));
    EXPECT_TRUE(SoFaltaAssinatura(erros)) << erros.join(QLatin1Char('\n')).toStdString();
    const QString rodo = ElementoComNamespace(xml, QStringLiteral("rodo"));
    EXPECT_EQ(ErrosDeEsquema(rodo, QStringLiteral("mdfe/mdfeModalRodoviario_v3.00.xsd")), QStringList()) << xml.toStdString();
}
