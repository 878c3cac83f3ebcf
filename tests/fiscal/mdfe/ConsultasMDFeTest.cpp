/*
 * Checks the XML of the two MDF-e query requests: the situation query of one manifest by its
 * access key, and the query of manifests not yet closed for a CNPJ or CPF. Each test fills a
 * request, calls GerarXML, and compares the exact text in Gerador.ArquivoFormatoXML. It then
 * validates that text against the request's schema through ErrosDeEsquema. The situation test also
 * breaks the key and expects GerarXML to fail with one alert in Gerador.ListaDeAlertas.
 */
#include "ValidadorEsquema.h"
#include "support/QtGTest.h"
#include "fiscal/mdfe/uConsMDFeNaoEnc.h"
#include "fiscal/mdfe/uConsSitMDFe.h"

#include <gtest/gtest.h>

using namespace mdfe;

namespace {

// A 44-digit access key shared by the situation test, both as input and in the expected XML.
const QString chaveConsulta = QStringLiteral("43240186933033000100580010000045181240181540");

} // namespace

TEST(ConsSitMDFe, SituationQueryOfOneManifest)
{
    TConsSitMDFe consulta;
    consulta.tpAmb = TfscTipoAmbiente::taHomologacao;
    // The key is given in groups separated by spaces; the expected XML below carries the 44 digits
    // with no spaces, so the generator strips them.
    consulta.chMDFe = QStringLiteral("4324 0186 9330 3300 0100 5800 1000 0045 1812 4018 1540");
    consulta.Versao = QStringLiteral("3.00");
    EXPECT_TRUE(consulta.GerarXML());
    const QString xml = consulta.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(xml, QStringLiteral("<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"><tpAmb>2"
                                  "</tpAmb><xServ>CONSULTAR</xServ><chMDFe>")
                       + chaveConsulta + QStringLiteral("</chMDFe></consSitMDFe>"));
    EXPECT_EQ(ErrosDeEsquema(xml, QStringLiteral("mdfe/consSitMDFe_v3.00.xsd")), QStringList());

    // Keeps the first 43 digits and changes only the last one to '1', which is enough to make the
    // key invalid.
    consulta.chMDFe = chaveConsulta.left(43) + QLatin1Char('1');
    EXPECT_FALSE(consulta.GerarXML());
    // ASSERT so front() is never read on an empty list.
    ASSERT_EQ(consulta.Gerador.ListaDeAlertas.size(), 1);
    EXPECT_EQ(consulta.Gerador.ListaDeAlertas.front(),
              QStringLiteral("TAG:<consSitMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\"> "
                             "ID:CP05/chMDFe(Chave de acesso do MDF-e) - Chave do MDFe inválida."));
}

TEST(ConsMDFeNaoEnc, NotClosedQueryKeepsTheAccentOfItsServiceText)
{
    TConsMDFeNaoEnc consulta;
    consulta.tpAmb = TfscTipoAmbiente::taProducao;
    // Given with its punctuation; the XML carries only the 14 digits, under a CNPJ tag.
    consulta.CNPJCPF = QStringLiteral("86.933.033/0001-00");
    consulta.Versao = QStringLiteral("3.00");
    // On failure, prints every alert on its own line.
    EXPECT_TRUE(consulta.GerarXML()) << consulta.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString xml = consulta.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(xml, QStringLiteral("<consMDFeNaoEnc xmlns=\"http://www.portalfiscal.inf.br/mdfe\" versao=\"3.00\">"
                                  "<tpAmb>1</tpAmb><xServ>CONSULTAR NÃO ENCERRADOS</xServ><CNPJ>86933033000100</CNPJ>"
                                  "</consMDFeNaoEnc>"));
    EXPECT_EQ(ErrosDeEsquema(xml, QStringLiteral("mdfe/consMDFeNaoEnc_v3.00.xsd")), QStringList());

    // An 11-digit CPF reuses the same request and switches the tag from CNPJ to CPF.
    consulta.CNPJCPF = QStringLiteral("274.767.660-91");
    EXPECT_TRUE(consulta.GerarXML());
    EXPECT_TRUE(consulta.Gerador.ArquivoFormatoXML.contains(QStringLiteral("</xServ><CPF>27476766091</CPF></consMDFeNaoEnc>")));
    EXPECT_EQ(ErrosDeEsquema(consulta.Gerador.ArquivoFormatoXML, QStringLiteral("mdfe/consMDFeNaoEnc_v3.00.xsd")),
              QStringList());
}
