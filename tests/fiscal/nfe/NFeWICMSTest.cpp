/*
 * Checks, case by case, the exact ICMS group the writer emits for each tax situation code (CST)
 * and each Simples Nacional code (CSOSN). Each TCasoICMS row pairs an adjustment with the expected
 * XML text. The adjustment is applied to a fresh ICMS on the base invoice. The expected text is
 * built by the GrupoICMS overload that takes element, code and fields. The other GrupoICMS
 * overload writes the invoice and cuts its ICMS group out for comparison. The setters
 * ProprioNormal, ST, Retido and SN fill shared field sets, which lets the expected strings proprio
 * and st be reused across rows. A separate test covers the alert for an incomplete sharing group.
 */
#include "NFeFabrica.h"
#include "TextoXml.h"

#include "support/QtGTest.h"

#include "fiscal/nfe/uNFeW.h"

#include <gtest/gtest.h>

namespace {

// One table row. The nome is also the gtest parameter name, so it must be unique within its table
// and use only letters, digits and underscores. The row also holds the adjustment of invoice and
// ICMS, the expected group text, and the rejection-938 forcing rule, which defaults to fgtNunca.
struct TCasoICMS {
    const char *nome;
    std::function<void(TNFe &, TICMS &)> ajustar;
    QString esperado;
    TForcarGeracaoTag forcar = TForcarGeracaoTag::fgtNunca;
};

// The ICMS group of the first item after the adjustment of a fresh ICMS.
QString GrupoICMS(const TCasoICMS &Caso)
{
    TNFe nfe;
    NFeBase(nfe);
    TICMS &icms = nfe.det[0].imposto.ICMS;
    // The item's ICMS is replaced by a default one so that only what the case adjusts is set.
    // modBC is then preset to the operation value, which every expected string writes as 3.
    icms = TICMS();
    icms.modBC = TfscModalidadeBC::dbiValorOperacao;
    Caso.ajustar(nfe, icms);
    TNFeW w(nfe);
    // The forcing rule belongs to the writer's options, not to the invoice, so it must be set
    // after constructing TNFeW and before GerarXml.
    w.Opcoes.ForcarGerarTagRejeicao938 = Caso.forcar;
    // The boolean result is ignored on purpose. Cases whose writing raises alerts still have their
    // text compared.
    w.GerarXml();
    const QString &xml = w.Gerador.ArquivoFormatoXML;
    const qsizetype inicio = xml.indexOf(QLatin1String("<ICMS>"));
    // The outer group ends where the next tax group starts.
    const qsizetype fim = xml.indexOf(QLatin1String("<PIS>"), inicio);
    // mid keeps everything from <ICMS> up to <PIS>. The two section calls then cut off any IPI or
    // II group that lies between them, so the returned text ends with </ICMS>.
    return xml.mid(inicio, fim - inicio).section(QLatin1String("<IPI>"), 0, 0).section(QLatin1String("<II>"), 0, 0);
}

// Own-operation ICMS: 18% on a base of 100 gives 18. These are the values the expected string
// proprio holds.
void ProprioNormal(TICMS &i)
{
    i.vBC = Moeda(100);
    i.pICMS = Moeda(18);
    i.vICMS = Moeda(18);
}

// Substitution values consistent with the own operation. Base 100 raised by a 40% margin gives
// 140. 18% of 140 is 25.20, and less the own 18 that leaves the 7.20 set here. This matches st.
void ST(TICMS &i)
{
    i.modBCST = TfscModalidadeBCST::dbisMargemValorAgregado;
    i.pMVAST = Moeda(40);
    i.vBCST = Moeda(140);
    i.pICMSST = Moeda(18);
    i.vICMSST = Moeda(7.20);
}

// Values already retained by substitution. Some codes write them and others drop them, depending
// on code, model and final-consumer flag.
void Retido(TICMS &i)
{
    i.vBCSTRet = Moeda(50);
    i.vICMSSTRet = Moeda(9);
}

// Every expected group begins with inicio and ends with fim around its inner element.
const QString inicio = QStringLiteral("<ICMS>");
const QString fim = QStringLiteral("</ICMS>");

// Builds the expected text: the outer wrapper around Elemento, which holds origin 0, the code
// under TagCodigo, and then Campos. For example, GrupoICMS("ICMS40", "40", "") gives
// <ICMS><ICMS40><orig>0</orig><CST>40</CST></ICMS40></ICMS>. The CSOSN table passes "CSOSN" as
// TagCodigo.
QString GrupoICMS(const QString &Elemento, const QString &Codigo, const QString &Campos, const char *TagCodigo = "CST")
{
    const QString tag = QLatin1String(TagCodigo);
    return inicio + QLatin1Char('<') + Elemento + QStringLiteral("><orig>0</orig><") + tag + QLatin1Char('>') + Codigo
           + QStringLiteral("</") + tag + QLatin1Char('>') + Campos + QStringLiteral("</") + Elemento
           + QLatin1Char('>') + fim;
}

const QString proprio = QStringLiteral("<modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS>");
const QString st = QStringLiteral("<modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST>"
                                  "<pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST>");

using enum TfscCSTICMS;

// CST rows. Rows named SemDesoneracao expect no vICMSDeson even when one is set. In the 3.00 rows
// it appears only where motDesICMS is also given, as in CST70Layout300ComDesoneracao.
const TCasoICMS casosCST[] = {
    {"CST00ComFCP",
     [](TNFe &, TICMS &i) {
         ProprioNormal(i);
         i.pFCP = Moeda(2);
         i.vFCP = Moeda(3.5);
     },
     GrupoICMS("ICMS00", "00", proprio + "<pFCP>2.0000</pFCP><vFCP>3.50</vFCP>")},
    {"CST00SemFCP", [](TNFe &, TICMS &i) { ProprioNormal(i); }, GrupoICMS("ICMS00", "00", proprio)},
    {"CST00Layout300",
     [](TNFe &n, TICMS &i) {
         // Switching to layout 3.00 changes only pICMS formatting to two decimals here.
         n.infNFe.versao = 3.0;
         ProprioNormal(i);
     },
     GrupoICMS("ICMS00", "00", "<modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>")},
    {"CST10SemOperacaoPropria",
     [](TNFe &, TICMS &i) {
         i.CST = cst10;
         ProprioNormal(i);
         // pRedBC is set, but the expected ICMS10 has none, so this code drops it.
         i.pRedBC = Moeda(10);
         ST(i);
     },
     GrupoICMS("ICMS10", "10", proprio + st)},
    {"CST10ComFCPeFCPST",
     [](TNFe &, TICMS &i) {
         i.CST = cst10;
         ProprioNormal(i);
         ST(i);
         // The FCP trio is written right after the own values and the FCPST trio after the
         // substitution values, as the expected concatenation orders them.
         i.vBCFCP = Moeda(100);
         i.pFCP = Moeda(2);
         i.vFCP = Moeda(2);
         i.vBCFCPST = Moeda(140);
         i.pFCPST = Moeda(2);
         i.vFCPST = Moeda(2.8);
     },
     GrupoICMS("ICMS10", "10",
           proprio + "<vBCFCP>100.00</vBCFCP><pFCP>2.0000</pFCP><vFCP>2.00</vFCP>" + st
               + "<vBCFCPST>140.00</vBCFCPST><pFCPST>2.0000</pFCPST><vFCPST>2.80</vFCPST>")},
    {"Partilha10",
     [](TNFe &, TICMS &i) {
         i.CST = cstPart10;
         ProprioNormal(i);
         // The sharing group writes pRedBC between vBC and pICMS with two decimals. It also adds a
         // zero pBCOp and an empty UFST element although neither is set.
         i.pRedBC = Moeda(10);
         ST(i);
     },
     GrupoICMS("ICMSPart", "10",
           "<modBC>3</modBC><vBC>100.00</vBC><pRedBC>10.00</pRedBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS>" + st
               + "<pBCOp>0.0000</pBCOp><UFST/>")},
    {"CST20ComDesoneracao",
     [](TNFe &, TICMS &i) {
         i.CST = cst20;
         i.pRedBC = Moeda(10);
         i.vBC = Moeda(90);
         i.pICMS = Moeda(18);
         i.vICMS = Moeda(16.2);
         // With a motive given, vICMSDeson and motDesICMS follow vICMS. mdiOutros is written as 9.
         i.vICMSDeson = Moeda(1.8);
         i.motDesICMS = TfscMotivoDesoneracaoICMS::mdiOutros;
     },
     GrupoICMS("ICMS20", "20",
           "<modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>90.00</vBC><pICMS>18.0000</pICMS><vICMS>16.20</vICMS>"
           "<vICMSDeson>1.80</vICMSDeson><motDesICMS>9</motDesICMS>")},
    {"CST20Layout300SemDesoneracao",
     [](TNFe &n, TICMS &i) {
         n.infNFe.versao = 3.0;
         i.CST = cst20;
         i.pRedBC = Moeda(10);
         i.vBC = Moeda(90);
         i.pICMS = Moeda(18);
         i.vICMS = Moeda(16.2);
         // No motDesICMS is set, and under layout 3.00 the vICMSDeson of 1.8 is not written.
         i.vICMSDeson = Moeda(1.8);
     },
     GrupoICMS("ICMS20", "20",
           "<modBC>3</modBC><pRedBC>10.00</pRedBC><vBC>90.00</vBC><pICMS>18.00</pICMS><vICMS>16.20</vICMS>")},
    {"CST30Layout300SemDesoneracao",
     [](TNFe &n, TICMS &i) {
         n.infNFe.versao = 3.0;
         i.CST = cst30;
         ST(i);
         // A zero margin leaves pMVAST out of ICMS30, and vICMSDeson without a motive is not
         // written either.
         i.pMVAST = Moeda(0);
         i.vICMSDeson = Moeda(1);
     },
     GrupoICMS("ICMS30", "30", "<modBCST>4</modBCST><vBCST>140.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST>")},
    {"CST40SemDesoneracao", [](TNFe &, TICMS &i) { i.CST = cst40; }, GrupoICMS("ICMS40", "40", "")},
    {"CST41ComDesoneracao",
     [](TNFe &, TICMS &i) {
         i.CST = cst41;
         // Code 41 shares the ICMS40 element. mdiSuframa is written as 7 after vICMSDeson.
         i.vICMSDeson = Moeda(12.34);
         i.motDesICMS = TfscMotivoDesoneracaoICMS::mdiSuframa;
     },
     GrupoICMS("ICMS40", "41", "<vICMSDeson>12.34</vICMSDeson><motDesICMS>7</motDesICMS>")},
    {"CST50Layout300",
     [](TNFe &n, TICMS &i) {
         n.infNFe.versao = 3.0;
         i.CST = cst50;
         // Code 50 also uses ICMS40. In layout 3.00 its vICMS is written, and mdiTaxi is written
         // as 1.
         i.vICMS = Moeda(5);
         i.motDesICMS = TfscMotivoDesoneracaoICMS::mdiTaxi;
     },
     GrupoICMS("ICMS40", "50", "<vICMS>5.00</vICMS><motDesICMS>1</motDesICMS>")},
    {"CST51SemValores", [](TNFe &, TICMS &i) { i.CST = cst51; }, GrupoICMS("ICMS51", "51", "<modBC>3</modBC>")},
    {"CST51ComDiferimento",
     [](TNFe &, TICMS &i) {
         i.CST = cst51;
         // Only a deferral percentage is given, yet the expected group appends a zero vICMS after
         // pDif.
         i.pDif = Moeda(33.33);
     },
     GrupoICMS("ICMS51", "51", "<modBC>3</modBC><pDif>33.3300</pDif><vICMS>0.00</vICMS>")},
    {"CST60ConsumidorFinal",
     [](TNFe &, TICMS &i) {
         i.CST = cst60;
         // indFinal is left as the base invoice sets it, and the retained values are not written.
         Retido(i);
     },
     GrupoICMS("ICMS60", "60", "")},
    {"CST60NFCe",
     [](TNFe &n, TICMS &i) {
         // For model 65 the retained values stay out even with indFinal set to cfNao.
         n.ide.mod = 65;
         n.ide.indFinal = TfscConsumidorFinal::cfNao;
         i.CST = cst60;
         Retido(i);
     },
     GrupoICMS("ICMS60", "60", "")},
    {"CST60RetidoForcado",
     [](TNFe &n, TICMS &i) {
         // Same data as CST60ForcadoSoEmProducao. Here fgtSempre adds pST and vICMSSubstituto as
         // zero around the retained values.
         n.ide.indFinal = TfscConsumidorFinal::cfNao;
         i.CST = cst60;
         Retido(i);
     },
     GrupoICMS("ICMS60", "60",
           "<vBCSTRet>50.00</vBCSTRet><pST>0.0000</pST><vICMSSubstituto>0.00</vICMSSubstituto>"
           "<vICMSSTRet>9.00</vICMSSTRet>"),
     TForcarGeracaoTag::fgtSempre},
    {"CST60RetidoComFCPEfetivo",
     [](TNFe &n, TICMS &i) {
         n.ide.indFinal = TfscConsumidorFinal::cfNao;
         i.CST = cst60;
         Retido(i);
         // The FCP-retained and effective-tax fields follow vICMSSTRet in the order the expected
         // string lists them.
         i.pST = Moeda(18);
         i.vBCFCPSTRet = Moeda(50);
         i.pFCPSTRet = Moeda(2);
         i.vFCPSTRet = Moeda(1);
         i.pRedBCEfet = Moeda(10);
         i.vBCEfet = Moeda(90);
         i.pICMSEfet = Moeda(18);
         i.vICMSEfet = Moeda(16.2);
     },
     GrupoICMS("ICMS60", "60",
           "<vBCSTRet>50.00</vBCSTRet><pST>18.0000</pST><vICMSSTRet>9.00</vICMSSTRet><vBCFCPSTRet>50.00</vBCFCPSTRet>"
           "<pFCPSTRet>2.0000</pFCPSTRet><vFCPSTRet>1.00</vFCPSTRet><pRedBCEfet>10.0000</pRedBCEfet>"
           "<vBCEfet>90.00</vBCEfet><pICMSEfet>18.0000</pICMSEfet><vICMSEfet>16.20</vICMSEfet>")},
    {"CST60ForcadoSoEmProducao",
     [](TNFe &n, TICMS &i) {
         // With fgtSomenteProducao, the zero pST and vICMSSubstituto of the fgtSempre case do not
         // appear for the base invoice.
         n.ide.indFinal = TfscConsumidorFinal::cfNao;
         i.CST = cst60;
         Retido(i);
     },
     GrupoICMS("ICMS60", "60", "<vBCSTRet>50.00</vBCSTRet><vICMSSTRet>9.00</vICMSSTRet>"),
     TForcarGeracaoTag::fgtSomenteProducao},
    {"CST70Layout300ComDesoneracao",
     [](TNFe &n, TICMS &i) {
         n.infNFe.versao = 3.0;
         i.CST = cst70;
         ProprioNormal(i);
         i.pRedBC = Moeda(10);
         ST(i);
         // CST 70 under layout 3.00 writes the desoneration once motDesICMS is set, and all its
         // percentages have two decimals.
         i.vICMSDeson = Moeda(2);
         i.motDesICMS = TfscMotivoDesoneracaoICMS::mdiOutros;
     },
     GrupoICMS("ICMS70", "70",
           "<modBC>3</modBC><pRedBC>10.00</pRedBC><vBC>100.00</vBC><pICMS>18.00</pICMS><vICMS>18.00</vICMS>"
           "<modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>140.00</vBCST><pICMSST>18.00</pICMSST>"
           "<vICMSST>7.20</vICMSST><vICMSDeson>2.00</vICMSDeson><motDesICMS>9</motDesICMS>")},
    {"CST80", [](TNFe &, TICMS &i) { i.CST = cst80; }, GrupoICMS("ICMS80", "80", "")},
    {"CST81", [](TNFe &, TICMS &i) { i.CST = cst81; }, GrupoICMS("ICMS81", "81", "")},
    {"CST90SoST",
     [](TNFe &, TICMS &i) {
         i.CST = cst90;
         ST(i);
         // Overrides the ST base and value. With no own values, ICMS90 carries only substitution
         // fields, and pMVAST is written here with two decimals rather than four.
         i.vBCST = Moeda(100);
         i.vICMSST = Moeda(18);
     },
     GrupoICMS("ICMS90", "90",
           "<modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>100.00</vBCST><pICMSST>18.0000</pICMSST>"
           "<vICMSST>18.00</vICMSST>")},
    {"CST90Completo",
     [](TNFe &, TICMS &i) {
         i.CST = cst90;
         ProprioNormal(i);
         // ICMS90 writes vBC before pRedBC, the reverse of ICMS20. It also appends a zero pBCOp
         // before UFST.
         i.pRedBC = Moeda(5);
         i.vFCP = Moeda(1);
         i.vICMSDeson = Moeda(3);
         i.motDesICMS = TfscMotivoDesoneracaoICMS::mdiOutros;
         i.UFST = QStringLiteral("RJ");
     },
     GrupoICMS("ICMS90", "90",
           "<modBC>3</modBC><vBC>100.00</vBC><pRedBC>5.0000</pRedBC><pICMS>18.0000</pICMS><vICMS>18.00</vICMS>"
           "<vFCP>1.00</vFCP><vICMSDeson>3.00</vICMSDeson><motDesICMS>9</motDesICMS><pBCOp>0.0000</pBCOp>"
           "<UFST>RJ</UFST>")},
    {"Partilha90",
     [](TNFe &, TICMS &i) {
         i.CST = cstPart90;
         ProprioNormal(i);
         i.pBCOp = Moeda(100);
         i.UFST = QStringLiteral("MG");
         // vICMSDeson is set, but the sharing group writes no desoneration.
         i.vICMSDeson = Moeda(3);
     },
     GrupoICMS("ICMSPart", "90", proprio + "<pBCOp>100.0000</pBCOp><UFST>MG</UFST>")},
    {"RepasseST41",
     [](TNFe &, TICMS &i) {
         // Repasse codes use the ICMSST element, with the code still under CST.
         i.CST = cstRep41;
         Retido(i);
         i.vBCSTDest = Moeda(40);
         i.vICMSSTDest = Moeda(7.2);
     },
     GrupoICMS("ICMSST", "41",
           "<vBCSTRet>50.00</vBCSTRet><vICMSSTRet>9.00</vICMSSTRet><vBCSTDest>40.00</vBCSTDest>"
           "<vICMSSTDest>7.20</vICMSSTDest>")},
    {"RepasseST60",
     [](TNFe &, TICMS &i) {
         i.CST = cstRep60;
         Retido(i);
         i.pST = Moeda(18);
         // vBCSTDest and vICMSSTDest are unset here but are written as zero after the FCP-retained
         // value.
         i.vFCPSTRet = Moeda(1);
     },
     GrupoICMS("ICMSST", "60",
           "<vBCSTRet>50.00</vBCSTRet><pST>18.0000</pST><vICMSSTRet>9.00</vICMSSTRet><vFCPSTRet>1.00</vFCPSTRet>"
           "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest>")},
    {"RepasseST60Layout310",
     [](TNFe &n, TICMS &i) {
         // Under layout 3.10 repasse 60 is written as ICMS60, without pST but still with the zero
         // destination fields.
         n.infNFe.versao = 3.1;
         i.CST = cstRep60;
         Retido(i);
         i.pST = Moeda(18);
     },
     GrupoICMS("ICMS60", "60",
           "<vBCSTRet>50.00</vBCSTRet><vICMSSTRet>9.00</vICMSSTRet><vBCSTDest>0.00</vBCSTDest>"
           "<vICMSSTDest>0.00</vICMSSTDest>")},
    {"CST45SemGrupoProprio", [](TNFe &, TICMS &i) { i.CST = cst45; },
     inicio + QStringLiteral("<ICMS><orig>0</orig><CST>45</CST></ICMS>") + fim},
};

using enum TfscCSOSN;

// Marks the issuer as Simples Nacional and sets the CSOSN. Every CSOSN row goes through this
// helper before setting values.
void SN(TNFe &N, TICMS &I, TfscCSOSN CSOSN)
{
    N.emit.CRT = TfscCRT::crtSimplesNacional;
    I.CSOSN = CSOSN;
}

// CSOSN rows. Several codes share one element: 102, 103, 300 and 400 use ICMSSN102, and 202 and
// 203 use ICMSSN202.
const TCasoICMS casosCSOSN[] = {
    {"CSOSN101",
     [](TNFe &n, TICMS &i) {
         SN(n, i, csosn101);
         i.pCredSN = Moeda(2.56);
         i.vCredICMSSN = Moeda(0.38);
     },
     GrupoICMS("ICMSSN101", "101", "<pCredSN>2.5600</pCredSN><vCredICMSSN>0.38</vCredICMSSN>", "CSOSN")},
    {"CSOSN102", [](TNFe &n, TICMS &i) { SN(n, i, csosn102); }, GrupoICMS("ICMSSN102", "102", "", "CSOSN")},
    {"CSOSN103", [](TNFe &n, TICMS &i) { SN(n, i, csosn103); }, GrupoICMS("ICMSSN102", "103", "", "CSOSN")},
    {"CSOSN300", [](TNFe &n, TICMS &i) { SN(n, i, csosn300); }, GrupoICMS("ICMSSN102", "300", "", "CSOSN")},
    {"CSOSN400", [](TNFe &n, TICMS &i) { SN(n, i, csosn400); }, GrupoICMS("ICMSSN102", "400", "", "CSOSN")},
    {"CSOSN201",
     [](TNFe &n, TICMS &i) {
         SN(n, i, csosn201);
         ST(i);
         // Only vFCPST is given, and only it is written after st. The 202 row instead expects zero
         // vBCFCPST and pFCPST ahead of vFCPST.
         i.vFCPST = Moeda(2.8);
         i.pCredSN = Moeda(2.56);
         i.vCredICMSSN = Moeda(0.38);
     },
     GrupoICMS("ICMSSN201", "201",
           st + "<vFCPST>2.80</vFCPST><pCredSN>2.5600</pCredSN><vCredICMSSN>0.38</vCredICMSSN>", "CSOSN")},
    {"CSOSN202",
     [](TNFe &n, TICMS &i) {
         SN(n, i, csosn202);
         ST(i);
         i.vFCPST = Moeda(2.8);
     },
     GrupoICMS("ICMSSN202", "202", st + "<vBCFCPST>0.00</vBCFCPST><pFCPST>0.0000</pFCPST><vFCPST>2.80</vFCPST>",
           "CSOSN")},
    {"CSOSN203", [](TNFe &n, TICMS &i) {
         SN(n, i, csosn203);
         ST(i);
     },
     GrupoICMS("ICMSSN202", "203", st, "CSOSN")},
    {"CSOSN500",
     [](TNFe &n, TICMS &i) {
         SN(n, i, csosn500);
         // With indFinal at cfNao the retained values are written. The next row keeps the base
         // indicator and expects none of them.
         n.ide.indFinal = TfscConsumidorFinal::cfNao;
         Retido(i);
         i.pST = Moeda(18);
     },
     GrupoICMS("ICMSSN500", "500", "<vBCSTRet>50.00</vBCSTRet><pST>18.0000</pST><vICMSSTRet>9.00</vICMSSTRet>", "CSOSN")},
    {"CSOSN500ConsumidorFinal",
     [](TNFe &n, TICMS &i) {
         SN(n, i, csosn500);
         Retido(i);
     },
     GrupoICMS("ICMSSN500", "500", "", "CSOSN")},
    {"CSOSN900SemCredito",
     [](TNFe &n, TICMS &i) {
         SN(n, i, csosn900);
         ProprioNormal(i);
         // A credit value without pCredSN is not written, leaving only the own values.
         i.vCredICMSSN = Moeda(1);
     },
     GrupoICMS("ICMSSN900", "900", proprio, "CSOSN")},
    {"CSOSN900ComSTeCredito",
     [](TNFe &n, TICMS &i) {
         SN(n, i, csosn900);
         ST(i);
         i.pCredSN = Moeda(1.25);
         i.vCredICMSSN = Moeda(0.5);
     },
     GrupoICMS("ICMSSN900", "900", st + "<pCredSN>1.2500</pCredSN><vCredICMSSN>0.50</vCredICMSSN>", "CSOSN")},
    {"CSOSNVazio", [](TNFe &n, TICMS &i) { SN(n, i, csosnVazio); }, GrupoICMS("ICMSSN", "0", "", "CSOSN")},
};


class NFeWICMS : public ::testing::TestWithParam<TCasoICMS> {};

TEST_P(NFeWICMS, WritesTheGroupOfTheCode)
{
    // The whole cut-out group must equal the expected text, so extra, missing or reordered tags
    // all fail.
    EXPECT_EQ(GrupoICMS(GetParam()), GetParam().esperado);
}

// Both tables instantiate the same fixture. The prefixes CST and CSOSN keep names unique across
// them.
INSTANTIATE_TEST_SUITE_P(CST, NFeWICMS, ::testing::ValuesIn(casosCST),
                         [](const ::testing::TestParamInfo<TCasoICMS> &info) { return std::string(info.param.nome); });
INSTANTIATE_TEST_SUITE_P(CSOSN, NFeWICMS, ::testing::ValuesIn(casosCSOSN),
                         [](const ::testing::TestParamInfo<TCasoICMS> &info) { return std::string(info.param.nome); });

// A sharing code with none of its values set makes GerarXml fail. The alert names UFST under the
// item's path as not informed.
TEST(NFeWICMSAlertas, MissingValuesOfTheSharingGroupAreAlerted)
{
    TNFe nfe;
    NFeBase(nfe);
    nfe.det[0].imposto.ICMS.CST = TfscCSTICMS::cstPart10;
    TNFeW w(nfe);
    EXPECT_FALSE(w.GerarXml());
    EXPECT_TRUE(w.Gerador.ListaDeAlertas.contains(
        QStringLiteral("TAG:<det nItem=\"1\"><imposto><ICMS><ICMSPart> ID:N24/UFST(UF para qual é devido o ICMS ST) - "
                       "Nenhum valor informado.")))
        << w.Gerador.ListaDeAlertas.join('\n').toStdString();
}

} // namespace
