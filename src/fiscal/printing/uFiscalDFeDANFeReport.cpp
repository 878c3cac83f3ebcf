/*
 * Links a DANFE printout to an NF-e component and supplies what every DANFE layout shares: the
 * invoices a call prints, the contingency digits, a PDF folder per issuer and date, and the text
 * rules that build item codes, units, quantities, notes and totals according to the printout's
 * switches. SetFiscalNFe keeps the link on both sides, and Notification drops it when the
 * component goes away. The base print and PDF entry points raise the not-implemented error.
 * ImprimirDANFECancelado sets the cancelled flag only while its ImprimirDANFE call runs.
 */
#include "fiscal/printing/uFiscalDFeDANFeReport.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/printing/fscFormatosImpressao.h"

namespace {

// "a: b;c: d; " of the free fields of the additional information.
template <typename Lista>
QString observacoes(const Lista &Itens)
{
    // An empty list yields an empty string without the trailing "; ". Any item makes the text
    // non-empty, because ": " is always written.
    QString texto;
    for (int i = 0; i < Itens.Count(); ++i) {
        texto += Itens[i].xCampo + QStringLiteral(": ") + Itens[i].xTexto;
        if (i + 1 < Itens.Count())
            texto += u';';
    }
    return texto.isEmpty() ? texto : texto + QStringLiteral("; ");
}

}  // namespace

TFiscalDFeDANFeReport::TFiscalDFeDANFeReport() = default;

TFiscalDFeDANFeReport::~TFiscalDFeDANFeReport() = default;

void TFiscalDFeDANFeReport::SetFiscalNFe(TFiscalNFe *AValue)
{
    // The field is set before SetDANFE is called below, so a call back into this method with the
    // same component returns here.
    if (AValue == m_fiscalNFe)
        return;
    // exchange clears the field before the old component is told, so a call back with null returns
    // at the equality check above.
    if (TFiscalNFe *anterior = std::exchange(m_fiscalNFe, nullptr)) {
        RemoveFreeNotification(anterior);
        if (anterior->DANFE() == this)
            anterior->SetDANFE(nullptr);
    }
    if (AValue) {
        m_fiscalNFe = AValue;
        // Registers for the opRemove notification, so Notification can clear the field when this
        // component is destroyed.
        FreeNotification(AValue);
        if (AValue->DANFE() != this)
            AValue->SetDANFE(this);
    }
}

void TFiscalDFeDANFeReport::Notification(TFiscalComponent *AComponent, TOperation Operation)
{
    TFiscalDFeReport::Notification(AComponent, Operation);
    // Only the removal of the linked component clears the link; every other notification is left
    // to the base handler.
    if (Operation == TOperation::opRemove && AComponent == m_fiscalNFe)
        m_fiscalNFe = nullptr;
}

QList<const TNFe *> TFiscalDFeDANFeReport::NFeDaChamada(const TNFe *NFe) const
{
    // A given invoice is printed alone. With none given and no linked component, the list is empty
    // and nothing is printed.
    if (NFe)
        return {NFe};
    QList<const TNFe *> notas;
    if (m_fiscalNFe) {
        const TNotasFiscais &carregadas = m_fiscalNFe->NotasFiscais();
        for (int i = 0; i < carregadas.Count(); ++i)
            notas.append(&carregadas.Items(i).NFe());
    }
    return notas;
}

QString TFiscalDFeDANFeReport::DadosContingencia(const TNFe &NFe) const
{
    // Uses the linked component when there is one; otherwise a default component is built for this
    // call alone.
    if (m_fiscalNFe)
        return m_fiscalNFe->GerarDadosContingencia(NFe);
    // A printout used on its own (no issuing window) asks a component of
    // its own: the rule belongs to the NF-e component.
    return TFiscalNFe().GerarDadosContingencia(NFe);
}

void TFiscalDFeDANFeReport::SetTipoDANFE(TfscTipoImpressao AValue)
{
    m_tipoDANFE = AValue;
}

QString TFiscalDFeDANFeReport::NomeClasse() const
{
    return QStringLiteral("TFiscalDFeDANFeReport");
}

void TFiscalDFeDANFeReport::NaoImplementado(const QString &Operacao) const
{
    // The message reads, for example, "ImprimirDANFE não implementado em: TFiscalDFeDANFeReport";
    // derived classes change the name through NomeClasse.
    throw EFiscalNFeException(Operacao + QStringLiteral(" não implementado em: ") + NomeClasse());
}

void TFiscalDFeDANFeReport::ImprimirDANFE(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFE"));
}

void TFiscalDFeDANFeReport::ImprimirDANFECancelado(const TNFe *NFe)
{
    // The guard sets the flag on construction and clears it in its destructor. The flag therefore
    // drops even when ImprimirDANFE throws, as the base version always does.
    struct Marca {
        bool &flag;
        explicit Marca(bool &f) : flag(f) { flag = true; }
        ~Marca() { flag = false; }
    } marca(m_imprimindoCancelado);
    ImprimirDANFE(NFe);
}

void TFiscalDFeDANFeReport::ImprimirDANFEResumido(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFEResumido"));
}

void TFiscalDFeDANFeReport::ImprimirDANFEPDF(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFEPDF"));
}

void TFiscalDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirDANFEResumidoPDF"));
}

void TFiscalDFeDANFeReport::ImprimirEVENTO(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirEVENTO"));
}

void TFiscalDFeDANFeReport::ImprimirEVENTOPDF(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirEVENTOPDF"));
}

void TFiscalDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirINUTILIZACAO"));
}

void TFiscalDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe *)
{
    NaoImplementado(QStringLiteral("ImprimirINUTILIZACAOPDF"));
}

QString TFiscalDFeDANFeReport::SepararPathPDF(const QString &APath)
{
    // With no component or no loaded invoice, the path comes back unchanged.
    if (!m_fiscalNFe || m_fiscalNFe->NotasFiscais().Count() == 0)
        return APath;
    TArquivosConfNFe &arquivos = m_fiscalNFe->Configuracoes().Arquivos();
    // Only the first loaded invoice chooses the folder, so every invoice of a batch shares it.
    const TNFe &primeira = m_fiscalNFe->NotasFiscais().Items(0).NFe();
    const QString literal = TArquivosConfNFe::LiteralPathNFe(primeira.ide.mod, m_fiscalNFe->GetNomeModeloDFe());
    // EmissaoPathNFe picks the invoice's issue date over the current date.
    const QDateTime data = arquivos.EmissaoPathNFe ? primeira.ide.dEmi : QDateTime::currentDateTime();
    return arquivos.GetPath(APath, literal, primeira.emit.CNPJCPF, data);
}

// ---- text rules ----

QString TFiscalDFeDANFeReport::TextoSeparadorDetalhe() const
{
    // The separator between a description and its details: a line break when details go on their
    // own lines, otherwise " - ".
    return QuebraLinhaEmDetalhamentos ? kQuebraDFe : QStringLiteral(" - ");
}

QString TFiscalDFeDANFeReport::TextoCodigoItem(const QString &cEAN, const QString &cProd) const
{
    const QString ean = cEAN.trimmed();
    // The EAN is used only when it is enabled, non-blank after trimming and not "SEM GTIN";
    // otherwise the trimmed product code is shown.
    if (ImprimeCodigoEan && !ean.isEmpty() && ean != QLatin1String("SEM GTIN"))
        return ean;
    return cProd.trimmed();
}

QString TFiscalDFeDANFeReport::TextoNomeEmitente(const QString &xNome, const QString &xFant) const
{
    // The trade name replaces the legal name only when it is enabled and not empty.
    return ImprimeNomeFantasia && !xFant.isEmpty() ? xFant : xNome;
}

QString TFiscalDFeDANFeReport::TextoUnidadeItem(const QString &uCom, const QString &uTrib) const
{
    QString texto = uCom.trimmed();
    // The taxable unit goes on a second line only when it is not blank: "UN" and "CX" give "UN", a
    // break, then "CX".
    if (!uTrib.trimmed().isEmpty())
        texto += kQuebraDFe + uTrib.trimmed();
    return texto;
}

QString TFiscalDFeDANFeReport::TextoQuantidadeItem(const Currency &qCom, const Currency &qTrib) const
{
    QString texto = FormatarQuantidade(qCom);
    // A second line appears only for a positive taxable quantity. Forcar keeps its default of
    // true, so both quantities always follow CasasDecimais.
    if (qTrib > Currency())
        texto += kQuebraDFe + FormatarQuantidade(qTrib);
    return texto;
}

QString TFiscalDFeDANFeReport::TextoValorUnitarioItem(double vUnCom, double vUnTrib) const
{
    QString texto = FormatarValorUnitario(vUnCom);
    if (vUnTrib > 0)
        texto += kQuebraDFe + FormatarValorUnitario(vUnTrib);
    return texto;
}

QString TFiscalDFeDANFeReport::TextoInfAdFisco(const TNFe &NFe) const
{
    QString texto = NFe.infAdic.infAdFisco;
    if (texto.isEmpty())
        return texto;
    // "; " is added only when complementary information follows and the fiscal text does not
    // already end in ';'.
    if (!NFe.infAdic.infCpl.isEmpty() && !texto.endsWith(u';'))
        texto += QStringLiteral("; ");
    return texto;
}

QString TFiscalDFeDANFeReport::TextoDocumentoRotulado(const QString &Documento) const
{
    if (Documento.isEmpty())
        return QString();
    // 14 characters are read as a CNPJ and any other non-empty length as a CPF. Both forms start
    // with a space.
    if (Documento.size() == 14)
        return QStringLiteral(" CNPJ: ") + FormatarCNPJ(Documento);
    return QStringLiteral(" CPF: ") + FormatarCPF(Documento);
}

QString TFiscalDFeDANFeReport::TextoInfAdProduto(const TNFe &NFe, int Indice) const
{
    // Text comes back only when the item information goes in the description and the index is
    // inside the item list.
    if (ExibeInforAdicProduto != TinfAdcProd::infDescricao || Indice < 0 || Indice >= NFe.det.Count())
        return QString();
    QString texto = NFe.det[Indice].infAdProd.trimmed();
    // Each ';' becomes the separator, and one more goes in front: with QuebraLinhaEmDetalhamentos
    // off, "Lote 1;Val 2" gives " - Lote 1 - Val 2".
    texto.replace(u';', TextoSeparadorDetalhe());
    return texto.isEmpty() ? texto : TextoSeparadorDetalhe() + texto;
}

QString TFiscalDFeDANFeReport::TextoInfComplementar(const TNFe &NFe) const
{
    return NFe.infAdic.infCpl;
}

QString TFiscalDFeDANFeReport::TextoObsContribuinte(const TNFe &NFe) const
{
    return observacoes(NFe.infAdic.obsCont);
}

QString TFiscalDFeDANFeReport::TextoObsFisco(const TNFe &NFe) const
{
    return observacoes(NFe.infAdic.obsFisco);
}

QString TFiscalDFeDANFeReport::TextoProcessosReferenciados(const TNFe &NFe) const
{
    const TprocRefCollection &processos = NFe.infAdic.procRef;
    QString texto;
    for (int i = 0; i < processos.Count(); ++i) {
        // Each process gives, for example, "PROCESSO OU ATO CONCESSÓRIO Nº: 123 - ORIGEM: "
        // followed by the description of its origin. Entries are joined and ended like
        // observacoes.
        texto += QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + processos[i].nProc + QStringLiteral(" - ORIGEM: ") +
                 OrigemProcessoToDescricao(processos[i].indProc);
        if (i + 1 < processos.Count())
            texto += u';';
    }
    return texto.isEmpty() ? texto : texto + QStringLiteral("; ");
}

QString TFiscalDFeDANFeReport::TextoValorTotalItem(const Currency &vDesc, const Currency &vProd) const
{
    // With ImprimeTotalLiquido, a product value of 100 with a discount of 10 prints the value 90.
    return FormatarValor(ImprimeTotalLiquido ? vProd - vDesc : vProd);
}

QString TFiscalDFeDANFeReport::TextoCSTItem(bool RegimeNormal, TfscCSOSN CSOSN, TfscCSTICMS CST) const
{
    // The regular regime shows the CST; any other regime shows the CSOSN.
    return RegimeNormal ? CSTICMSToStr(CST) : CSOSNToStr(CSOSN);
}

QString TFiscalDFeDANFeReport::TextoTributosItem(const Currency &vTotTrib) const
{
    // When per-item totals are hidden, a zero value is formatted rather than left blank.
    return FormatarValor(ExibeTotalTributosItem ? vTotTrib : Currency());
}

QString TFiscalDFeDANFeReport::DescricaoProdutoImpressa(const TNFe &NFe, int Indice) const
{
    if (Indice < 0 || Indice >= NFe.det.Count())
        return QString();
    return NFe.det[Indice].prod.xProd + TextoInfAdProduto(NFe, Indice);
}
