#include "ManifestoTeste.h"
#include "ValidadorEsquema.h"
#include "support/FiscalFixtures.h"
#include "support/QtGTest.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uMDFeW.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace mdfe;

namespace {

QString LerAmostra()
{
    QFile arquivo(FiscalFixtures::AmostraFiscal(QStringLiteral("mdfe/43240186933033000100580010000045181240181540-MDFe-signed.xml")));
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}

QStringList TodosOsValores(const QString &Xml, const QString &Tag)
{
    QStringList valores;
    const QRegularExpression padrao(QLatin1Char('<') + Tag + QStringLiteral(">([^<]*)</") + Tag + QLatin1Char('>'));
    for (const QRegularExpressionMatch &m : padrao.globalMatch(Xml))
        valores << m.captured(1);
    return valores;
}

// The elements inside infMDFe in document order, each as its path below
// infMDFe and, for a leaf, its text: "ide/cUF=43". Elements of the groups
// in Ignorados (and everything below them) are left out.
QStringList ElementosDeInfMDFe(const QString &Xml, const QStringList &Ignorados)
{
    QStringList elementos;
    QStringList caminho;
    QXmlStreamReader leitor(Xml);
    bool dentro = false;
    int ignorando = 0;
    while (!leitor.atEnd()) {
        leitor.readNext();
        if (leitor.isStartElement()) {
            const QString nome = leitor.name().toString();
            if (!dentro) {
                dentro = nome == QLatin1String("infMDFe");
                continue;
            }
            caminho << nome;
            if (ignorando || Ignorados.contains(nome)) {
                ++ignorando;
                continue;
            }
            elementos << caminho.join(QLatin1Char('/'));
        } else if (leitor.isCharacters() && dentro && !ignorando && !leitor.isWhitespace()) {
            elementos.back() += QLatin1Char('=') + leitor.text().toString();
        } else if (leitor.isEndElement() && dentro) {
            if (caminho.isEmpty())
                break;
            caminho.removeLast();
            if (ignorando)
                --ignorando;
        }
    }
    return elementos;
}

} // namespace

// The real road manifest, authorised by the tax authority, rebuilt in the
// model: the writer gives the same infMDFe elements in the same order, with
// the same values.
TEST(MDFeAmostra, RealRoadManifestRebuiltInTheModelIsWrittenWithTheSameElements)
{
    FusoHorarioPorEstado fuso;
    const QString amostra = LerAmostra();
    ASSERT_FALSE(amostra.isEmpty());

    TMDFe mdfe;
    PreencherCabecalho(mdfe, TModalidadeMDFe::modRodoviario);
    mdfe.ide.tpAmb = TfscTipoAmbiente::taProducao;
    Trodo &rodo = mdfe.rodo;
    rodo.infANTT.RNTRC = QStringLiteral("00043753");
    TdispCollectionItem &disp = rodo.infANTT.valePed.disp.Add();
    disp.CNPJForn = QStringLiteral("04088208000165");
    disp.CNPJPg = QStringLiteral("86933033000100");
    disp.nCompra = QStringLiteral("104900248825669");
    disp.vValePed = 400.20;
    PreencherVeiculosDaAmostra(mdfe);
    for (const QString &chave : TodosOsValores(amostra, QStringLiteral("chCTe")))
        mdfe.infDoc.infMunDescarga[0].infCTe.Add().chCTe = chave;
    TsegCollectionItem &seg = mdfe.seg.Add();
    seg.xSeg = QStringLiteral("Akad Seguros S.A.");
    seg.CNPJ = QStringLiteral("86933033000100");
    seg.nApol = QStringLiteral("27982023010654002030");
    seg.aver.Add().nAver = QStringLiteral("0554103532");
    mdfe.tot.qCTe = 18;
    mdfe.infAdic.infCpl = TodosOsValores(amostra, QStringLiteral("infCpl")).value(0);

    TMDFeW escritor(mdfe);
    // The real file keeps its accents.
    escritor.Gerador.Opcoes.RetirarAcentos = false;
    EXPECT_TRUE(escritor.GerarXml()) << escritor.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString xml = escritor.Gerador.ArquivoFormatoXML;
    EXPECT_EQ(mdfe.infMDFe.Id, QStringLiteral("MDFe43240186933033000100580010000045181240181540"));
    EXPECT_TRUE(SoFaltaAssinatura(ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd"))))
        << ErrosDeEsquema(xml, QStringLiteral("mdfe/mdfe_v3.00.xsd")).join('\n').toStdString();

    // The model holds neither the predominant product (prodPred) nor the
    // toll voucher type (tpValePed), both optional in the layout.
    QStringList amostraSemGruposForaDoModelo =
        ElementosDeInfMDFe(amostra, {QStringLiteral("prodPred"), QStringLiteral("tpValePed")});
    // The writer always pads an address number of one or two digits to three.
    const qsizetype nro = amostraSemGruposForaDoModelo.indexOf(QStringLiteral("emit/enderEmit/nro=1"));
    ASSERT_GE(nro, 0);
    amostraSemGruposForaDoModelo[nro] = QStringLiteral("emit/enderEmit/nro=001");
    ASSERT_GT(amostraSemGruposForaDoModelo.size(), 100);
    EXPECT_EQ(ElementosDeInfMDFe(xml, {}), amostraSemGruposForaDoModelo);
}
