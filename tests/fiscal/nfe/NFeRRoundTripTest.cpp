#include "FolhasInfNFe.h"
#include "NFeFabrica.h"
#include "ValidadorEsquema.h"

#include "support/FiscalFixtures.h"
#include "support/QtGTest.h"

#include "fiscal/nfe/uNFeR.h"
#include "fiscal/nfe/uNFeW.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString LerArquivo(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The real invoices of the samples (every procNFe file).
QStringList NotasReais()
{
    const QDir pasta(FiscalFixtures::AmostraFiscal(QStringLiteral("nfe")));
    QStringList arquivos;
    for (const QString &nome : pasta.entryList({QStringLiteral("*-procNFe.xml")}, QDir::Files))
        arquivos << pasta.filePath(nome);
    return arquivos;
}

void LerNFeIdaEVolta(TNFe &NFe, const QString &Xml)
{
    TNFeR leitor(NFe);
    leitor.Leitor.Arquivo = Xml;
    ASSERT_TRUE(leitor.LerXml());
}

} // namespace

// Each real invoice read back into the model and written again gives the
// same infNFe elements and values in the same order (but for the writer's
// own rules, see FolhasDaAmostraComoEscritas), its signature and protocol
// included, and the result is valid by the official schema.
TEST(NFeRRoundTrip, RealInvoicesAreReadAndWrittenAgain)
{
    FusoHorarioPorEstadoNosTestes();
    const QStringList notas = NotasReais();
    ASSERT_FALSE(notas.isEmpty());
    for (const QString &arquivo : notas) {
        SCOPED_TRACE(arquivo.toStdString());
        const QString original = LerArquivo(arquivo);
        TNFe nfe;
        LerNFeIdaEVolta(nfe, original);
        TNFeW w(nfe);
        w.Gerador.Opcoes.RetirarAcentos = false;
        ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join('\n').toStdString();
        const QString &escrito = w.Gerador.ArquivoFormatoXML;
        EXPECT_EQ(QStringLiteral("NFe") + w.ChaveNFe(), nfe.infNFe.Id);
        EXPECT_TRUE(original.contains(w.ChaveNFe()));
        CompararFolhas(FolhasInfNFe(escrito), FolhasDaAmostraComoEscritas(original));
        EXPECT_EQ(nfe.procNFe.nProt, "135180553190074");
        EXPECT_EQ(nfe.signature.DigestValue, "9f4hJBfPb+BkiQks0WI7zrdf6WU=");
        EXPECT_EQ(ValidarContraEsquema(escrito, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procNFe_v4.00.xsd"))),
                  QStringList());
    }
}

// Every invoice the tests build, written, read back and written again,
// gives the same text: the reader fills every field the writer writes.
TEST(NFeRRoundTrip, EveryScenarioIsWrittenTheSameAfterReading)
{
    for (const TCenarioNFe &cenario : CenariosNFe()) {
        SCOPED_TRACE(cenario.nome);
        TNFe original;
        cenario.montar(original);
        const TEscritaNFe primeira = EscreverNFe(original);
        ASSERT_TRUE(primeira.ok) << primeira.alertas.join('\n').toStdString();

        TNFe lido;
        LerNFeIdaEVolta(lido, primeira.xml);
        const TEscritaNFe segunda = EscreverNFe(lido);
        EXPECT_TRUE(segunda.ok) << segunda.alertas.join('\n').toStdString();
        EXPECT_EQ(segunda.xml, primeira.xml);
    }
}
