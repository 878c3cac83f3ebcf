/*
 * Tests TNFeR, the XML reader that fills a TNFe from the text in Leitor.Arquivo. TPartes holds a
 * minimal layout 4.00 NFe as replaceable pieces (ide, emitter, recipient, an optional middle
 * group, items, totals and payments), and Texto joins them in schema order. Each test edits some
 * pieces, reads the result through LerNFe and checks the model. The cases cover value conversion,
 * layout 2.00, defaults, item numbering, quoting and reuse of one model across two reads. They
 * also cover the errors that stop a read: a missing attribute, an impossible date, a repeated
 * infNFe and truncated text.
 */
#include "fiscal/dfe/fscDataHora.h"
#include "AssinaturaNFe.h"
#include "TesteNFeComum.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeR.h"
#include "platform/base/Exception.h"

#include "support/QtGTest.h"

#include <gtest/gtest.h>

namespace {

// Texto puts this key into the Id attribute, and the tests compare Id against NFe followed by this
// key.
const QString chaveLeitura = QStringLiteral("35190511222333000181550010000000121000000123");

struct TPartes {
    QString versao = QStringLiteral("4.00");
    // Only the children of ide; Texto adds the <ide> tags, so a test can swap one child by exact
    // substring replacement.
    QString ide = QStringLiteral("<cUF>35</cUF><cNF>00000012</cNF><natOp>VENDA</natOp><mod>55</mod><serie>1</serie>"
                                 "<nNF>12</nNF><dhEmi>2019-05-10T14:30:00-03:00</dhEmi><tpNF>1</tpNF><idDest>2</idDest>"
                                 "<cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>3</cDV><tpAmb>2</tpAmb>"
                                 "<finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
                                 "<verProc>Ovani</verProc>");
    QString emit = QStringLiteral("<emit><CNPJ>11222333000181</CNPJ><xNome>EMPRESA</xNome><enderEmit><xLgr>RUA A</xLgr>"
                                  "<nro>1</nro><xBairro>CENTRO</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun>"
                                  "<UF>SP</UF><CEP>01001000</CEP></enderEmit><IE>111111111111</IE><CRT>3</CRT></emit>");
    QString dest = QStringLiteral("<dest><CPF>52998224725</CPF><xNome>CLIENTE</xNome><indIEDest>9</indIEDest></dest>");
    // Empty by default; it takes groups that sit between dest and the items, such as retirada.
    QString meio;
    // By default one item, numbered 1, with code A.
    QString itens = Item(1, QStringLiteral("A"));
    // Totals and transport share one piece, so clearing it drops both; the missing-total test
    // builds its input that way.
    QString total = QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vProd>10.00</vProd><vNF>10.00</vNF></ICMSTot></total>"
                                   "<transp><modFrete>9</modFrete></transp>");
    // Payments by default; tests append later groups after pag here, such as infAdic, exporta and
    // cana.
    QString fim = QStringLiteral("<pag><detPag><tPag>01</tPag><vPag>10.00</vPag></detPag></pag>");
    // Quote character for the whole document; Texto swaps every double quote for it when it
    // differs.
    QChar aspas = QLatin1Char('"');

    // Builds one det with the given nItem; the code fills both cProd and the product name, and
    // extra goes after imposto, still inside det. Values are fixed: one unit at 10.00, ICMS 18.00%
    // on 10.00, giving 1.80.
    static QString Item(int n, const QString &codigo, const QString &extra = QString())
    {
        return QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><xProd>PRODUTO %2</xProd><CFOP>5102</CFOP>"
                              "<qCom>1.0000</qCom><vUnCom>10.0000000000</vUnCom><vProd>10.00</vProd><indTot>1</indTot>"
                              "</prod><imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"
                              "<vBC>10.00</vBC><pICMS>18.00</pICMS><vICMS>1.80</vICMS></ICMS00></ICMS></imposto>%3"
                              "</det>")
            .arg(n)
            .arg(codigo, extra);
    }

    // The multi-argument arg replaces %1 to %9 in one pass, so a % sequence inside a piece is not
    // replaced again.
    QString Texto() const
    {
        QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                   "<infNFe versao=\"%1\" Id=\"NFe%2\"><ide>%3</ide>%4%5%6%7%8%9</infNFe></NFe>")
                        .arg(versao, chaveLeitura, ide, emit, dest, meio, itens, total, fim);
        // The swap runs after the text is joined, so it also reaches the XML declaration, the
        // namespace and the nItem attributes.
        if (aspas != QLatin1Char('"'))
            t.replace(QLatin1Char('"'), aspas);
        return t;
    }
};

// Uses a new reader on each call but the caller's model as it stands, without resetting it; the
// test of a second document relies on this.
bool LerNFe(TNFe &NFe, const QString &Texto)
{
    TNFeR r(NFe);
    r.Leitor.Arquivo = Texto;
    return r.LerXml();
}

} // namespace

TEST(TNFeR, ReadsTheIdentificationWithTheOffsetDropped)
{
    TNFe nfe;
    ASSERT_TRUE(LerNFe(nfe, TPartes().Texto()));
    EXPECT_EQ(nfe.infNFe.Id, QStringLiteral("NFe") + chaveLeitura);
    EXPECT_DOUBLE_EQ(nfe.infNFe.versao, 4.0);
    // dhEmi carries -03:00, yet dEmi equals the clock time as written, with no offset applied.
    EXPECT_EQ(nfe.ide.dEmi, Quando(2019, 5, 10, 14, 30, 0));
    EXPECT_EQ(nfe.ide.cUF, 35);
    EXPECT_EQ(nfe.ide.nNF, 12);
    // Codes in ide map to the enums: tpNF 1 is tnSaida, idDest 2 is doInterestadual, tpAmb 2 is
    // homologation, indFinal 1 is a final consumer and indPres 1 is presencial.
    EXPECT_EQ(nfe.ide.tpNF, TfscTipoNFe::tnSaida);
    EXPECT_EQ(nfe.ide.idDest, TfscDestinoOperacao::doInterestadual);
    EXPECT_EQ(nfe.ide.tpAmb, TfscTipoAmbiente::taHomologacao);
    EXPECT_EQ(nfe.ide.indFinal, TfscConsumidorFinal::cfConsumidorFinal);
    EXPECT_EQ(nfe.ide.indPres, TfscPresencaComprador::pcPresencial);
    EXPECT_EQ(nfe.emit.CNPJCPF, "11222333000181");
    EXPECT_EQ(nfe.emit.CRT, TfscCRT::crtRegimeNormal);
    EXPECT_EQ(nfe.dest.CNPJCPF, "52998224725");
    ASSERT_EQ(nfe.pag.Count(), 1);
    EXPECT_EQ(nfe.pag[0].vPag, Currency(10));
}

TEST(TNFeR, IntegersKeepTheirDigitsOnlyAndAZeroCodeStaysZero)
{
    TPartes p;
    // The minus sign is dropped, so -12 reads as 12.
    p.ide.replace(QLatin1String("<nNF>12</nNF>"), QLatin1String("<nNF>-12</nNF>"));
    p.ide.replace(QLatin1String("<cNF>00000012</cNF>"), QLatin1String("<cNF>00000000</cNF>"));
    TNFe nfe;
    ASSERT_TRUE(LerNFe(nfe, p.Texto()));
    EXPECT_EQ(nfe.ide.nNF, 12);
    // A cNF of all zeros is stored as -2.
    EXPECT_EQ(nfe.ide.cNF, -2);
}

TEST(TNFeR, Layout200ReadsDatesAndTimeApartAndNoLaterFields)
{
    TPartes p;
    p.versao = QStringLiteral("2.00");
    // Layout 2.00 has separate dEmi, dSaiEnt and hSaiEnt instead of dhEmi, so one element is
    // replaced by three.
    p.ide.replace(QLatin1String("<dhEmi>2019-05-10T14:30:00-03:00</dhEmi>"),
                  QLatin1String("<dEmi>2010-03-04</dEmi><dSaiEnt>2010-03-05</dSaiEnt><hSaiEnt>08:15:30</hSaiEnt>"));
    TNFe nfe;
    // Preset to a value absent from the text, to show that a 2.00 read leaves idDest untouched.
    nfe.ide.idDest = TfscDestinoOperacao::doExterior;
    ASSERT_TRUE(LerNFe(nfe, p.Texto()));
    EXPECT_EQ(nfe.ide.dEmi, Quando(2010, 3, 4));
    EXPECT_EQ(nfe.ide.dSaiEnt, Quando(2010, 3, 5));
    EXPECT_EQ(nfe.ide.hSaiEnt.time(), QTime(8, 15, 30));
    // idDest, indFinal, indPres and the payments belong to later layouts.
    EXPECT_EQ(nfe.ide.idDest, TfscDestinoOperacao::doExterior);
    // The text still contains indFinal 1, indPres 1 and a pag group, but a 2.00 read skips them,
    // so they keep their empty values and no payment is added.
    EXPECT_EQ(nfe.ide.indFinal, TfscConsumidorFinal::cfNao);
    EXPECT_EQ(nfe.ide.indPres, TfscPresencaComprador::pcNao);
    EXPECT_EQ(nfe.pag.Count(), 0);
}

TEST(TNFeR, AddressDefaultsAndAMissingRecipient)
{
    TPartes p;
    // With dest gone, the reader sets indIEDest to non-contributor, overwriting the contributor
    // value preset below.
    p.dest.clear();
    p.meio = QStringLiteral("<retirada><CNPJ>11222333000181</CNPJ><xLgr>RUA B</xLgr><nro>2</nro><xBairro>X</xBairro>"
                            "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF></retirada>");
    TNFe nfe;
    nfe.dest.indIEDest = TfscIndicadorIEDestinatario::inContribuinte;
    ASSERT_TRUE(LerNFe(nfe, p.Texto()));
    EXPECT_EQ(nfe.dest.indIEDest, TfscIndicadorIEDestinatario::inNaoContribuinte);
    // The emitter address has no cPais or xPais in the text, yet reads as 1058 and BRASIL;
    // retirada, also without them, gets 0 and an empty name.
    EXPECT_EQ(nfe.emit.enderEmit.cPais, 1058);
    EXPECT_EQ(nfe.emit.enderEmit.xPais, "BRASIL");
    EXPECT_EQ(nfe.retirada.xLgr, "RUA B");
    EXPECT_EQ(nfe.retirada.cPais, 0);
    EXPECT_EQ(nfe.retirada.xPais, "");
}

TEST(TNFeR, ItemsAreNumberedByPositionAndTheirTextsJoined)
{
    TPartes p;
    // nItem values 5 and 9 with a CRLF between the items; the reader renumbers by position, giving
    // 1 and 2.
    p.itens = TPartes::Item(5, QStringLiteral("A"), QStringLiteral("<infAdProd>linha um\r\nlinha dois</infAdProd>"))
              + QStringLiteral("\r\n") + TPartes::Item(9, QStringLiteral("B"));
    TNFe nfe;
    ASSERT_TRUE(LerNFe(nfe, p.Texto()));
    ASSERT_EQ(nfe.det.Count(), 2);
    EXPECT_EQ(nfe.det[0].prod.nItem, 1);
    EXPECT_EQ(nfe.det[0].prod.cProd, "A");
    // The CRLF inside infAdProd is removed, and the two lines are joined with no separator.
    EXPECT_EQ(nfe.det[0].infAdProd, "linha umlinha dois");
    EXPECT_EQ(nfe.det[1].prod.nItem, 2);
    EXPECT_EQ(nfe.det[1].prod.cProd, "B");
    EXPECT_EQ(nfe.det[1].prod.qCom, Currency(1));
    EXPECT_DOUBLE_EQ(nfe.det[1].prod.vUnCom, 10.0);
    // vICMS 1.80 equals Currency raw 18000, so Currency keeps four decimal places: 1.80 × 10000 =
    // 18000.
    EXPECT_EQ(nfe.det[1].imposto.ICMS.vICMS, Currency::fromRaw(18000));
    EXPECT_EQ(nfe.det[1].imposto.ICMS.modBC, TfscModalidadeBC::dbiValorOperacao);
}

TEST(TNFeR, SingleQuotesThroughout)
{
    TPartes p;
    // Every double quote becomes a single quote, including those in the declaration and in the Id
    // and nItem attributes.
    p.aspas = QLatin1Char('\'');
    p.itens = TPartes::Item(1, QStringLiteral("A")) + TPartes::Item(2, QStringLiteral("B"));
    TNFe nfe;
    ASSERT_TRUE(LerNFe(nfe, p.Texto()));
    EXPECT_EQ(nfe.infNFe.Id, QStringLiteral("NFe") + chaveLeitura);
    ASSERT_EQ(nfe.det.Count(), 2);
    EXPECT_EQ(nfe.det[1].prod.cProd, "B");
}

TEST(TNFeR, DocumentsWithoutTotalOrItemNumbersHaveNoItems)
{
    TPartes semTotal;
    // Without total, and so without transp, no item is kept even though det is present.
    semTotal.total.clear();
    TNFe a;
    ASSERT_TRUE(LerNFe(a, semTotal.Texto()));
    EXPECT_EQ(a.det.Count(), 0);

    TPartes semNumero;
    // A det without nItem also yields no items.
    semNumero.itens.replace(QLatin1String("<det nItem=\"1\">"), QLatin1String("<det>"));
    TNFe b;
    ASSERT_TRUE(LerNFe(b, semNumero.Texto()));
    EXPECT_EQ(b.det.Count(), 0);
}

TEST(TNFeR, QrCodeLosesItsCDATAMarkers)
{
    // The qrCode is wrapped in CDATA, so its | and & need no escaping; the reader keeps only the
    // text between the markers.
    const QString texto = TPartes().Texto().replace(
        QLatin1String("</infNFe></NFe>"),
        QLatin1String("</infNFe><infNFeSupl><qrCode><![CDATA[https://exemplo/qr?p=1|2&x]]></qrCode>"
                      "<urlChave>https://exemplo/consulta</urlChave></infNFeSupl></NFe>"));
    TNFe nfe;
    ASSERT_TRUE(LerNFe(nfe, texto));
    EXPECT_EQ(nfe.infNFeSupl.qrCode, "https://exemplo/qr?p=1|2&x");
    EXPECT_EQ(nfe.infNFeSupl.urlChave, "https://exemplo/consulta");
}

TEST(TNFeR, PaymentsOfLayout400WithChange)
{
    TPartes p;
    // Two detPag groups and vTroco; only the second carries a card group.
    p.fim = QStringLiteral("<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>50.00</vPag></detPag>"
                           "<detPag><tPag>03</tPag><vPag>20.00</vPag><card><tpIntegra>2</tpIntegra>"
                           "<CNPJ>11222333000181</CNPJ><tBand>02</tBand><cAut>ABC</cAut></card></detPag>"
                           "<vTroco>60.00</vTroco></pag>");
    TNFe nfe;
    ASSERT_TRUE(LerNFe(nfe, p.Texto()));
    ASSERT_EQ(nfe.pag.Count(), 2);
    EXPECT_EQ(nfe.pag.vTroco, Currency(60));
    EXPECT_EQ(nfe.pag[0].tPag, TfscFormaPagamento::fpDinheiro);
    EXPECT_EQ(nfe.pag[0].vPag, Currency(50));
    EXPECT_EQ(nfe.pag[1].tPag, TfscFormaPagamento::fpCartaoCredito);
    // tpIntegra 2 reads as tiPagNaoIntegrado and tBand 02 as bcMasterCard, while tPag 01 and 03
    // read as cash and credit card.
    EXPECT_EQ(nfe.pag[1].tpIntegra, TfscTipoIntegracao::tiPagNaoIntegrado);
    EXPECT_EQ(nfe.pag[1].tBand, TfscBandeiraCartao::bcMasterCard);
    EXPECT_EQ(nfe.pag[1].cAut, "ABC");
}

TEST(TNFeR, SharingPassOnAndTheIPIPreset)
{
    TPartes p;
    // An IPI group with only cEnq and no tax subgroup.
    const QString ipi = QStringLiteral("<IPI><cEnq>999</cEnq></IPI>");
    p.itens = QStringLiteral("<det nItem=\"1\"><prod><cProd>A</cProd></prod><imposto><ICMS><ICMSPart><orig>0</orig>"
                             "<CST>90</CST></ICMSPart></ICMS>%1</imposto></det>"
                             "<det nItem=\"2\"><prod><cProd>B</cProd></prod><imposto><ICMS><ICMSST><orig>0</orig>"
                             "<CST>60</CST></ICMSST></ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>"
                             "<vBC>10.00</vBC><pIPI>5.0000</pIPI><vIPI>0.50</vIPI></IPITrib></IPI></imposto></det>"
                             "<det nItem=\"3\"><prod><cProd>C</cProd></prod><imposto><ICMS><ICMS60><orig>0</orig>"
                             "<CST>60</CST></ICMS60></ICMS></imposto></det>")
                  .arg(ipi);
    TNFe nfe;
    ASSERT_TRUE(LerNFe(nfe, p.Texto()));
    ASSERT_EQ(nfe.det.Count(), 3);
    // ICMSPart with CST 90 and ICMSST with CST 60 read as cstPart90 and cstRep60, unlike plain
    // ICMS60's cst60, so the group name and not the CST alone picks the value.
    EXPECT_EQ(nfe.det[0].imposto.ICMS.CST, TfscCSTICMS::cstPart90);
    // Item 1, whose IPI has no tax subgroup, gets ipi53; item 2's IPITrib CST 50 gives ipi50, and
    // its vIPI 0.50 is raw 5000.
    EXPECT_EQ(nfe.det[0].imposto.IPI.CST, TfscCSTIPI::ipi53);
    EXPECT_EQ(nfe.det[1].imposto.ICMS.CST, TfscCSTICMS::cstRep60);
    EXPECT_EQ(nfe.det[1].imposto.IPI.CST, TfscCSTIPI::ipi50);
    EXPECT_EQ(nfe.det[1].imposto.IPI.vIPI, Currency::fromRaw(5000));
    EXPECT_EQ(nfe.det[2].imposto.ICMS.CST, TfscCSTICMS::cst60);
}

// An item whose groups are missing reads as empty: nothing comes from the
// item read before it.
TEST(TNFeR, AnItemNeverTakesTheGroupsOfAnother)
{
    TPartes p;
    // Item 1 has NVE and rastro, item 2 only infAdProd, so anything left over from item 1 would
    // show up in item 2's fields.
    p.itens = QStringLiteral("<det nItem=\"1\"><prod><cProd>A</cProd><NVE>AA0001</NVE><rastro><nLote>L1</nLote>"
                             "</rastro></prod><imposto><ICMS><ICMS00><CST>00</CST></ICMS00></ICMS></imposto></det>"
                             "<det nItem=\"2\"><infAdProd>sem grupos</infAdProd></det>");
    TNFe nfe;
    ASSERT_TRUE(LerNFe(nfe, p.Texto()));
    ASSERT_EQ(nfe.det.Count(), 2);
    EXPECT_EQ(nfe.det[0].prod.NVE.Count(), 1);
    EXPECT_EQ(nfe.det[0].prod.rastro.Count(), 1);
    EXPECT_EQ(nfe.det[1].infAdProd, "sem grupos");
    EXPECT_EQ(nfe.det[1].prod.cProd, "");
    EXPECT_EQ(nfe.det[1].prod.NVE.Count(), 0);
    EXPECT_EQ(nfe.det[1].prod.rastro.Count(), 0);
}

TEST(TNFeR, ASecondDocumentKeepsNoListOfTheFirstButKeepsItsMissingSingleGroups)
{
    TPartes primeiro;
    primeiro.itens = TPartes::Item(1, QStringLiteral("A")) + TPartes::Item(2, QStringLiteral("B"));
    // Adds a referenced NFe, an obsCont with an xCampo attribute, and exporta and cana after pag.
    primeiro.ide += QStringLiteral("<NFref><refNFe>%1</refNFe></NFref>").arg(chaveLeitura);
    primeiro.fim += QStringLiteral("<infAdic><infCpl>X</infCpl><obsCont xCampo=\"c\"><xTexto>t</xTexto></obsCont>"
                                   "</infAdic><exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>SANTOS</xLocExporta>"
                                   "</exporta><cana><safra>2019/2020</safra><ref>05/2019</ref>"
                                   "<forDia dia=\"3\"><qtde>1.5</qtde></forDia><qTotMes>1.5</qTotMes></cana>");
    TNFe nfe;
    // avulsa is set before the read and appears in neither text.
    nfe.avulsa.xOrgao = QStringLiteral("ORGAO");
    ASSERT_TRUE(LerNFe(nfe, primeiro.Texto()));
    ASSERT_EQ(nfe.det.Count(), 2);
    ASSERT_EQ(nfe.ide.NFref.Count(), 1);
    ASSERT_EQ(nfe.infAdic.obsCont.Count(), 1);
    EXPECT_EQ(nfe.infAdic.obsCont[0].xCampo, "c");
    // The dia attribute of forDia reads as the integer 3.
    ASSERT_EQ(nfe.cana.forDia.Count(), 1);
    EXPECT_EQ(nfe.cana.forDia[0].dia, 3);

    // A second read into the same model with the plain pieces: the lists det, NFref and obsCont
    // are rebuilt from the new text, while single groups absent from it (avulsa, exporta, cana)
    // keep their earlier values.
    ASSERT_TRUE(LerNFe(nfe, TPartes().Texto()));
    EXPECT_EQ(nfe.det.Count(), 1);
    EXPECT_EQ(nfe.ide.NFref.Count(), 0);
    EXPECT_EQ(nfe.infAdic.obsCont.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 1);
    EXPECT_EQ(nfe.avulsa.xOrgao, "ORGAO");
    EXPECT_EQ(nfe.exporta.xLocExporta, "SANTOS");
    EXPECT_EQ(nfe.cana.safra, "2019/2020");
}

TEST(TNFeR, MissingIdOrVersionStopsTheRead)
{
    struct TCaso {
        QString de;
        QString para;
        const char *mensagem;
    };
    // Each case damages one attribute: an Id with no key after NFe, and a versao that is not a
    // number.
    const TCaso casos[] = {
        {QStringLiteral("Id=\"NFe") + chaveLeitura + QLatin1Char('"'), QStringLiteral("Id=\"NFe\""), "Não encontrei o atributo: Id"},
        {QStringLiteral("versao=\"4.00\""), QStringLiteral("versao=\"x\""), "Não encontrei o atributo: versao"},
    };
    for (const TCaso &caso : casos) {
        QString texto = TPartes().Texto();
        texto.replace(caso.de, caso.para);
        TNFe nfe;
        // LerNFe must throw; if it returns at all, whatever it returns, the case fails.
        try {
            LerNFe(nfe, texto);
            ADD_FAILURE() << caso.mensagem;
        } catch (const Exception &e) {
            // The expected message is decoded from UTF-8 because of its accented character.
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.mensagem));
        }
    }
}

TEST(TNFeR, AnImpossibleDateStopsTheRead)
{
    TPartes p;
    // Turns the issue date into a day that does not exist in its month.
    p.ide.replace(QLatin1String("2019-05-10T"), QLatin1String("2019-02-30T"));
    TNFe nfe;
    EXPECT_THROW(LerNFe(nfe, p.Texto()), Exception);
    // cUF, read from ide before the date, stays at 35 after the throw, so fields already read
    // remain set.
    EXPECT_EQ(nfe.ide.cUF, 35);
}

// The reader takes the signed infNFe or nothing: a copy of it anywhere in the
// text, the usual way to have a forged part read in place of the signed one,
// stops the read. Groups outside infNFe and commented-out text are not read.
TEST(TNFeR, AForgedCopyOfTheSignedElementStopsTheRead)
{
    const QString assinado = AssinarNFe(TPartes().Texto());
    const qsizetype inicio = assinado.indexOf(QLatin1String("<infNFe"));
    // The exact infNFe element of the signed text, end tag included: 9 is the length of </infNFe>.
    const QString genuino = assinado.mid(inicio, assinado.indexOf(QLatin1String("</infNFe>")) + 9 - inicio);
    QString forjado = genuino;
    // The copy changes the key, the number and the total, so reading it would show up as nNF 99.
    forjado.replace(chaveLeitura, QStringLiteral("35190511222333000181550010000000991000000991"));
    forjado.replace(QLatin1String("<nNF>12</nNF>"), QLatin1String("<nNF>99</nNF>"));
    forjado.replace(QLatin1String("<vNF>10.00</vNF>"), QLatin1String("<vNF>1.00</vNF>"));
    // The text from the NFe element onward, used as a second, genuine NFe in the nfeProc cases.
    const QString nfe = assinado.mid(assinado.indexOf(QLatin1String("<NFe")));
    // The copy is placed before or after the genuine infNFe, before </NFe>, before a whole NFe
    // inside nfeProc, and in a second NFe whose infNFe was replaced, followed by the genuine one.
    const QString casos[] = {
        QString(assinado).replace(genuino, forjado + genuino),
        QString(assinado).replace(genuino, genuino + forjado),
        QString(assinado).replace(QLatin1String("</NFe>"), forjado + QStringLiteral("</NFe>")),
        QStringLiteral("<nfeProc versao=\"4.00\">") + forjado + nfe + QStringLiteral("</nfeProc>"),
        QStringLiteral("<nfeProc versao=\"4.00\">") + QString(nfe).replace(genuino, forjado) + nfe + QStringLiteral("</nfeProc>"),
    };
    for (const QString &texto : casos) {
        TNFe nfe;
        try {
            LerNFe(nfe, texto);
            ADD_FAILURE() << texto.toStdString();
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Elemento infNFe repetido no documento"));
        }
        // Whether or not the read throws, the model never holds the copy's number 99.
        EXPECT_NE(nfe.ide.nNF, 99);
    }

    // These put the changed values outside any infNFe: in an unrelated element x, or in XML
    // comments, one of which even holds infNFe Id text.
    const QString foraDoInfNFe[] = {
        QStringLiteral("<nfeProc versao=\"4.00\"><x><ide><nNF>99</nNF></ide><total><ICMSTot><vNF>1.00</vNF></ICMSTot>"
                       "</total></x>") + nfe + QStringLiteral("</nfeProc>"),
        QString(assinado).replace(QLatin1String("<ide>"), QLatin1String("<!-- <ide><nNF>99</nNF></ide> --><ide>")),
        QString(assinado).replace(QLatin1String("<NFe xmlns"), QLatin1String("<!-- infNFe Id=\"NFe99\" --><NFe xmlns")),
    };
    for (const QString &texto : foraDoInfNFe) {
        TNFe nfe;
        ASSERT_TRUE(LerNFe(nfe, texto)) << texto.toStdString();
        // The read succeeds and gives the genuine values only.
        EXPECT_EQ(nfe.ide.nNF, 12);
        EXPECT_EQ(nfe.infNFe.Id, QStringLiteral("NFe") + chaveLeitura);
        EXPECT_EQ(nfe.total.ICMSTot.vNF, Currency(10));
        EXPECT_EQ(nfe.det.Count(), 1);
    }
}

// A document that ends early is not read as a whole one.
TEST(TNFeR, ATruncatedDocumentStopsTheRead)
{
    const QString completo = TPartes().Texto();
    // Wraps the NFe in nfeProc with a protNFe, so truncation of the outer element can be checked
    // too.
    const QString processado = QStringLiteral("<nfeProc versao=\"4.00\">")
                               + completo.mid(completo.indexOf(QLatin1String("<NFe")))
                               + QStringLiteral("<protNFe versao=\"4.00\"><infProt><cStat>100</cStat></infProt></protNFe></nfeProc>");
    struct TCaso {
        QString texto;
        const char *mensagem;
    };
    // Cuts: the last 6 characters (the length of </NFe>), before total, and right after </infNFe>.
    // For nfeProc: the last 11, one more than </nfeProc>, so protNFe is cut as well, and before
    // protNFe. Each names the outermost end tag that is missing.
    const TCaso casos[] = {
        {completo.left(completo.size() - 6), "Não encontrei final do elemento: </NFe>"},
        {completo.left(completo.indexOf(QLatin1String("<total>"))), "Não encontrei final do elemento: </NFe>"},
        {completo.left(completo.indexOf(QLatin1String("</infNFe>")) + 9), "Não encontrei final do elemento: </NFe>"},
        {processado.left(processado.size() - 11), "Não encontrei final do elemento: </nfeProc>"},
        {processado.left(processado.indexOf(QLatin1String("<protNFe"))), "Não encontrei final do elemento: </nfeProc>"},
    };
    for (const TCaso &caso : casos) {
        TNFe nfe;
        try {
            LerNFe(nfe, caso.texto);
            ADD_FAILURE() << caso.texto.toStdString();
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.mensagem));
        }
    }
    TNFe nfe;
    // A trailing CRLF after the root is accepted.
    EXPECT_TRUE(LerNFe(nfe, completo + QStringLiteral("\r\n")));
    EXPECT_TRUE(LerNFe(nfe, processado));
    // cStat 100 from the protNFe lands in procNFe.
    EXPECT_EQ(nfe.procNFe.cStat, 100);
}
