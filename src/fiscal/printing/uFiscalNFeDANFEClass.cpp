/*
 * Builds the DANFE's free texts: each item's additional description with approximate taxes and
 * optional vehicle, medicine, traceability, weapon and fuel details, plus the referenced-documents
 * line, the contingency notice, the discount column value and the tax percentage. Detail texts go
 * through TDetalhes, which adds a caption only when its detail is in the matching selection set.
 * Each part begins with TextoSeparadorDetalhe, so parts concatenate directly. The mode set through
 * SetTributosPercentual decides both the per-item percentage base and CalcularPercentualTributos.
 */
#include "fiscal/printing/uFiscalNFeDANFEClass.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/printing/fscFormatosImpressao.h"

namespace {

// Every item text returns empty through this check, so a negative or past-the-end index never
// reaches NFe.det.
bool itemValido(const TNFe &NFe, int Indice)
{
    return Indice >= 0 && Indice < NFe.det.Count();
}

// Details as "caption value" each followed by the separator.
class TDetalhes {
public:
    // The separator both ends each detail and opens the whole text: with separator " - " and
    // details A and B the result is " - A - B - ".
    explicit TDetalhes(QString Separador) : m_separador(std::move(Separador)) {}

    void adicionar(const QString &Legenda, const QString &Valor) { m_texto += Legenda + Valor + m_separador; }
    // Adds the detail only when Escolhidos holds it; Conjunto is any container with contains(),
    // such as the std::set selections.
    template <typename Conjunto, typename Elemento>
    void adicionar(const Conjunto &Escolhidos, Elemento Detalhe, const QString &Legenda, const QString &Valor)
    {
        if (Escolhidos.contains(Detalhe))
            adicionar(Legenda, Valor);
    }
    // The details, after the separator that opens them; empty without any.
    QString texto() const { return m_texto.isEmpty() ? QString() : m_separador + m_texto; }

private:
    QString m_separador;
    QString m_texto;
};

QString tresCasas(const Currency &Valor)
{
    return FormatarNumeroMascara(Valor, QStringLiteral(",0.000"));
}

QString quatroCasas(const Currency &Valor)
{
    return FormatarNumeroMascara(Valor, QStringLiteral(",0.0000"));
}

// Takes the two digits at offsets 20 and 21 of the key's digits, the model field of a 44-digit
// access key. 59 gives CFe-SAT and 65 gives NFCe; anything else, including a key too short to hold
// the field, gives NFe.
QString rotuloNFeReferenciada(const QString &Chave)
{
    const QString modelo = SomenteNumeros(Chave).mid(20, 2);
    if (modelo == QLatin1String("59"))
        return QStringLiteral("CFe-SAT Ref.:");
    if (modelo == QLatin1String("65"))
        return QStringLiteral("NFCe Ref.:");
    return QStringLiteral("NFe Ref.:");
}

}  // namespace

TFiscalNFeDANFEClass::TFiscalNFeDANFEClass() = default;

TFiscalNFeDANFEClass::~TFiscalNFeDANFEClass() = default;

QString TFiscalNFeDANFEClass::NomeClasse() const
{
    return QStringLiteral("TFiscalNFeDANFEClass");
}

void TFiscalNFeDANFEClass::SetTributosPercentual(TfscPercentualTributos AValue)
{
    // Leaving ptPersonalizado zeroes the custom percentage, so CalcularPercentualTributos never
    // returns a value left over from an earlier custom setting.
    m_tributosPercentual = AValue;
    if (AValue != TfscPercentualTributos::ptPersonalizado)
        m_tributosPercentualPersonalizado = 0;
}

void TFiscalNFeDANFEClass::SetTributosPercentualPersonalizado(double AValue)
{
    // A value set while the mode is not ptPersonalizado is stored as 0, so the mode must be chosen
    // before the custom percentage.
    m_tributosPercentualPersonalizado =
        m_tributosPercentual == TfscPercentualTributos::ptPersonalizado ? AValue : 0;
}

QString TFiscalNFeDANFEClass::TextoInfAdProduto(const TNFe &NFe, int Indice) const
{
    if (!itemValido(NFe, Indice))
        return QString();
    // The base class's text comes first, then the tax note; each further detail text is empty when
    // the item has no such data.
    QString texto = TFiscalDFeDANFeReport::TextoInfAdProduto(NFe, Indice) + TextoTributosAproximados(NFe, Indice);
    if (ImprimeDetalhamentoEspecifico)
        texto += TextoDetalheVeiculo(NFe, Indice) + TextoDetalheMedicamento(NFe, Indice) +
                 TextoDetalheRastro(NFe, Indice) + TextoDetalheArma(NFe, Indice) +
                 TextoDetalheCombustivel(NFe, Indice);
    return texto;
}

QString TFiscalNFeDANFEClass::TextoTributosAproximados(const TNFe &NFe, int Indice) const
{
    if (!itemValido(NFe, Indice))
        return QString();
    const TDetCollectionItem &item = NFe.det[Indice];
    const Currency vTotTrib = item.imposto.vTotTrib;
    // No note when the option is off or the item declares no approximate tax.
    if (!ExibeTotalTributosItem || vTotTrib.isZero())
        return QString();
    QString texto = TextoSeparadorDetalhe() + QStringLiteral("Val Aprox Tributos: ") + FormatarValor(vTotTrib);
    const TProd &p = item.prod;
    // With ptValorNF the base adds freight, other costs, insurance, IPI and ICMS-ST to the product
    // value; every other mode, ptPersonalizado included, uses the product value alone. Example:
    // vTotTrib 30 on vProd 100 with freight 20 gives 25% under ptValorNF and 30% otherwise.
    const Currency base = m_tributosPercentual == TfscPercentualTributos::ptValorNF
                              ? p.vProd + p.vFrete + p.vOutro + p.vSeg + item.imposto.IPI.vIPI +
                                    item.imposto.ICMS.vICMSST
                              : p.vProd;
    // A zero base leaves out the percentage instead of dividing by zero.
    if (!base.isZero())
        texto += QStringLiteral(" (") + FormatarValor(vTotTrib * 100 / base) + QStringLiteral("%)");
    return texto;
}

QString TFiscalNFeDANFEClass::TextoDetalheVeiculo(const TNFe &NFe, int Indice) const
{
    if (!itemValido(NFe, Indice))
        return QString();
    const TveicProd &v = NFe.det[Indice].prod.veicProd;
    // An item without a chassis is not treated as a vehicle and gets no details.
    if (v.chassi.isEmpty())
        return QString();
    using enum TDetVeiculo;
    TDetalhes d(TextoSeparadorDetalhe());
    // Only members of DetVeiculos are printed, and always in the order of the calls below,
    // whatever the set holds.
    const auto &s = DetVeiculos;
    d.adicionar(s, dv_tpOp, QStringLiteral("TIPO DA OPERAÇÃO: "), TipoOperacaoVeiculoToDescricao(v.tpOp));
    d.adicionar(s, dv_chassi, QStringLiteral("CHASSI: "), v.chassi);
    d.adicionar(s, dv_cCor, QStringLiteral("CÓDIGO DA COR: "), v.cCor);
    d.adicionar(s, dv_xCor, QStringLiteral("NOME DA COR: "), v.xCor);
    d.adicionar(s, dv_pot, QStringLiteral("POTÊNCIA DO MOTOR: "), v.pot);
    d.adicionar(s, dv_cilin, QStringLiteral("CILINDRADAS: "), v.cilin);
    d.adicionar(s, dv_pesoL, QStringLiteral("PESO LÍQUIDO: "), v.pesoL);
    d.adicionar(s, dv_pesoB, QStringLiteral("PESO BRUTO: "), v.pesoB);
    d.adicionar(s, dv_nSerie, QStringLiteral("NÚMERO DE SÉRIE: "), v.nSerie);
    d.adicionar(s, dv_tpComb, QStringLiteral("COMBUSTÍVEL: "), CombustivelVeiculoToDescricao(v.tpComb));
    d.adicionar(s, dv_nMotor, QStringLiteral("NÚMERO DO MOTOR: "), v.nMotor);
    d.adicionar(s, dv_CMT, QStringLiteral("CAP. MÁX. TRAÇÃO: "), v.CMT);
    d.adicionar(s, dv_dist, QStringLiteral("DISTÂNCIA ENTRE EIXOS: "), v.dist);
    d.adicionar(s, dv_anoMod, QStringLiteral("ANO DO MODELO: "), QString::number(v.anoMod));
    d.adicionar(s, dv_anoFab, QStringLiteral("ANO DE FABRICAÇÃO: "), QString::number(v.anoFab));
    d.adicionar(s, dv_tpPint, QStringLiteral("TIPO DE PINTURA: "), v.tpPint);
    d.adicionar(s, dv_tpVeic, QStringLiteral("TIPO DE VEÍCULO: "), TipoVeiculoToDescricao(v.tpVeic));
    d.adicionar(s, dv_espVeic, QStringLiteral("ESPÉCIE DO VEÍCULO: "), EspecieVeiculoToDescricao(v.espVeic));
    d.adicionar(s, dv_VIN, QStringLiteral("VIN (CHASSI): "), CondicaoVINToDescricao(v.VIN));
    d.adicionar(s, dv_condVeic, QStringLiteral("CONDIÇÃO DO VEÍCULO: "), CondicaoVeiculoToDescricao(v.condVeic));
    d.adicionar(s, dv_cMod, QStringLiteral("CÓDIGO MARCA MODELO: "), v.cMod);
    d.adicionar(s, dv_cCorDENATRAN, QStringLiteral("CÓDIGO COR DENATRAN: "), CorVeiculoToDescricao(v.cCorDENATRAN));
    d.adicionar(s, dv_lota, QStringLiteral("CAPACIDADE MÁXIMA DE LOTAÇÃO: "), QString::number(v.lota));
    d.adicionar(s, dv_tpRest, QStringLiteral("RESTRIÇÃO: "), TipoRestricaoVeiculoToDescricao(v.tpRest));
    return d.texto();
}

QString TFiscalNFeDANFEClass::TextoDetalheMedicamento(const TNFe &NFe, int Indice) const
{
    if (!itemValido(NFe, Indice))
        return QString();
    using enum TDetMedicamento;
    TDetalhes d(TextoSeparadorDetalhe());
    // From layout 4.00 on, each medicine lists its ANVISA code unconditionally, and the lot,
    // quantity and dates are not printed even when selected.
    const bool leiaute400 = NFe.infNFe.VersaoDocumento() >= 4.0;
    for (const TmedCollectionItem &m : NFe.det[Indice].prod.med) {
        if (leiaute400) {
            d.adicionar(QStringLiteral("C.P. ANVISA "), m.cProdANVISA);
        } else {
            d.adicionar(DetMedicamentos, dm_nLote, QStringLiteral("LOTE: "), m.nLote);
            d.adicionar(DetMedicamentos, dm_qLote, QStringLiteral("QTD: "), tresCasas(m.qLote));
            d.adicionar(DetMedicamentos, dm_dFab, QStringLiteral("FAB: "), FormatarData(m.dFab));
            d.adicionar(DetMedicamentos, dm_dVal, QStringLiteral("VAL: "), FormatarData(m.dVal));
        }
        // The maximum consumer price is shown under either layout when it is positive and
        // selected.
        if (m.vPMC > Currency())
            d.adicionar(DetMedicamentos, dm_vPMC, QStringLiteral("PMC: R$"), FormatarValor(m.vPMC));
    }
    return d.texto();
}

QString TFiscalNFeDANFEClass::TextoDetalheRastro(const TNFe &NFe, int Indice) const
{
    // An empty DetRastros returns at once, since no detail could be printed.
    if (!itemValido(NFe, Indice) || DetRastros.empty())
        return QString();
    using enum TDetRastro;
    TDetalhes d(TextoSeparadorDetalhe());
    for (const TRastroCollectionItem &r : NFe.det[Indice].prod.rastro) {
        d.adicionar(DetRastros, dr_nLote, QStringLiteral("LOTE: "), r.nLote);
        d.adicionar(DetRastros, dr_qLote, QStringLiteral("QTD: "), FormatarValor(r.qLote));
        d.adicionar(DetRastros, dr_dFab, QStringLiteral("FAB: "), FormatarData(r.dFab));
        d.adicionar(DetRastros, dr_dVal, QStringLiteral("VAL: "), FormatarData(r.dVal));
        d.adicionar(DetRastros, dr_cAgreg, QStringLiteral("C.AGREGAÇÃO: "), r.cAgreg);
    }
    return d.texto();
}

QString TFiscalNFeDANFEClass::TextoDetalheArma(const TNFe &NFe, int Indice) const
{
    if (!itemValido(NFe, Indice))
        return QString();
    using enum TDetArmamento;
    TDetalhes d(TextoSeparadorDetalhe());
    // Each weapon adds its own group of captions, so several weapons repeat the captions in
    // sequence.
    for (const TarmaCollectionItem &a : NFe.det[Indice].prod.arma) {
        d.adicionar(DetArmamentos, da_tpArma, QStringLiteral("TIPO DE ARMA: "), TipoArmaToDescricao(a.tpArma));
        d.adicionar(DetArmamentos, da_nSerie, QStringLiteral("No. SÉRIE ARMA: "), a.nSerie);
        d.adicionar(DetArmamentos, da_nCano, QStringLiteral("No. SÉRIE CANO: "), a.nCano);
        d.adicionar(DetArmamentos, da_descr, QStringLiteral("DESCRIÇÃO ARMA: "), a.descr);
    }
    return d.texto();
}

QString TFiscalNFeDANFEClass::TextoDetalheCombustivel(const TNFe &NFe, int Indice) const
{
    if (!itemValido(NFe, Indice))
        return QString();
    const TComb &c = NFe.det[Indice].prod.comb;
    // A zero or negative cProdANP gives no fuel text at all.
    if (c.cProdANP <= 0)
        return QString();
    using enum TDetCombustivel;
    const auto &s = DetCombustiveis;
    TDetalhes d(TextoSeparadorDetalhe());
    d.adicionar(s, dc_cProdANP, QStringLiteral("CÓD. PRODUTO ANP: "), QString::number(c.cProdANP));
    // Optional values are printed only when present: a non-empty CODIF, a positive qTemp and a
    // positive CIDE base, the last bringing the rate and amount along with it.
    if (!c.CODIF.isEmpty())
        d.adicionar(s, dc_CODIF, QStringLiteral("AUTORIZAÇÃO/CODIF: "), c.CODIF);
    if (c.qTemp > Currency())
        d.adicionar(s, dc_qTemp, QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: "), quatroCasas(c.qTemp));
    d.adicionar(s, dc_UFCons, QStringLiteral("UF DE CONSUMO: "), c.UFcons);
    if (c.CIDE.qBCProd > Currency()) {
        d.adicionar(s, dc_qBCProd, QStringLiteral("BASE DE CÁLCULO CIDE: "), quatroCasas(c.CIDE.qBCProd));
        d.adicionar(s, dc_vAliqProd, QStringLiteral("ALÍQUOTA CIDE: "), quatroCasas(c.CIDE.vAliqProd));
        d.adicionar(s, dc_vCIDE, QStringLiteral("VALOR CIDE: "), FormatarValor(c.CIDE.vCIDE));
    }
    const Tencerrante &e = c.encerrante;
    // The pump-meter block is printed whenever the nozzle number is positive, whatever
    // DetCombustiveis holds. Its "ENCERRANTE" caption with an empty value still adds a separator,
    // and the pump number appears only when positive.
    if (e.nBico > 0) {
        d.adicionar(QStringLiteral("ENCERRANTE"), QString());
        d.adicionar(QStringLiteral("BICO: "), QString::number(e.nBico));
        if (e.nBomba > 0)
            d.adicionar(QStringLiteral("BOMBA: "), QString::number(e.nBomba));
        d.adicionar(QStringLiteral("TANQUE: "), QString::number(e.nTanque));
        d.adicionar(QStringLiteral("NO INÍCIO: "), tresCasas(e.vEncIni));
        d.adicionar(QStringLiteral("NO FINAL: "), tresCasas(e.vEncFin));
    }
    return d.texto();
}

Currency TFiscalNFeDANFEClass::TextoDescontoItem(const Currency &qCom, double vUnCom, const Currency &vDesc) const
{
    // Without the percentage option the money discount is returned unchanged. With it, vDesc 5,
    // vUnCom 10 and qCom 2 give 5 × 100 / 20 = 25, returned as a Currency.
    if (!ImprimeDescPorPercentual)
        return vDesc;
    if (qCom > Currency() && vUnCom > 0 && vDesc > Currency())
        return Currency::fromDouble(vDesc.toDouble() * 100.0 / (vUnCom * qCom.toDouble()));
    return Currency();
}

QString TFiscalNFeDANFEClass::TextoDocumentosReferenciados(const TNFe &NFe) const
{
    if (!ExibeDadosDocReferenciados || NFe.ide.NFref.isEmpty())
        return QString();
    QString texto;
    // Groups parts by caption. The first part opens with its caption, and a part whose caption
    // already appears is appended after a comma alone. A new caption is appended after a comma
    // too. Example: two NFe keys then a CTe give "NFe Ref.:(k1), (k2), CTe Ref.:(k3)".
    auto juntar = [&texto](const QString &Rotulo, const QString &Parte) {
        if (texto.isEmpty())
            texto = Rotulo;
        else if (texto.contains(Rotulo))
            texto += QStringLiteral(", ");
        else
            texto += QStringLiteral(", ") + Rotulo;
        texto += u'(' + Parte + u')';
    };
    // One reference entry may contribute several parts, tested in the order NFe, CTe, ECF, NF,
    // NFP.
    for (const TNFrefCollectionItem &r : NFe.ide.NFref) {
        if (!r.refNFe.isEmpty())
            juntar(rotuloNFeReferenciada(r.refNFe), FormatarChaveAcesso(r.refNFe));
        if (!r.refCTe.isEmpty())
            juntar(QStringLiteral("CTe Ref.:"), FormatarChaveAcesso(r.refCTe));
        if (r.refECF.mod != TfscModeloECF::meNenhum)
            juntar(QStringLiteral("ECF Ref.:"), QStringLiteral("modelo: ") + ModeloECFToStr(r.refECF.mod) +
                                                    QStringLiteral(" ECF: ") + r.refECF.nECF +
                                                    QStringLiteral(" COO: ") + r.refECF.nCOO);
        if (!r.refNF.CNPJ.isEmpty())
            juntar(QStringLiteral("NF Ref.:"),
                   QStringLiteral("série: %1 número: %2 emit: %3 modelo: %4")
                       .arg(r.refNF.serie)
                       .arg(r.refNF.nNF)
                       .arg(FormatarCNPJ(r.refNF.CNPJ))
                       .arg(r.refNF.mod));
        if (r.refNFP.nNF > 0)
            juntar(QStringLiteral("NFP Ref.:"),
                   QStringLiteral("série: %1 número: %2 modelo: %3 emit: %4 IE: %5 UF: %6")
                       .arg(r.refNFP.serie)
                       .arg(r.refNFP.nNF)
                       .arg(r.refNFP.mod, FormatarCNPJouCPF(r.refNFP.CNPJCPF), r.refNFP.IE,
                            CodigoParaUF(r.refNFP.cUF)));
    }
    // The separator is appended only when at least one part was written.
    return texto.isEmpty() ? texto : texto + TextoSeparadorDetalhe();
}

QString TFiscalNFeDANFEClass::TextoAvisoContingencia(const TNFe &NFe) const
{
    // Normal emission prints no notice. DPEC gets its own text with start time and reason, with a
    // single space in place of an empty value. Every other listed mode, and any value outside the
    // switch, reaches the generic notice.
    switch (NFe.ide.tpEmis) {
    case TfscTipoEmissao::teNormal:
        return QString();
    case TfscTipoEmissao::teDPEC: {
        const QString inicio = FormatarDataHora(NFe.ide.dhCont);
        const QString motivo = NFe.ide.xJust;
        return QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO "
                              "BRASIL;DATA/HORA INÍCIO: ") +
               (inicio.isEmpty() ? QStringLiteral(" ") : inicio) + QStringLiteral(";MOTIVO CONTINGÊNCIA: ") +
               (motivo.isEmpty() ? QStringLiteral(" ") : motivo) + u';';
    }
    case TfscTipoEmissao::teContingencia:
    case TfscTipoEmissao::teSCAN:
    case TfscTipoEmissao::teFSDA:
    case TfscTipoEmissao::teSVCAN:
    case TfscTipoEmissao::teSVCRS:
    case TfscTipoEmissao::teSVCSP:
    case TfscTipoEmissao::teOffLine:
        break;
    }
    return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS;");
}

double TFiscalNFeDANFEClass::CalcularPercentualTributos(const Currency &vNF, const Currency &vProd,
                                                        const Currency &vTotTrib) const
{
    // ptValorProdutos and ptValorNF divide by the product or invoice total and give 0 for a
    // non-positive total. ptPersonalizado returns the stored custom value unchanged, and an
    // unlisted mode gives 0.
    switch (m_tributosPercentual) {
    case TfscPercentualTributos::ptValorProdutos:
        return vProd > Currency() ? vTotTrib.toDouble() * 100.0 / vProd.toDouble() : 0;
    case TfscPercentualTributos::ptValorNF:
        return vNF > Currency() ? vTotTrib.toDouble() * 100.0 / vNF.toDouble() : 0;
    case TfscPercentualTributos::ptPersonalizado:
        return m_tributosPercentualPersonalizado;
    }
    return 0;
}
