/*
 * Enters a real authorised invoice from a stored sample into the model and checks the writer
 * against that sample. NFeDaAmostra fills a fresh TNFe field by field, and TextoAmostraProcNFe
 * reads the sample's text. The first test writes the model and compares its infNFe leaves with the
 * sample's leaves as FolhasDaAmostraComoEscritas gives them. The second test also copies the
 * sample's signature and protocol into the model, then validates the whole written nfeProc against
 * the schema.
 */
#include "FolhasInfNFe.h"
#include "TesteNFeComum.h"
#include "NFeFabrica.h"
#include "TextoXml.h"
#include "ValidadorEsquema.h"

#include "support/FiscalFixtures.h"
#include "support/QtGTest.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/nfe/uNFeW.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The authorised invoice of the sample, entered as the issuing window would.
void NFeDaAmostra(TNFe &nfe)
{
    // Puts the global time zone setting into the per-state mode before any date is entered; the
    // setting is shared by every test in the process.
    FusoHorarioPorEstadoNosTestes();
    nfe.infNFe.versao = 4.0;
    TIde &ide = nfe.ide;
    ide.cUF = 35;
    // cNF and nNF, with cUF, the issue date, the CNPJ, mod, serie and tpEmis, make up the access
    // key that the first test expects from ChaveNFe.
    ide.cNF = 67598574;
    ide.natOp = QStringLiteral("Bonificação de mercadoria sujeita ao regime de Substituição");
    ide.mod = 55;
    ide.serie = 1;
    ide.nNF = 47612;
    ide.dEmi = Quando(2018, 8, 16, 11, 55, 31);
    // Exit date equals issue date, as in the sample.
    ide.dSaiEnt = ide.dEmi;
    ide.tpNF = TfscTipoNFe::tnSaida;
    ide.idDest = TfscDestinoOperacao::doInterestadual;
    ide.cMunFG = 3549102;
    ide.tpImp = TfscTipoImpressao::tiRetrato;
    ide.tpEmis = TfscTipoEmissao::teNormal;
    ide.tpAmb = TfscTipoAmbiente::taProducao;
    ide.finNFe = TfscFinalidadeNFe::fnNormal;
    ide.indFinal = TfscConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TfscPresencaComprador::pcNao;
    ide.procEmi = TfscProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Odoo Brasil v8");

    TEmit &emit = nfe.emit;
    emit.CNPJCPF = QStringLiteral("34128745000152");
    emit.xNome = QStringLiteral("Alimentos Ltda.");
    emit.xFant = QStringLiteral("Alimentos Saudaveis");
    emit.enderEmit.xLgr = QStringLiteral("Rua Fonseca");
    emit.enderEmit.nro = QStringLiteral("2");
    emit.enderEmit.xBairro = QStringLiteral("Distrito III");
    emit.enderEmit.cMun = 3549102;
    emit.enderEmit.xMun = QStringLiteral("Sao Joao da Boa Vista");
    emit.enderEmit.UF = QStringLiteral("SP");
    emit.enderEmit.CEP = 13877123;
    emit.enderEmit.xPais = QStringLiteral("Brasil");
    emit.enderEmit.fone = QStringLiteral("551912345678");
    emit.IE = QStringLiteral("803879214167");
    emit.IEST = QStringLiteral("1015410878032");
    emit.CRT = TfscCRT::crtRegimeNormal;

    TDest &dest = nfe.dest;
    dest.CNPJCPF = QStringLiteral("68834846982");
    dest.xNome = QStringLiteral("ROBERTO");
    dest.enderDest.xLgr = QStringLiteral("RUA MAJOR");
    dest.enderDest.nro = QStringLiteral("1");
    dest.enderDest.xBairro = QStringLiteral("CENTRO");
    dest.enderDest.cMun = 3115508;
    dest.enderDest.xMun = QStringLiteral("Caxambu");
    dest.enderDest.UF = QStringLiteral("MG");
    dest.enderDest.CEP = 37440123;
    dest.enderDest.xPais = QStringLiteral("Brasil");
    dest.enderDest.fone = QStringLiteral("35912345678");
    dest.indIEDest = TfscIndicadorIEDestinatario::inNaoContribuinte;

    TDetCollectionItem &item = nfe.det.Add();
    TProd &p = item.prod;
    p.nItem = 1;
    p.cProd = QStringLiteral("1168");
    p.cEAN = QStringLiteral("7897846901683");
    p.xProd = QStringLiteral("COOKIES GRANOLA CASTANHA 150G (#)");
    p.NCM = QStringLiteral("19059020");
    p.CEST = QStringLiteral("1705602");
    p.CFOP = QStringLiteral("6910");
    p.uCom = QStringLiteral("UN");
    // The values agree with each other: 6 × 1.51 = 9.06, which is vProd.
    p.qCom = Moeda(6);
    p.vUnCom = 1.51;
    p.vProd = Moeda(9.06);
    p.cEANTrib = QStringLiteral("7897846901683");
    p.uTrib = QStringLiteral("UN");
    p.qTrib = Moeda(6);
    p.vUnTrib = 1.51;
    p.indTot = TfscIndicadorTotal::itSomaTotalNFe;
    TImposto &imp = item.imposto;
    imp.ICMS.orig = TfscOrigemMercadoria::oeNacional;
    imp.ICMS.CST = TfscCSTICMS::cst00;
    imp.ICMS.modBC = TfscModalidadeBC::dbiMargemValorAgregado;
    // ICMS at 12% of 9.06 is 1.0872, entered as 1.09.
    imp.ICMS.vBC = Moeda(9.06);
    imp.ICMS.pICMS = Moeda(12);
    imp.ICMS.vICMS = Moeda(1.09);
    imp.IPI.cEnq = QStringLiteral("999");
    imp.IPI.CST = TfscCSTIPI::ipi51;
    imp.PIS.CST = TfscCSTPIS::pis01;
    // PIS at 0.65% of 9.06 is 0.0589, entered as 0.06.
    imp.PIS.vBC = Moeda(9.06);
    imp.PIS.pPIS = Moeda(0.65);
    imp.PIS.vPIS = Moeda(0.06);
    imp.COFINS.CST = TfscCSTCOFINS::cof01;
    imp.COFINS.vBC = Moeda(9.06);
    // COFINS at 3% of 9.06 is 0.2718, entered as 0.27.
    imp.COFINS.pCOFINS = Moeda(3);
    imp.COFINS.vCOFINS = Moeda(0.27);
    // The interstate difference is 18% − 12% = 6% of 11.05, or 0.663. An 80% share goes to the
    // destination (0.53) and the rest to the origin (0.13).
    imp.ICMSUFDest.vBCUFDest = Moeda(11.05);
    imp.ICMSUFDest.pICMSUFDest = Moeda(18);
    imp.ICMSUFDest.pICMSInter = Moeda(12);
    imp.ICMSUFDest.pICMSInterPart = Moeda(80);
    imp.ICMSUFDest.vICMSUFDest = Moeda(0.53);
    imp.ICMSUFDest.vICMSUFRemet = Moeda(0.13);

    // Totals repeat the single item. vNF equals vProd because the item has no ST, IPI or freight.
    TICMSTot &t = nfe.total.ICMSTot;
    t.vBC = Moeda(9.06);
    t.vICMS = Moeda(1.09);
    t.vICMSUFDest = Moeda(0.53);
    t.vICMSUFRemet = Moeda(0.13);
    t.vProd = Moeda(9.06);
    t.vPIS = Moeda(0.06);
    t.vCOFINS = Moeda(0.27);
    t.vNF = Moeda(9.06);

    nfe.transp.modFrete = TfscModalidadeFrete::mfSemFrete;
    nfe.transp.transporta.CNPJCPF = QStringLiteral("25663791000160");
    nfe.transp.transporta.xNome = QStringLiteral("EMP.BRAS.DE CORREIOS");
    nfe.transp.transporta.xEnder = QStringLiteral("BLOCO II 17 ANDAR, 592, VILA LEOPOLDINA");
    nfe.transp.transporta.xMun = QStringLiteral("Sao Paulo");
    nfe.transp.transporta.UF = QStringLiteral("SP");
    // The volume has no qVol; the first test's comment explains that the writer still writes it,
    // as zero.
    TVolCollectionItem &vol = nfe.transp.vol.Add();
    vol.pesoL = Moeda(0.9);
    vol.pesoB = Moeda(0.9);

    TpagCollectionItem &pag = nfe.pag.Add();
    pag.tPag = TfscFormaPagamento::fpOutro;
    pag.vPag = Moeda(9.06);
    // The text repeats the item's destination and origin shares, 0.53 and 0.13.
    nfe.infAdic.infCpl = QStringLiteral("SAC | VALORES TOTAIS DO ICMS INTERESTADUAL: DIFAL UF DESTINO R$ 0,53 + FCP "
                                        "R$ 0,00: DIFAL UF ORIGEM: R$ 0,13");
}

QString TextoAmostraProcNFe()
{
    QFile f(FiscalFixtures::AmostraFiscal(QStringLiteral("nfe/35180834128745000152550010000476121675985748-procNFe.xml")));
    // Returns an empty string when the file can't be opened, rather than reporting an error.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// The real authorised invoice, entered in the model, is written with the
// same infNFe elements and values in the same order, but for the rules by
// which this writer differs from the program that issued it: address
// numbers of one or two digits are padded to three, a zero vTotTrib (an
// optional field) is left out, and two fields that this writer always
// writes in layout 4.00 (vBCFCPUFDest of the partition, qVol of a volume)
// come out as zeros.
TEST(NFeAmostraReal, TheAuthorisedInvoiceIsWrittenAgain)
{
    TNFe nfe;
    NFeDaAmostra(nfe);
    TNFeW w(nfe);
    // Accents are kept so that natOp is written with the same characters as in the sample.
    w.Gerador.Opcoes.RetirarAcentos = false;
    // On failure, the writer's alerts are printed one per line as the assertion's message.
    ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join('\n').toStdString();
    EXPECT_EQ(w.ChaveNFe(), QStringLiteral("35180834128745000152550010000476121675985748"));

    const std::vector<TFolha> esperado = FolhasDaAmostraComoEscritas(TextoAmostraProcNFe());
    // Guards the comparison against a sample that was missing or gave too few leaves.
    ASSERT_GT(esperado.size(), 100u);
    CompararFolhas(FolhasInfNFe(w.Gerador.ArquivoFormatoXML), esperado);
}

// With the sample's own signature and protocol in the model, the writer
// gives an nfeProc that the official schema accepts whole.
TEST(NFeAmostraReal, TheProcessedDocumentWithSignatureAndProtocolIsValid)
{
    const QString amostra = TextoAmostraProcNFe();
    TNFe nfe;
    NFeDaAmostra(nfe);
    // mid and chopped strip the tags: "<DigestValue>" is 13 characters and "</DigestValue>" is 14.
    // The same counting applies to the two lines below, and it holds only for tags without
    // attributes.
    nfe.signature.DigestValue = ElementoXml(amostra, QStringLiteral("DigestValue")).mid(13).chopped(14);
    nfe.signature.SignatureValue = ElementoXml(amostra, QStringLiteral("SignatureValue")).mid(16).chopped(17);
    nfe.signature.X509Certificate = ElementoXml(amostra, QStringLiteral("X509Certificate")).mid(17).chopped(18);
    TProcNFe &p = nfe.procNFe;
    p.tpAmb = TfscTipoAmbiente::taProducao;
    p.verAplic = QStringLiteral("SP_NFE_PL009_V4");
    p.chNFe = QStringLiteral("35180834128745000152550010000476121675985748");
    p.dhRecbto = Quando(2018, 8, 16, 11, 55, 39);
    p.nProt = QStringLiteral("135180553190074");
    // digVal in the protocol must carry the same digest as the signature.
    p.digVal = nfe.signature.DigestValue;
    p.cStat = 100;
    p.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    TNFeW w(nfe);
    ASSERT_TRUE(w.GerarXml()) << w.Gerador.ListaDeAlertas.join('\n').toStdString();
    const QString &xml = w.Gerador.ArquivoFormatoXML;
    // The digest copied from the sample must come out unchanged inside its element.
    EXPECT_TRUE(xml.contains(QStringLiteral("<DigestValue>9f4hJBfPb+BkiQks0WI7zrdf6WU=</DigestValue>")));
    EXPECT_TRUE(xml.contains(ElementoXml(amostra, QStringLiteral("X509Certificate"))));
    // An empty list means the schema reported no error.
    EXPECT_EQ(ValidarContraEsquema(xml, FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/procNFe_v4.00.xsd"))), QStringList());
}
