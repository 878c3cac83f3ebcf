// The status parts of the full DANFE: status caption, stamp band, protocol
// row, homologation and the contingency parts.
#include "DANFeTeste.h"
#include "NFeFabrica.h"
#include "TesteNFeComum.h"

#include "support/QtGTest.h"

#include "fiscal/printing/uCarimbosDANFe.h"
#include "fiscal/nfe/uFiscalNFe.h"

#include <gtest/gtest.h>

namespace {

// Protocol-row captions expected for authorised and for cancelled notes, shared by several rows of
// the table below.
const QString autorizacao = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
const QString cancelamento = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");

}  // namespace

TEST(CarimbosDANFe, SituacaoPeloStatusDoProtocolo)
{
    // Each row holds the protocol status (0 leaves the note unauthorised) and whether the note is
    // printed as cancelled. It then holds the expected status caption, stamp band, protocol
    // caption and protocol visibility.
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
        // Every authorised case gets the duplicate-rejection motive. The table shows that only the
        // rejected status 539 prints it as the status; the other statuses have fixed captions.
        if (c.cStat > 0)
            Autorizar(nfe, c.cStat, QStringLiteral("Rejeição: Duplicidade de NF-e"));
        const TCarimbosDANFe carimbos = CalcularCarimbosDANFe(nfe, c.cancelado, QString());
        SCOPED_TRACE(c.cStat);
        EXPECT_EQ(carimbos.Status, c.status);
        EXPECT_EQ(carimbos.Faixa, c.faixa);
        EXPECT_EQ(carimbos.LegendaProtocolo, c.legenda);
        EXPECT_EQ(carimbos.ProtocoloVisivel, c.protocoloVisivel);
        // The base note is not switched to production here, so every case carries the homologation
        // flag.
        EXPECT_TRUE(carimbos.Homologacao);
        // Three consultation lines appear whenever a protocol exists, and none for the unsent
        // note.
        EXPECT_EQ(carimbos.LinhasConsulta, c.cStat > 0 ? 3 : 0);
    }
}

TEST(CarimbosDANFe, ContingenciaPorTipoDeEmissao)
{
    TNFe nfe;
    NFeBase(nfe);
    // Production turns the homologation flag off, which leaves a plain authorised note as the
    // starting point.
    nfe.ide.tpAmb = TfscTipoAmbiente::taProducao;
    Autorizar(nfe);
    TCarimbosDANFe normal = CalcularCarimbosDANFe(nfe, false, QString());
    EXPECT_FALSE(normal.Homologacao);
    // The protocol number and receipt time that Autorizar fills by default, printed as number,
    // date and time.
    EXPECT_EQ(normal.Protocolo, "135260000012345 20/11/2026 10:31:05");
    EXPECT_TRUE(normal.AvisoContingencia.isEmpty());

    // In FS-DA contingency the contingency data code replaces the protocol. The code is printed
    // grouped with spaces, and the consultation lines disappear.
    nfe.ide.tpEmis = TfscTipoEmissao::teFSDA;
    nfe.ide.dhCont = Quando(2026, 11, 20, 8, 0);
    nfe.ide.xJust = QStringLiteral("Sefaz fora do ar desde as oito");
    const QString dados = TFiscalNFe().GerarDadosContingencia(nfe);
    const TCarimbosDANFe fsda = CalcularCarimbosDANFe(nfe, false, dados);
    EXPECT_EQ(fsda.CodigoContingencia, dados);
    EXPECT_EQ(fsda.LegendaProtocolo, "DADOS DA NF-E");
    EXPECT_EQ(QString(fsda.Protocolo).remove(u' '), dados);
    EXPECT_EQ(fsda.LinhasConsulta, 0);
    EXPECT_EQ(fsda.AvisoContingencia,
              QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos\n"
                             "Data / Hora da entrada em contingência: 20/11/2026 08:00:00 Motivo contingência: "
                             "Sefaz fora do ar desde as oito"));

    // EPEC with the protocol number cleared gets its own caption and two consultation lines. It
    // gets no contingency code, even though the data is passed in.
    nfe.ide.tpEmis = TfscTipoEmissao::teDPEC;
    nfe.procNFe.nProt.clear();
    const TCarimbosDANFe epec = CalcularCarimbosDANFe(nfe, false, dados);
    EXPECT_EQ(epec.LegendaProtocolo, QStringLiteral("NÚMERO DE REGISTRO DO EPEC"));
    EXPECT_TRUE(epec.AvisoContingencia.startsWith(QStringLiteral("DANFE impresso em contingência - DPEC")));
    EXPECT_EQ(epec.LinhasConsulta, 2);
    EXPECT_TRUE(epec.CodigoContingencia.isEmpty());
}
