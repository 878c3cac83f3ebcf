// The status parts of the full DANFE (status caption, stamp band, protocol
// row, homologation) and the contingency data of its second barcode.
#include "DANFeTeste.h"
#include "NFeFabrica.h"
#include "TesteNFeComum.h"

#include "support/QtGTest.h"

#include "fiscal/printing/uCarimbosDANFe.h"
#include "fiscal/printing/uDadosContingenciaNFe.h"

#include <gtest/gtest.h>

namespace {

const QString autorizacao = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
const QString cancelamento = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");

}  // namespace

TEST(CarimbosDANFe, SituacaoPeloStatusDoProtocolo)
{
    const struct {
        int cStat;
        bool cancelado;
        QString status;
        QString faixa;
        QString legenda;
        bool protocoloVisivel;
    } casos[] = {
        {100, false, "", "", autorizacao, true},
        {135, false, "NF-e CANCELADA", "", cancelamento, true},
        {101, false, "NF-e CANCELADA", "", cancelamento, true},
        {110, false, "NF-e DENEGADA", "NF-e DENEGADA", "PROTOCOLO DE DENEGAÇÃO DE USO", true},
        {302, false, "NF-e DENEGADA", "NF-e DENEGADA", "PROTOCOLO DE DENEGAÇÃO DE USO", true},
        {0, false, "NF-E NÃO ENVIADA PARA SEFAZ", "", autorizacao, false},
        {539, false, "Rejeição: Duplicidade de NF-e", "", autorizacao, false},
        // Printing as cancelled wins over the protocol's status.
        {100, true, "NF-e CANCELADA", "NF-e CANCELADA", cancelamento, true},
    };
    for (const auto &c : casos) {
        TNFe nfe;
        NFeBase(nfe);
        if (c.cStat > 0)
            Autorizar(nfe, c.cStat, QStringLiteral("Rejeição: Duplicidade de NF-e"));
        const TCarimbosDANFe carimbos = CalcularCarimbosDANFe(nfe, c.cancelado, QString());
        SCOPED_TRACE(c.cStat);
        EXPECT_EQ(carimbos.Status, c.status);
        EXPECT_EQ(carimbos.Faixa, c.faixa);
        EXPECT_EQ(carimbos.LegendaProtocolo, c.legenda);
        EXPECT_EQ(carimbos.ProtocoloVisivel, c.protocoloVisivel);
        EXPECT_TRUE(carimbos.Homologacao);
        EXPECT_EQ(carimbos.LinhasConsulta, c.cStat > 0 ? 3 : 0);
    }
}

TEST(CarimbosDANFe, ContingenciaPorTipoDeEmissao)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.ide.tpAmb = TfscTipoAmbiente::taProducao;
    Autorizar(nfe);
    TCarimbosDANFe normal = CalcularCarimbosDANFe(nfe, false, QString());
    EXPECT_FALSE(normal.Homologacao);
    EXPECT_EQ(normal.Protocolo, "135260000012345 20/11/2026 10:31:05");
    EXPECT_TRUE(normal.AvisoContingencia.isEmpty());

    nfe.ide.tpEmis = TfscTipoEmissao::teFSDA;
    nfe.ide.dhCont = Quando(2026, 11, 20, 8, 0);
    nfe.ide.xJust = QStringLiteral("Sefaz fora do ar desde as oito");
    const QString dados = GerarDadosContingencia(nfe);
    const TCarimbosDANFe fsda = CalcularCarimbosDANFe(nfe, false, dados);
    EXPECT_EQ(fsda.CodigoContingencia, dados);
    EXPECT_EQ(fsda.LegendaProtocolo, "DADOS DA NF-E");
    EXPECT_EQ(QString(fsda.Protocolo).remove(u' '), dados);
    EXPECT_EQ(fsda.LinhasConsulta, 0);
    EXPECT_EQ(fsda.AvisoContingencia,
              QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos\n"
                             "Data / Hora da entrada em contingência: 20/11/2026 08:00:00 Motivo contingência: "
                             "Sefaz fora do ar desde as oito"));

    nfe.ide.tpEmis = TfscTipoEmissao::teDPEC;
    nfe.procNFe.nProt.clear();
    const TCarimbosDANFe epec = CalcularCarimbosDANFe(nfe, false, dados);
    EXPECT_EQ(epec.LegendaProtocolo, QStringLiteral("NÚMERO DE REGISTRO DO EPEC"));
    EXPECT_TRUE(epec.AvisoContingencia.startsWith(QStringLiteral("DANFE impresso em contingência - DPEC")));
    EXPECT_EQ(epec.LinhasConsulta, 2);
    EXPECT_TRUE(epec.CodigoContingencia.isEmpty());
}

TEST(DadosContingenciaNFe, TrintaESeisDigitosComDigitoVerificador)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.ide.tpEmis = TfscTipoEmissao::teFSDA;
    nfe.total.ICMSTot.vNF = Moeda(1521);
    nfe.total.ICMSTot.vICMS = Moeda(3.78);
    nfe.total.ICMSTot.vST = Currency();
    // State of the recipient's municipality (SP), FS-DA, the CPF, R$ 1.521,00
    // in cents, ICMS yes, ST no, day 20.
    const QString dados = GerarDadosContingencia(nfe);
    ASSERT_EQ(dados.size(), 36);
    EXPECT_EQ(dados.left(35), "35" "5" "00068834846982" "00000000152100" "1" "2" "20");
    int digito = -1;
    ASSERT_TRUE(Modulo11Contingencia(dados.left(35), digito));
    EXPECT_EQ(dados.right(1), QString::number(digito));

    // A recipient abroad: "99" and fourteen zeros.
    nfe.dest.enderDest.UF = QStringLiteral("EX");
    EXPECT_TRUE(GerarDadosContingencia(nfe).startsWith("995" + QString(14, u'0')));
    // A normal issue type writes 0.
    nfe.ide.tpEmis = TfscTipoEmissao::teNormal;
    EXPECT_EQ(GerarDadosContingencia(nfe).mid(2, 1), "0");
}

TEST(DadosContingenciaNFe, Modulo11SoComTrintaECincoDigitos)
{
    int digito = -1;
    EXPECT_FALSE(Modulo11Contingencia(QStringLiteral("123"), digito));
    // Weights 4 3 2 9 ... 2: a single 1 at the first place sums 4 -> 11 - 4 = 7.
    EXPECT_TRUE(Modulo11Contingencia(QStringLiteral("1") + QString(34, u'0'), digito));
    EXPECT_EQ(digito, 7);
    // A weighted sum that is a multiple of 11 gives 0 (2 + 9 = 11).
    EXPECT_TRUE(Modulo11Contingencia(QStringLiteral("0011") + QString(31, u'0'), digito));
    EXPECT_EQ(digito, 0);
}
