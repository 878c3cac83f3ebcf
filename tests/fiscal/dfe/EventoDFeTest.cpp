/*
 * Tests the helpers shared by the fiscal event and protocol readers. ElementoDeOrdem cuts the n-th
 * element out of raw XML. DigitosDoAutor, CopiarCabecalho, MontarId and DescricaoEventoDFe build
 * the header of an event. LerRetornoEvento and LerProtocoloDFe fill result structures from a
 * TLeitor whose Grupo holds the XML. A TLeituraEventoDFe tells LerRetornoEvento which tag holds
 * the key and how to read the event type and texts. An optional callback reads a kind's own fields
 * in the middle of the sequence.
 */
#include "support/QtGTest.h"

#include "fiscal/dfe/fscEntidadesHTML.h"
#include "fiscal/dfe/uEventoDFe.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uProtocoloDFe.h"
#include "platform/base/Exception.h"

#include <gtest/gtest.h>

namespace {

// Key of series 1 and of series 920 (an issuer who is a person).
const QString chaveSerie1 = QStringLiteral("35180834128745000152550010000476121675985748");
// Same digits as chaveSerie1 except the series field, which makes DigitosDoAutor keep only eleven
// digits.
const QString chaveSerie920 = QStringLiteral("35180834128745000152559200000476121675985748");

// Type reader handed to TLeituraEventoDFe: only the text "110111" maps to teCancelamento, and
// anything else, including an empty field, maps to teNaoMapeado.
TfscTpEvento TipoLido(TLeitor &Leitor)
{
    return Leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("tpEvento")).toString() == u"110111"
               ? TfscTpEvento::teCancelamento
               : TfscTpEvento::teNaoMapeado;
}

// The name must match exactly, so infEventoX is not counted, and an attribute on the opening tag
// stays in the cut text.
TEST(EventoDFe, ElementoDeOrdemCortaONesimoElementoDeNomeExato)
{
    const QString texto = QStringLiteral("<r><infEventoX>0</infEventoX><infEvento Id=\"a\">1</infEvento>"
                                         "<infEvento>2</infEvento><infEvento>3</r>");
    const struct {
        int ordem;
        QString esperado;
    } casos[] = {
        {1, QStringLiteral("<infEvento Id=\"a\">1</infEvento>")},
        {2, QStringLiteral("<infEvento>2</infEvento>")},
        // The third is not closed; there is no fourth.
        {3, QString()},
        {4, QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ElementoDeOrdem(texto, QStringLiteral("infEvento"), c.ordem), c.esperado) << c.ordem;
    // A name that never occurs gives an empty string, as an out-of-range order does.
    EXPECT_EQ(ElementoDeOrdem(texto, QStringLiteral("Signature"), 1), QString());
}

TEST(EventoDFe, AutorECabecalho)
{
    // Punctuation is stripped; with a series-1 key all fourteen digits of the CNPJ are kept.
    EXPECT_EQ(DigitosDoAutor(QStringLiteral("34.128.745/0001-52"), chaveSerie1), u"34128745000152");
    // An issuer who is a person: the CPF in the last eleven digits.
    EXPECT_EQ(DigitosDoAutor(QStringLiteral("00012345678909"), chaveSerie920), u"12345678909");
    // Punctuation is stripped here too, so a formatted CPF gives the same eleven digits as the
    // zero-padded form.
    EXPECT_EQ(DigitosDoAutor(QStringLiteral("123.456.789-09"), chaveSerie920), u"12345678909");

    TInfEventoDFe origem;
    origem.Id = QStringLiteral("ID-antigo");
    origem.tpAmb = TfscTipoAmbiente::taHomologacao;
    origem.CNPJ = QStringLiteral("34128745000152");
    origem.cOrgao = 35;
    origem.dhEvento = QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30));
    origem.tpEvento = TfscTpEvento::teCancelamento;
    origem.nSeqEvento = 3;
    origem.versaoEvento = QStringLiteral("1.00");
    TInfEventoDFe copia;
    // CopiarCabecalho copies every header field but leaves Id empty, so the copy must build its
    // own Id.
    copia.CopiarCabecalho(origem);
    EXPECT_TRUE(copia.Id.isEmpty());
    EXPECT_EQ(copia.tpAmb, origem.tpAmb);
    EXPECT_EQ(copia.CNPJ, origem.CNPJ);
    EXPECT_EQ(copia.cOrgao, 35);
    EXPECT_EQ(copia.dhEvento, origem.dhEvento);
    EXPECT_EQ(copia.tpEvento, TfscTpEvento::teCancelamento);
    EXPECT_EQ(copia.nSeqEvento, 3);
    EXPECT_EQ(copia.versaoEvento, u"1.00");
    // Spaces in the key are dropped; the Id is "ID", the type code 110111, the 44-digit key and
    // nSeqEvento 3 padded to "03".
    EXPECT_EQ(copia.MontarId(QStringLiteral("3518 0834 1287 4500 0152 5500 1000 0476 1216 7598 5748")),
              QStringLiteral("ID110111") + chaveSerie1 + QStringLiteral("03"));
    EXPECT_EQ(DescricaoEventoDFe(TfscTpEvento::teCancelamento), u"Cancelamento");
    // An unmapped type has no description, so callers get an empty string rather than an error.
    EXPECT_EQ(DescricaoEventoDFe(TfscTpEvento::teNaoMapeado), QString());
}

TEST(EventoDFe, RetornoLidoComOsCamposDoTipoEntreSequenciaERegistro)
{
    TLeitor leitor;
    leitor.Grupo = QStringLiteral(
        "<infEvento Id=\"ID891\"><tpAmb>2</tpAmb><verAplic>SP_1</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
        "<xMotivo>Evento registrado &amp;amp; vinculado</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento>"
        "<xEvento>Cancelamento</xEvento><nSeqEvento>1</nSeqEvento><CNPJDest>99</CNPJDest>"
        "<dhRegEvento>2026-03-04T10:20:30-03:00</dhRegEvento><nProt>135260000000001</nProt></infEvento>")
                       .arg(chaveSerie1);
    TRetInfEventoDFe r;
    QString chave;
    QString destinatario;
    // The key is read from chNFe, and the type comes from TipoLido.
    TLeituraEventoDFe leitura{QStringLiteral("chNFe"), TipoLido};
    // The callback reads CNPJDest, which sits after nSeqEvento and before dhRegEvento;
    // destinatario coming back as 99 shows it ran at that point.
    LerRetornoEvento(leitor, leitura, r, chave, [&] {
        destinatario = leitor.LerCampo(TfscFormatoCampo::fcTexto, QStringLiteral("CNPJDest")).toString();
    });
    EXPECT_EQ(r.Id, u"ID891");
    EXPECT_EQ(r.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(r.verAplic, u"SP_1");
    EXPECT_EQ(r.cOrgao, 35);
    EXPECT_EQ(r.cStat, 135);
    // The default text reading resolves the entities once, so "&amp;amp;" in the XML comes back as
    // "&amp;".
    EXPECT_EQ(r.xMotivo, u"Evento registrado &amp; vinculado");
    EXPECT_EQ(chave, chaveSerie1);
    EXPECT_EQ(r.tpEvento, TfscTpEvento::teCancelamento);
    EXPECT_EQ(r.xEvento, u"Cancelamento");
    EXPECT_EQ(r.nSeqEvento, 1);
    EXPECT_EQ(destinatario, u"99");
    EXPECT_EQ(r.dhRegEvento.date(), QDate(2026, 3, 4));
    EXPECT_EQ(r.nProt, u"135260000000001");

    // A kind that reads its texts its own way (the distribution decodes them).
    leitura.Texto = [](TLeitor &L, const QString &Tag) {
        // Decoding the HTML entities again on top of the reader's own pass turns the remaining
        // "&amp;" into "&".
        return DecodificarEntidadesHTML(L.LerCampo(TfscFormatoCampo::fcTexto, Tag).toString());
    };
    // The callback is optional; without it only the common fields are read.
    LerRetornoEvento(leitor, leitura, r, chave);
    EXPECT_EQ(r.xMotivo, u"Evento registrado & vinculado");

    // An integer that cannot be read raises; the fields before it stay read.
    TRetInfEventoDFe parcial;
    leitor.Grupo = QStringLiteral("<infEvento Id=\"ID1\"><tpAmb>1</tpAmb><verAplic>X</verAplic>"
                                  "<cOrgao>99999999999999999999999</cOrgao><nProt>1</nProt></infEvento>");
    // cOrgao overflows an integer and raises an Exception, so reading stops there.
    EXPECT_THROW(LerRetornoEvento(leitor, leitura, parcial, chave), Exception);
    EXPECT_EQ(parcial.verAplic, u"X");
    // nProt comes after cOrgao, so it is never reached and stays empty.
    EXPECT_TRUE(parcial.nProt.isEmpty());
}

TEST(EventoDFe, ProtocoloLido)
{
    TLeitor leitor;
    leitor.Grupo = QStringLiteral(
        "<protMDFe versao=\"3.00\"><infProt><tpAmb>2</tpAmb><verAplic>RS_1</verAplic><chMDFe>%1</chMDFe>"
        "<dhRecbto>2026-03-04T10:20:30-03:00</dhRecbto><nProt>950000000000001</nProt><digVal>abc=</digVal>"
        "<cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt>"
        "<infFisco><cMsg>7</cMsg><xMsg>Aviso</xMsg></infFisco></protMDFe>")
                       .arg(chaveSerie1);
    TProtocoloDFe p;
    QString chave;
    // The key tag is passed in, here chMDFe; the fields of infFisco are read as well as those of
    // infProt.
    LerProtocoloDFe(leitor, QStringLiteral("chMDFe"), p, chave);
    EXPECT_EQ(p.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(p.verAplic, u"RS_1");
    EXPECT_EQ(chave, chaveSerie1);
    EXPECT_EQ(p.dhRecbto.date(), QDate(2026, 3, 4));
    EXPECT_EQ(p.nProt, u"950000000000001");
    EXPECT_EQ(p.digVal, u"abc=");
    EXPECT_EQ(p.cStat, 100);
    EXPECT_EQ(p.xMotivo, u"Autorizado");
    // cMsg arrives as the text "7" and is read into an integer.
    EXPECT_EQ(p.cMsg, 7);
    EXPECT_EQ(p.xMsg, u"Aviso");
}

} // namespace
