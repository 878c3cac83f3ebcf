#pragma once

#include "fiscal/printing/uFiscalDFeDANFeReport.h"
#include "platform/base/Currency.h"

#include <set>

// Vehicle, medicine, weapon, fuel and traceability details an item's
// description may carry, in printing order.
enum class TDetVeiculo {
    dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb, dv_nMotor,
    dv_CMT, dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN, dv_condVeic, dv_cMod,
    dv_cCorDENATRAN, dv_lota, dv_tpRest,
};
enum class TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum class TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr };
enum class TDetCombustivel { dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE };
enum class TDetRastro { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };

// The DANFE's layout options and the texts of special products, referenced
// documents, the contingency notice and approximate taxes. Item texts are
// empty for an index outside the item list.
class TFiscalNFeDANFEClass : public TFiscalDFeDANFeReport {
public:
    TFiscalNFeDANFEClass();
    ~TFiscalNFeDANFEClass() override;

    bool FormularioContinuo = false;
    TImprimirUnidQtdeValor ImprimeValor = TImprimirUnidQtdeValor::iuComercial;
    bool ImprimeDescPorPercentual = false;
    bool ImprimeDetalhamentoEspecifico = true;
    TPosRecibo PosCanhoto = TPosRecibo::prCabecalho;
    TPosReciboLayout PosCanhotoLayout = TPosReciboLayout::prlPadrao;
    bool ExibeResumoCanhoto = true;
    // Empty: the generated summary.
    QString TextoResumoCanhoto;
    bool ExibeCampoFatura = true;
    bool ExibeDadosISSQN = false;
    bool ExibeDadosDocReferenciados = true;
    std::set<TDetVeiculo> DetVeiculos{TDetVeiculo::dv_chassi, TDetVeiculo::dv_xCor,  TDetVeiculo::dv_nSerie,
                                      TDetVeiculo::dv_tpComb, TDetVeiculo::dv_nMotor, TDetVeiculo::dv_anoMod,
                                      TDetVeiculo::dv_anoFab};
    std::set<TDetMedicamento> DetMedicamentos{TDetMedicamento::dm_nLote, TDetMedicamento::dm_qLote,
                                              TDetMedicamento::dm_dFab, TDetMedicamento::dm_dVal,
                                              TDetMedicamento::dm_vPMC};
    std::set<TDetArmamento> DetArmamentos{TDetArmamento::da_tpArma, TDetArmamento::da_nSerie,
                                          TDetArmamento::da_nCano, TDetArmamento::da_descr};
    std::set<TDetCombustivel> DetCombustiveis{
        TDetCombustivel::dc_cProdANP, TDetCombustivel::dc_CODIF,   TDetCombustivel::dc_qTemp,
        TDetCombustivel::dc_UFCons,   TDetCombustivel::dc_CIDE,    TDetCombustivel::dc_qBCProd,
        TDetCombustivel::dc_vAliqProd, TDetCombustivel::dc_vCIDE};
    std::set<TDetRastro> DetRastros{TDetRastro::dr_nLote, TDetRastro::dr_qLote, TDetRastro::dr_dFab,
                                    TDetRastro::dr_dVal, TDetRastro::dr_cAgreg};

    // Anything but ptPersonalizado resets TributosPercentualPersonalizado
    // to 0, which then stays 0 until ptPersonalizado is chosen.
    TfscPercentualTributos TributosPercentual() const { return m_tributosPercentual; }
    void SetTributosPercentual(TfscPercentualTributos AValue);
    double TributosPercentualPersonalizado() const { return m_tributosPercentualPersonalizado; }
    void SetTributosPercentualPersonalizado(double AValue);

    // The base text, the approximate taxes, then (with
    // ImprimeDetalhamentoEspecifico) vehicle, medicine, traceability, weapon
    // and fuel details.
    QString TextoInfAdProduto(const TNFe &NFe, int Indice) const override;
    virtual QString TextoDetalheVeiculo(const TNFe &NFe, int Indice) const;
    virtual QString TextoDetalheMedicamento(const TNFe &NFe, int Indice) const;
    virtual QString TextoDetalheArma(const TNFe &NFe, int Indice) const;
    virtual QString TextoDetalheCombustivel(const TNFe &NFe, int Indice) const;
    virtual QString TextoDetalheRastro(const TNFe &NFe, int Indice) const;
    // The discount, or with ImprimeDescPorPercentual its percentage of
    // vUnCom x qCom (0 unless all three are above 0).
    virtual Currency TextoDescontoItem(const Currency &qCom, double vUnCom, const Currency &vDesc) const;
    virtual QString TextoDocumentosReferenciados(const TNFe &NFe) const;
    virtual QString TextoAvisoContingencia(const TNFe &NFe) const;
    virtual double CalcularPercentualTributos(const Currency &vNF, const Currency &vProd,
                                              const Currency &vTotTrib) const;
    virtual QString TextoTributosAproximados(const TNFe &NFe, int Indice) const;

protected:
    QString NomeClasse() const override;

private:
    TfscPercentualTributos m_tributosPercentual = TfscPercentualTributos::ptValorProdutos;
    double m_tributosPercentualPersonalizado = 0;
};
