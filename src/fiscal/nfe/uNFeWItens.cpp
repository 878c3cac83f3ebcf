// The items: det with prod and its optional groups, and the imposto frame.

#include "fiscal/nfe/uNFeW.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/nfe/fscGTIN.h"
#include "fiscal/nfe/fscNFeWValores.h"
#include "fiscal/nfe/uNFe.h"

namespace {

using enum TfscFormatoCampo;

// Shared description for the count-limit alerts in this file; it is also passed for groups other
// than the item itself, such as NVE, DI, adi, detExport, rastro, med and arma.
constexpr const char *descNumeroItem = "Numero do item";
constexpr const char *descLote = "Número do Lote do medicamento";
constexpr const char *descQLote = "Quantidade de produto no Lote do medicamento";
constexpr const char *descDrawback = "Número do Drawback";
// The cProdANP value for which GerarComb, under layout 4.00, adds the pGLP, pGNn, pGNi and vPart
// fields.
constexpr int produtoGLP = 210203001;

} // namespace

// Each item becomes one det group holding prod, imposto, an optional impostoDevol and infAdProd,
// in that order. The count check against 990 runs only after every item has been written, so an
// oversized list is still written in full and then flagged.
void TNFeW::GerarDet()
{
    TDetCollection &itens = NFe.det;
    for (int i = 0; i < itens.Count(); ++i) {
        TDetCollectionItem &item = itens[i];
        // The opening tag carries the nItem attribute inline; nItem is numeric, so it needs no
        // escaping. For example, nItem 3 gives det nItem="3".
        Grupo(QStringLiteral("det nItem=\"") + QString::number(item.prod.nItem) + QLatin1Char('"'), "H01");
        GerarProd(item.prod);
        GerarImposto(item);
        // The returned-goods tax group is written only when a positive pDevol is set; a zero or
        // negative value leaves it out.
        if (item.pDevol > Currency(0))
            GerarImpostoDevol(item);
        // Sets the level identifier back to H01 after the nested groups of prod and imposto, so
        // that infAdProd is reported at the det level.
        Gerador.IDNivel = QStringLiteral("H01");
        Campo(fcTexto, "V01", "infAdProd", 1, 500, 0, item.infAdProd, "Informações adicionais do Produto");
        FecharGrupo("det");
    }
    AlertarLimite(itens.Count(), 990, "H02", "nItem", descNumeroItem);
}

// Writes the barcode field first, so the value is always written. Then it validates the value as a
// GTIN unless it is empty or the literal "SEM GTIN". ValidarGTIN returns an empty message on
// success; any other text becomes the alert.
void TNFeW::GerarCodigoBarras(const char *ID, const char *Tag, const QString &Valor, const char *Descricao)
{
    Campo(fcTexto, ID, Tag, 0, 14, 1, Valor, Descricao);
    if (Valor.isEmpty() || Valor == QLatin1String("SEM GTIN"))
        return;
    const QString mensagem = ValidarGTIN(Valor);
    if (!mensagem.isEmpty())
        Alerta(ID, Tag, Descricao, mensagem);
}

void TNFeW::GerarProd(const TProd &Prod)
{
    // Only the first item of a model 65 document in the homologation environment has its xProd
    // replaced by the fixed homologation text; every other item keeps its own description.
    const bool homologacaoNFCe = Prod.nItem == 1 && NFe.ide.mod == 65
                                 && NFe.ide.tpAmb == TfscTipoAmbiente::taHomologacao;
    // Unit prices get ten decimals under layout 2.00 and four otherwise. The same format is used
    // for vUnCom and vUnTrib, so both always carry the same number of decimals.
    const int casasUnitario = Layout(2.0) ? 10 : 4;
    const TfscFormatoCampo formatoUnitario = casasUnitario == 10 ? fcDecimal10 : fcDecimal4;

    Grupo(QStringLiteral("prod"), "I01");
    Campo(fcTexto, "I02", "cProd", 1, 60, 1, Prod.cProd, "Código do produto ou serviço");
    GerarCodigoBarras("I03", "cEAN", Prod.cEAN, "Código de Barra do Item");
    Campo(fcTexto, "I04", "xProd", 1, 120, 1,
          homologacaoNFCe ? QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
                          : Prod.xProd,
          "Descrição do Produto ou Serviço");
    // NCM's occurrence argument becomes 1 only when Layout(2.0) holds.
    Campo(fcTexto, "I05", "NCM", 2, 8, Layout(2.0) ? 1 : 0, Prod.NCM, "Código NCM");
    // Each NVE is written and then checked on its own. The limit of 8 is checked once, after the
    // loop.
    for (int i = 0; i < Prod.NVE.Count(); ++i) {
        const QString &nve = Prod.NVE[i].NVE;
        Campo(fcTexto, "I05a", "NVE", 6, 6, 0, nve, "Nomenclatura de Valor Aduaneiro e Estatística");
        if (!ValidarNVE(nve))
            Alerta("I05a", "NVE", "Nomenclatura de Valor Aduaneiro e Estatística", msgInvalido);
    }
    AlertarLimite(Prod.NVE.Count(), 8, "I05a", "NVE", descNumeroItem);
    // CEST is reduced to its digits before writing; for example, "01.001.00" becomes "0100100".
    const QString cest = SomenteNumeros(Prod.CEST);
    // Under layout 4.00, indEscala and CNPJFab go out only alongside a non-empty CEST, while
    // cBenef is offered whatever CEST holds. Other layouts write CEST alone under ID I05w.
    if (Layout(4.0)) {
        if (!cest.isEmpty()) {
            Campo(fcTexto, "I05c", "CEST", 7, 7, 1, cest, "Código Identificador da Substitução Tributária");
            Campo(fcTexto, "I05d", "indEscala", 1, 1, 0, IndEscalaToStr(Prod.indEscala),
                  "Indicador de Escala de Produção");
            Campo(fcTexto, "I05e", "CNPJFab", 14, 14, 0, Prod.CNPJFab, "CNPJ do Fabricante da Mercadoria");
        }
        Campo(fcTexto, "I05f", "cBenef", 8, 10, 0, Prod.cBenef, "Código de Benefício Fiscal na UF aplicado ao item");
    } else {
        Campo(fcTexto, "I05w", "CEST", 7, 7, 0, cest, "Código Identificador da Substitução Tributária");
    }
    Campo(fcTexto, "I06", "EXTIPI", 2, 3, 0, Prod.EXTIPI, "EX_TIPI");
    // CFOP is stripped to digits, so punctuation in the stored value does not reach the four-digit
    // field.
    Campo(fcDigitos, "I08", "CFOP", 4, 4, 1, SomenteNumeros(Prod.CFOP), "CFOP");
    Campo(fcTexto, "I09", "uCom", 1, 6, 1, Prod.uCom, "Unidade Comercial");
    CampoDec(fcDecimal4, "I10", "qCom", 0, 15, 1, Prod.qCom, "Quantidade Comercial");
    Campo(formatoUnitario, "I10a", "vUnCom", 0, 21, 1, Prod.vUnCom, "Valor Unitário de Comercialização");
    CampoDec(fcDecimal2, "I11", "vProd", 0, 15, 1, Prod.vProd, "Valor Total Bruto dos Produtos ou Serviços");
    GerarCodigoBarras("I12", "cEANTrib", Prod.cEANTrib, "Código de Barra do Item Tributação");
    Campo(fcTexto, "I13", "uTrib", 1, 6, 1, Prod.uTrib, "Unidade Tributável");
    CampoDec(fcDecimal4, "I14", "qTrib", 0, 15, 1, Prod.qTrib, "Quantidade Tributável");
    Campo(formatoUnitario, "I14a", "vUnTrib", 0, 21, 1, Prod.vUnTrib, "Valor unitário de Tributação");
    CampoDec(fcDecimal2, "I15", "vFrete", 0, 15, 0, Prod.vFrete, "Valor Total do Frete");
    CampoDec(fcDecimal2, "I16", "vSeg", 0, 15, 0, Prod.vSeg, "Valor Total do Seguro");
    CampoDec(fcDecimal2, "I17", "vDesc", 0, 15, 0, Prod.vDesc, "Valor do desconto");
    CampoDec(fcDecimal2, "I17a", "vOutro", 0, 15, 0, Prod.vOutro, "Outras Despesas Acessórias");
    Campo(fcTexto, "I17b", "indTot", 1, 1, 1, IndicadorTotalToStr(Prod.indTot), "Indicador de soma no total da NFe");
    // The DI and detExport groups must come after the value fields and indTot, and before xPed, to
    // keep the element order of prod.
    GerarDI(Prod);
    GerarDetExport(Prod);
    Campo(fcTexto, "I30", "xPed", 1, 15, 0, Prod.xPed, "Pedido");
    Campo(fcTexto, "I31", "nItemPed", 6, 6, 0, SomenteNumeros(Prod.nItemPed), "Item do Pedido de Compra da DI – adição");
    Campo(fcTexto, "I70", "nFCI", 36, 36, 0, Prod.nFCI, "Número de Controle da FCI");
    // The rastro groups are emitted only when Layout(4.0) holds.
    if (Layout(4.0))
        GerarRastro(Prod);
    // The vehicle group depends only on a non-blank chassis after trimming; the other vehicle
    // fields do not trigger it.
    if (!Aparar(Prod.veicProd.chassi).isEmpty())
        GerarVeicProd(Prod);
    GerarMed(Prod);
    GerarArma(Prod);
    // The fuel group is written only for a positive ANP product code.
    if (Prod.comb.cProdANP > 0)
        GerarComb(Prod.comb);
    Campo(fcTexto, "L109", "nRECOPI", 20, 20, 0, Prod.nRECOPI, "Número do RECOPI");
    // nRECOPI is validated only when it is non-blank after trimming, so an empty value raises no
    // alert.
    if (!Aparar(Prod.nRECOPI).isEmpty() && !ValidarNumeroRECOPI(Prod.nRECOPI))
        Alerta("L109", "nRECOPI", "Número do RECOPI", msgInvalido);
    FecharGrupo("prod");
}

// Each DI is written with its adi children nested before the DI group closes; GerarAdi must be
// called inside the open group.
void TNFeW::GerarDI(const TProd &Prod)
{
    for (int i = 0; i < Prod.DI.Count(); ++i) {
        const TDICollectionItem &di = Prod.DI[i];
        Grupo(QStringLiteral("DI"), "I18");
        Campo(fcTexto, "I19", "nDI", 1, 12, 1, di.nDI, "Numero do Documento de Importação DI/DSI/DA");
        // A DI number is accepted if it passes either the check-digit form or the form without a
        // check digit; only when both fail is the alert raised.
        if (!ValidarNumeroImportacaoComDV(di.nDI) && !ValidarNumeroImportacaoSemDV(di.nDI))
            Alerta("I19", "nDI", "Numero do Documento de Importação DI/DSI/DA", msgInvalido);
        Campo(fcData, "I20", "dDI", 10, 10, 1, di.dDI, "Data de registro da DI/DSI/DA");
        Campo(fcTexto, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de Desembaraço");
        Campo(fcTexto, "I22", "UFDesemb", 2, 2, 1, di.UFDesemb, "Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        if (!ValidarUF(di.UFDesemb))
            Alerta("I22", "UFDesemb", "Sigla da UF onde ocorreu o Desembaraço Aduaneiro", msgInvalido);
        Campo(fcData, "I23", "dDesemb", 10, 10, 1, di.dDesemb, "Data do Desembaraço Aduaneiro");
        // Transport, AFRMM, intermediation, CNPJ and UFTerceiro fields exist only when Layout(3.0)
        // holds.
        if (Layout(3.0)) {
            Campo(fcTexto, "I23a", "tpViaTransp", 1, 2, 1, ViaTransporteToStr(di.tpViaTransp),
                  "Via de Transporte Internacional");
            // vAFRMM's occurrence argument becomes 1 only for maritime transport, and 0 for every
            // other route.
            CampoDec(fcDecimal2, "I23b", "vAFRMM", 0, 15, di.tpViaTransp == TfscViaTransporte::vtMaritima ? 1 : 0,
                     di.vAFRMM, "Valor da AFRMM");
            Campo(fcTexto, "I23c", "tpIntermedio", 1, 1, 1, FormaImportacaoToStr(di.tpIntermedio),
                  "Forma de Importação");
            Campo(fcTexto, "I23d", "CNPJ", 14, 14, 0, di.CNPJCPF, "CNPJ(MF)");
            Campo(fcTexto, "I23e", "UFTerceiro", 2, 2, 0, di.UFTerceiro, "Sigla da UF");
            // UFTerceiro is optional, so the UF check runs only when a value is given.
            if (!di.UFTerceiro.isEmpty() && !ValidarUF(di.UFTerceiro))
                Alerta("I23e", "UFTerceiro", "Sigla da UF", msgInvalido);
        }
        Campo(fcTexto, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador");
        GerarAdi(di);
        FecharGrupo("DI");
    }
    AlertarLimite(Prod.DI.Count(), 100, "I18", "DI", descNumeroItem);
}

void TNFeW::GerarAdi(const TDICollectionItem &DI)
{
    // The adi entries of one DI, each with an optional drawback number that is validated only when
    // non-blank; more than 100 entries triggers a limit alert.
    for (int i = 0; i < DI.adi.Count(); ++i) {
        const TAdiCollectionItem &adi = DI.adi[i];
        Grupo(QStringLiteral("adi"), "I25");
        Campo(fcInteiro, "I26", "nAdicao", 1, 3, 1, adi.nAdicao, "Numero da Adição");
        Campo(fcInteiro, "I27", "nSeqAdic", 1, 3, 1, adi.nSeqAdic, "Numero seqüencial do item dentro da adição");
        Campo(fcTexto, "I28", "cFabricante", 1, 60, 1, adi.cFabricante, "Fabricante");
        CampoDec(fcDecimal2, "I29", "vDescDI", 0, 15, 0, adi.vDescDI, "Valor do desconto do item da DI – adição");
        Campo(fcTexto, "I29a", "nDraw", 9, 11, 0, adi.nDraw, descDrawback);
        if (!Aparar(adi.nDraw).isEmpty() && !ValidarNumeroDrawback(adi.nDraw))
            Alerta("I29a", "nDraw", descDrawback, msgInvalido);
        FecharGrupo("adi");
    }
    AlertarLimite(DI.adi.Count(), 100, "I25", "adi", descNumeroItem);
}

// Each detExport always gets its drawback field. The nested exportInd group opens when either nRE
// or chNFe is filled. Once open, both values are written and validated, so a half-filled pair
// still produces an alert for the missing one.
void TNFeW::GerarDetExport(const TProd &Prod)
{
    for (int i = 0; i < Prod.detExport.Count(); ++i) {
        const TdetExportCollectionItem &exp = Prod.detExport[i];
        Grupo(QStringLiteral("detExport"), "I50");
        Campo(fcTexto, "I51", "nDraw", 9, 11, 0, exp.nDraw, descDrawback);
        if (!Aparar(exp.nDraw).isEmpty() && !ValidarNumeroDrawback(exp.nDraw))
            Alerta("I51", "nDraw", descDrawback, msgInvalido);
        if (!exp.nRE.isEmpty() || !exp.chNFe.isEmpty()) {
            Grupo(QStringLiteral("exportInd"), "I52");
            Campo(fcTexto, "I53", "nRE", 12, 12, 1, exp.nRE, "Número do Registro de Exportação");
            if (!ValidarNumeroRE(exp.nRE))
                Alerta("I53", "nRE", "Número do Registro de Exportação", msgInvalido);
            // The access key is reduced to digits before the 44-digit field and the key check, so
            // formatting characters in chNFe do not fail the check by themselves.
            const QString chave = SomenteNumeros(exp.chNFe);
            Campo(fcDigitos, "I54", "chNFe", 44, 44, 1, chave, "Chave de acesso das NF-e referenciadas");
            if (!ValidarChaveAcesso(chave))
                Alerta("I54", "chNFe", "Chave de acesso das NF-e referenciadas", msgInvalido);
            CampoDec(fcDecimal4, "I55", "qExport", 0, 15, 1, exp.qExport, "Qtde Exportada");
            FecharGrupo("exportInd");
        }
        FecharGrupo("detExport");
    }
    AlertarLimite(Prod.detExport.Count(), 500, "I50", "detExport", descNumeroItem);
}

void TNFeW::GerarRastro(const TProd &Prod)
{
    // Batch-tracking entries, each with lot number, quantity, manufacture and expiry dates, and an
    // optional aggregation code; more than 500 triggers a limit alert.
    for (int i = 0; i < Prod.rastro.Count(); ++i) {
        const TRastroCollectionItem &r = Prod.rastro[i];
        Grupo(QStringLiteral("rastro"), "I80");
        Campo(fcTexto, "I81", "nLote", 1, 20, 1, r.nLote, descLote);
        CampoDec(fcDecimal3, "I82", "qLote", 0, 11, 1, r.qLote, descQLote);
        Campo(fcData, "I83", "dFab", 10, 10, 1, r.dFab, "Data de fabricação");
        Campo(fcData, "I84", "dVal", 10, 10, 1, r.dVal, "Data de validade");
        Campo(fcTexto, "I85", "cAgreg", 1, 20, 0, r.cAgreg, "Código de Agregação");
        FecharGrupo("rastro");
    }
    AlertarLimite(Prod.rastro.Count(), 500, "I80", "rastro", descNumeroItem);
}

// Writes one vehicle group from veicProd. The fields are the same under every layout, but two tags
// change name with the layout.
void TNFeW::GerarVeicProd(const TProd &Prod)
{
    const TveicProd &v = Prod.veicProd;
    Grupo(QStringLiteral("veicProd"), "J01");
    Campo(fcTexto, "J02", "tpOp", 1, 1, 1, TipoOperacaoToStr(v.tpOp), "Tipo da operação");
    Campo(fcTexto, "J03", "chassi", 17, 17, 1, v.chassi, "Número do chassi");
    Campo(fcTexto, "J04", "cCor", 4, 4, 1, v.cCor, "Cor do Veículo");
    Campo(fcTexto, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
    Campo(fcTexto, "J06", "pot", 1, 4, 1, v.pot, "Potência Motor");
    // The same cilin value is written under the tag cilin when Layout(2.0) holds and under CM3
    // otherwise; J13 switches between CMT and CMKG in the same way.
    Campo(fcTexto, "J07", Layout(2.0) ? "cilin" : "CM3", 4, 4, 1, v.cilin, "Cilindradas");
    Campo(fcTexto, "J08", "pesoL", 0, 9, 1, v.pesoL, "Peso Líquido (em kg)");
    Campo(fcTexto, "J09", "pesoB", 0, 9, 1, v.pesoB, "Peso Bruto (em kg)");
    Campo(fcTexto, "J10", "nSerie", 0, 9, 1, v.nSerie, "Número de série");
    Campo(fcTexto, "J11", "tpComb", 2, 2, 1, v.tpComb, "Tipo de combustível");
    Campo(fcTexto, "J12", "nMotor", 0, 21, 1, v.nMotor, "Número de Motor");
    Campo(fcTexto, "J13", Layout(2.0) ? "CMT" : "CMKG", 9, 9, 1, v.CMT, "Capacidade Máxima de Tração");
    Campo(fcTexto, "J14", "dist", 0, 4, 1, v.dist, "Distância entre os eixos");
    Campo(fcInteiro, "J16", "anoMod", 0, 4, 1, v.anoMod, "Ano do Modelo de Fabricação");
    Campo(fcInteiro, "J17", "anoFab", 0, 4, 1, v.anoFab, "Ano de Fabricação");
    Campo(fcTexto, "J18", "tpPint", 0, 1, 1, v.tpPint, "Tipo de Pintura");
    Campo(fcInteiro, "J19", "tpVeic", 0, 2, 1, v.tpVeic, "Tipo de Veículo");
    Campo(fcInteiro, "J20", "espVeic", 0, 1, 1, v.espVeic, "Espécie de veículo");
    Campo(fcTexto, "J21", "VIN", 0, 1, 1, v.VIN, "Condição do VIN");
    Campo(fcTexto, "J22", "condVeic", 0, 1, 1, CondicaoVeiculoToStr(v.condVeic), "Condições do Veículo");
    Campo(fcTexto, "J23", "cMod", 0, 6, 1, v.cMod, "Modelo do Veículo");
    // The DENATRAN colour, seating and restriction fields are written only when Layout(2.0) holds.
    if (Layout(2.0)) {
        Campo(fcTexto, "J24", "cCorDENATRAN", 0, 2, 1, v.cCorDENATRAN, "Código da Cor DENATRAN");
        Campo(fcInteiro, "J25", "lota", 1, 3, 1, v.lota, "Indicador de lotação");
        Campo(fcInteiro, "J26", "tpRest", 1, 1, 1, v.tpRest, "Restrição");
    }
    FecharGrupo("veicProd");
}

void TNFeW::GerarMed(const TProd &Prod)
{
    for (int i = 0; i < Prod.med.Count(); ++i) {
        const TmedCollectionItem &m = Prod.med[i];
        Grupo(QStringLiteral("med"), "K01");
        // Under layout 4.00, a medicine carries its ANVISA code and exemption reason instead of
        // the lot fields, which move to rastro; vPMC is written under both layouts.
        if (Layout(4.0)) {
            Campo(fcTexto, "K01a", "cProdANVISA", 6, 13, 1, m.cProdANVISA, "Código de Produto da ANVISA");
            const QString anvisa = Aparar(m.cProdANVISA);
            // A trimmed ANVISA code of exactly six characters raises an alert unless it is the
            // word ISENTO.
            if (anvisa.size() == 6 && anvisa != QLatin1String("ISENTO"))
                Alerta("K01a", "cProdANVISA", "Código de Produto da ANVISA", QStringLiteral("Valor inválido."));
            Campo(fcTexto, "K01b", "xMotivoIsencao", 1, 255, 0, m.xMotivoIsencao,
                  "Motivo da isenção do registro na ANVISA");
        } else {
            Campo(fcTexto, "K02", "nLote", 1, 20, 1, m.nLote, descLote);
            CampoDec(fcDecimal3, "K03", "qLote", 0, 11, 1, m.qLote, descQLote);
            Campo(fcData, "K04", "dFab", 10, 10, 1, m.dFab, "Data de fabricação");
            Campo(fcData, "K05", "dVal", 10, 10, 1, m.dVal, "Data de validade");
        }
        CampoDec(fcDecimal2, "K06", "vPMC", 0, 15, 1, m.vPMC, "Preço Máximo ao Consumidor");
        FecharGrupo("med");
    }
    // The limit is one med group when Layout(4.0) holds and 500 otherwise.
    AlertarLimite(Prod.med.Count(), Layout(4.0) ? 1 : 500, "K01", "med", descNumeroItem);
}

void TNFeW::GerarArma(const TProd &Prod)
{
    // Firearm entries, each with type, barrel and serial numbers and a description; more than 500
    // triggers a limit alert.
    for (int i = 0; i < Prod.arma.Count(); ++i) {
        const TarmaCollectionItem &a = Prod.arma[i];
        Grupo(QStringLiteral("arma"), "L01");
        Campo(fcTexto, "L02", "tpArma", 1, 1, 1, TipoArmaToStr(a.tpArma), "Indicador do tipo de arma de fogo");
        Campo(fcTexto, "L03", "nSerie", 1, 15, 1, a.nSerie, "Número de série");
        Campo(fcTexto, "L04", "nCano", 1, 15, 1, a.nCano, "Numero de série do cano");
        Campo(fcTexto, "L05", "descr", 1, 256, 1, a.descr, "Descrição completa");
        FecharGrupo("arma");
    }
    AlertarLimite(Prod.arma.Count(), 500, "L01", "arma", descNumeroItem);
}

void TNFeW::GerarComb(const TComb &Comb)
{
    Grupo(QStringLiteral("comb"), "L01");
    Campo(fcInteiro, "L102", "cProdANP", 9, 9, 1, Comb.cProdANP, "Código do produto ANP");
    // Layout 4.00 writes the ANP description and, for the GLP product only, the three share
    // percentages and vPart. Earlier layouts write pMixGN instead.
    if (Layout(4.0)) {
        Campo(fcTexto, "LA03", "descANP", 2, 95, 1, Comb.descANP, "Descrição do produto conforme ANP");
        if (Comb.cProdANP == produtoGLP) {
            // A share of exactly 100 % goes with two decimals, as the layout shows it.
            auto percentual = [this](const char *id, const char *tag, const Currency &valor, const char *descricao) {
                if (valor == Currency(100))
                    CampoDec(fcDecimal2, id, tag, 1, 7, 0, valor, descricao);
                else
                    CampoDec(fcDecimal4, id, tag, 1, 7, 1, valor, descricao);
            };
            percentual("LA03a", "pGLP", Comb.pGLP, "Percentual do GLP derivado do petróleo no produto GLP");
            percentual("LA03b", "pGNn", Comb.pGNn, "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
            percentual("LA03c", "pGNi", Comb.pGNi, "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
            CampoDec(fcDecimal2, "LA03d", "vPart", 1, 15, 0, Comb.vPart, "Valor de partida");
        }
    } else {
        CampoDec(fcDecimal4, "L102a", "pMixGN", 0, 6, 0, Comb.pMixGN, "Percentual de Gás Natural");
    }
    // CODIF is written only when non-blank, and qTemp only when non-zero; both are required once
    // present.
    if (!Aparar(Comb.CODIF).isEmpty())
        Campo(fcDigitos, "L103", "CODIF", 0, 21, 1, Comb.CODIF, "Código de autorização / registro do CODIF");
    if (!Comb.qTemp.isZero())
        CampoDec(fcDecimal4, "L104", "qTemp", 1, 16, 1, Comb.qTemp,
                 "Quantidade de combustível faturada à temperatura ambiente.");
    // The pre-2.00 ICMS groups are chosen only when the layout is before 2.00 and at least one of
    // the eight ICMS values is non-zero. Under 2.00, UFCons, CIDE and encerrante are written
    // instead. A pre-2.00 fuel with all eight at zero gets neither branch, so it has no CIDE.
    const bool gruposAntigos = !Layout(2.0)
                               && !TodosZero({Comb.ICMS.vBCICMS, Comb.ICMS.vICMS, Comb.ICMS.vBCICMSST,
                                             Comb.ICMS.vICMSST, Comb.ICMSInter.vBCICMSSTDest,
                                             Comb.ICMSInter.vICMSSTDest, Comb.ICMSCons.vBCICMSSTCons,
                                             Comb.ICMSCons.vICMSSTCons});
    if (gruposAntigos) {
        GerarCombAntigo(Comb);
    } else if (Layout(2.0)) {
        Campo(fcTexto, "L120", "UFCons", 2, 2, 1, Comb.UFcons, "Sigla da UF de consumo");
        if (!ValidarUF(Comb.UFcons))
            Alerta("L120", "UFcons", "Sigla da UF de consumo", msgInvalido);
        GerarCIDE(Comb);
        GerarEncerrante(Comb);
    }
    FecharGrupo("comb");
}

// The CIDE group is omitted when none of its three values is positive. Once any one is positive,
// all three are written.
void TNFeW::GerarCIDE(const TComb &Comb)
{
    const TCIDE &c = Comb.CIDE;
    if (c.qBCProd <= Currency(0) && c.vAliqProd <= Currency(0) && c.vCIDE <= Currency(0))
        return;
    Grupo(QStringLiteral("CIDE"), "L105");
    CampoDec(fcDecimal4, "L106", "qBCProd", 1, 16, 1, c.qBCProd, "BC da CIDE");
    CampoDec(fcDecimal4, "L107", "vAliqProd", 1, 15, 1, c.vAliqProd, "Valor da alíquota (em reais)");
    CampoDec(fcDecimal2, "L108", "vCIDE", 1, 15, 1, c.vCIDE, "Valor da CIDE");
    FecharGrupo("CIDE");
}

// The pump-nozzle group depends on a positive nBico; with zero or less, the tank, pump and meter
// readings are not written.
void TNFeW::GerarEncerrante(const TComb &Comb)
{
    const Tencerrante &e = Comb.encerrante;
    if (e.nBico <= 0)
        return;
    Grupo(QStringLiteral("encerrante"), "LA11");
    Campo(fcInteiro, "LA12", "nBico", 1, 3, 1, e.nBico, "Número de identificação do bico");
    Campo(fcInteiro, "LA13", "nBomba", 1, 3, 0, e.nBomba, "Número de identificação da bomba");
    Campo(fcInteiro, "LA14", "nTanque", 1, 3, 1, e.nTanque, "Número de identificação do tanque");
    CampoDec(fcDecimal3, "LA15", "vEncIni", 1, 15, 1, e.vEncIni, "Valor do Encerrante no início do abastecimento");
    CampoDec(fcDecimal3, "LA16", "vEncFin", 1, 15, 1, e.vEncFin, "Valor do Encerrante no final do abastecimento");
    FecharGrupo("encerrante");
}

// Fuel of a layout before 2.00 that carries its own ICMS groups.
void TNFeW::GerarCombAntigo(const TComb &Comb)
{
    // In the old layout, CIDE comes before the fuel ICMS group, which is always written, even with
    // zero values.
    GerarCIDE(Comb);
    const TICMSComb &icms = Comb.ICMS;
    Grupo(QStringLiteral("ICMSComb"), "L109");
    CampoDec(fcDecimal2, "L110", "vBCICMS", 1, 15, 1, icms.vBCICMS, "BC do ICMS");
    CampoDec(fcDecimal2, "L111", "vICMS", 1, 15, 1, icms.vICMS, "Valor do ICMS");
    CampoDec(fcDecimal2, "L112", "vBCICMSST", 1, 15, 1, icms.vBCICMSST, "BC do ICMS ST retido");
    CampoDec(fcDecimal2, "L113", "vICMSST", 1, 15, 1, icms.vICMSST, "Valor do ICMS ST retido");
    FecharGrupo("ICMSComb");
    const TICMSInter &inter = Comb.ICMSInter;
    // The interstate group appears only with a positive base or value.
    if (inter.vBCICMSSTDest > Currency(0) || inter.vICMSSTDest > Currency(0)) {
        Grupo(QStringLiteral("ICMSInter"), "L114");
        CampoDec(fcDecimal2, "L115", "vBCICMSSTDest", 1, 15, 1, inter.vBCICMSSTDest, "BC do ICMS ST destino");
        CampoDec(fcDecimal2, "L116", "vICMSSTDest", 1, 15, 1, inter.vICMSSTDest, "Valor do ICMS ST destino");
        FecharGrupo("ICMSInter");
    }
    const TICMSCons &cons = Comb.ICMSCons;
    // The consumption group opens on a positive value or on a given UF; once it is open, UFCons is
    // validated, so an open group with no UF still gets an alert.
    if (cons.vBCICMSSTCons > Currency(0) || cons.vICMSSTCons > Currency(0) || !cons.UFcons.isEmpty()) {
        Grupo(QStringLiteral("ICMSCons"), "L117");
        CampoDec(fcDecimal2, "L118", "vBCICMSSTCons", 1, 15, 1, cons.vBCICMSSTCons, "BC do ICMS ST consumo");
        CampoDec(fcDecimal2, "L119", "vICMSSTCons", 1, 15, 1, cons.vICMSSTCons, "Valor do ICMS ST consumo");
        Campo(fcTexto, "L120", "UFCons", 2, 2, 1, cons.UFcons, "Sigla da UF de consumo");
        if (!ValidarUF(cons.UFcons))
            Alerta("L120", "UFcons", "Sigla da UF de consumo", msgInvalido);
        FecharGrupo("ICMSCons");
    }
}

void TNFeW::GerarImposto(TDetCollectionItem &Item)
{
    TImposto &imp = Item.imposto;
    Grupo(QStringLiteral("imposto"), "M01");
    CampoDec(fcDecimal2, "M02", "vTotTrib", 1, 15, 0, imp.vTotTrib, "Valor Aproximado Total de Tributos");
    // An item is treated as a service when it has an ISSQN situation, or when m_versao exceeds 3.0
    // and a service list code is present. Service items skip ICMS and II, and get IPI only when
    // Layout(3.0) holds. Goods items get ICMS, IPI and II, in that order.
    const bool itemISSQN = imp.ISSQN.cSitTrib != TfscSituacaoTributariaISSQN::stNenhum
                           || (m_versao > 3.0 && !imp.ISSQN.cListServ.isEmpty());
    if (itemISSQN) {
        if (Layout(3.0))
            GerarIPI(Item);
        GerarISSQN(Item);
    } else {
        GerarICMS(imp.ICMS);
        GerarIPI(Item);
        GerarII(Item);
    }
    // PIS, PIS-ST, COFINS and COFINS-ST follow for both kinds of item, in this fixed order.
    GerarPIS(Item);
    GerarPISST(Item);
    GerarCOFINS(Item);
    GerarCOFINSST(Item);
    // The destination-UF ICMS group is added only when the interstate share percentage is
    // positive.
    if (imp.ICMSUFDest.pICMSInterPart > Currency(0))
        GerarICMSUFDest(Item);
    FecharGrupo("imposto");
}
