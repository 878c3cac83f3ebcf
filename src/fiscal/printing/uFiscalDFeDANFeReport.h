#pragma once

#include "fiscal/nfe/uDANFeNFe.h"
#include "fiscal/printing/uFiscalDFeReport.h"

#include <QList>

class Currency;
class TFiscalNFe;
class TNFe;

// How the layouts show the approximate taxes.
enum class TfscTributos { trbNenhum, trbNormal, trbSeparadamente };
// Where an item's additional information goes.
enum class TinfAdcProd { infNenhum, infDescricao, infSeparadamente };

// The DANFE printouts' base: the link to the NF-e component, the print and
// PDF entry points that the NF-e component and the issuing window call, and
// the rules that turn NF-e model fields into the texts of a DANFE, the same
// on every layout.
//
// An entry point given an NF-e prints that one; given none it prints every
// NF-e loaded in the linked component, in list order. The entry points that
// a concrete component does not implement raise EFiscalNFeException with
// the operation's name, " não implementado em: " and the class name.
class TFiscalDFeDANFeReport : public TFiscalDFeReport, public TDANFeNFe {
public:
    TFiscalDFeDANFeReport();
    ~TFiscalDFeDANFeReport() override;

    TFiscalComponent &ComponenteDANFe() override { return *this; }
    // The linked NF-e component. Linking either side links both: this
    // printout becomes the component's DANFE, and a previous component lets
    // it go; destroying either side clears the other's link.
    TFiscalNFe *FiscalNFe() const { return m_fiscalNFe; }
    void SetFiscalNFe(TFiscalNFe *AValue) override;
    // The NF-e of a call: the given one, else every one loaded.
    QList<const TNFe *> NFeDaChamada(const TNFe *NFe) const;
    // The 36 contingency digits of an invoice (the NF-e component's rule).
    QString DadosContingencia(const TNFe &NFe) const;

    QString PathPDF() override { return TFiscalDFeReport::PathPDF(); }
    TfscTipoImpressao TipoDANFE() const override { return m_tipoDANFE; }
    virtual void SetTipoDANFE(TfscTipoImpressao AValue);
    bool QuebraLinhaEmDetalhamentos = true;
    bool ImprimeTotalLiquido = true;
    TfscTributos ImprimeTributos = TfscTributos::trbNormal;
    bool ExibeTotalTributosItem = false;
    TinfAdcProd ExibeInforAdicProduto = TinfAdcProd::infDescricao;
    bool ImprimeCodigoEan = false;
    bool ImprimeNomeFantasia = false;
    bool ImprimeEmUmaLinha = false;
    // True only while ImprimirDANFECancelado runs: the layouts stamp the
    // printout as cancelled.
    bool ImprimindoCancelado() const { return m_imprimindoCancelado; }

    void ImprimirDANFE(const TNFe *NFe = nullptr) override;
    void ImprimirDANFECancelado(const TNFe *NFe = nullptr);
    virtual void ImprimirDANFEResumido(const TNFe *NFe = nullptr);
    void ImprimirDANFEPDF(const TNFe *NFe = nullptr) override;
    virtual void ImprimirDANFEResumidoPDF(const TNFe *NFe = nullptr);
    virtual void ImprimirEVENTO(const TNFe *NFe = nullptr);
    virtual void ImprimirEVENTOPDF(const TNFe *NFe = nullptr);
    virtual void ImprimirINUTILIZACAO(const TNFe *NFe = nullptr);
    virtual void ImprimirINUTILIZACAOPDF(const TNFe *NFe = nullptr);

    // With an NF-e loaded, the folder through the NF-e file settings' path
    // rule (issuer's CNPJ/CPF, model literal, issue or current date).
    QString SepararPathPDF(const QString &APath) override;

    // Text rules.
    virtual QString TextoSeparadorDetalhe() const;
    virtual QString TextoCodigoItem(const QString &cEAN, const QString &cProd) const;
    virtual QString TextoNomeEmitente(const QString &xNome, const QString &xFant) const;
    virtual QString TextoUnidadeItem(const QString &uCom, const QString &uTrib) const;
    virtual QString TextoQuantidadeItem(const Currency &qCom, const Currency &qTrib) const;
    virtual QString TextoValorUnitarioItem(double vUnCom, double vUnTrib) const;
    virtual QString TextoInfAdFisco(const TNFe &NFe) const;
    virtual QString TextoDocumentoRotulado(const QString &Documento) const;
    virtual QString TextoInfAdProduto(const TNFe &NFe, int Indice) const;
    virtual QString TextoInfComplementar(const TNFe &NFe) const;
    virtual QString TextoObsContribuinte(const TNFe &NFe) const;
    virtual QString TextoObsFisco(const TNFe &NFe) const;
    virtual QString TextoProcessosReferenciados(const TNFe &NFe) const;
    virtual QString TextoValorTotalItem(const Currency &vDesc, const Currency &vProd) const;
    virtual QString TextoCSTItem(bool RegimeNormal, TfscCSOSN CSOSN, TfscCSTICMS CST) const;
    virtual QString TextoTributosItem(const Currency &vTotTrib) const;

    // xProd followed by TextoInfAdProduto; empty outside the item list.
    QString DescricaoProdutoImpressa(const TNFe &NFe, int Indice) const;

protected:
    // The class name of the "não implementado em" message.
    virtual QString NomeClasse() const;
    [[noreturn]] void NaoImplementado(const QString &Operacao) const;
    void Notification(TFiscalComponent *AComponent, TOperation Operation) override;

private:
    TFiscalNFe *m_fiscalNFe = nullptr;
    TfscTipoImpressao m_tipoDANFE = TfscTipoImpressao::tiRetrato;
    bool m_imprimindoCancelado = false;
};
