/*
 * Links a DAMDFE printout to an MDF-e component, keeps the link on both sides and clears it when
 * the component is destroyed. It also resolves which manifests a call covers: the one given, every
 * one loaded, or one found by access key. Its print entry points only throw. When a manifest is
 * loaded, the PDF folder follows the MDF-e file settings.
 */
#include "fiscal/printing/uFiscalMDFeDAMDFeClass.h"

#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uFiscalMDFe.h"
#include "fiscal/mdfe/uMDFe.h"
#include "fiscal/mdfe/uManifestos.h"

#include "platform/base/Exception.h"

#include <utility>

TFiscalMDFeDAMDFeClass::TFiscalMDFeDAMDFeClass()
{
    m_fonte.Nome = TNomeFonte::nfArial;
}

TFiscalMDFeDAMDFeClass::~TFiscalMDFeDAMDFeClass() = default;

void TFiscalMDFeDAMDFeClass::SetFiscalMDFe(mdfe::TFiscalMDFe *AValue)
{
    if (AValue == m_fiscalMDFe)
        return;
    // exchange clears the field before the old component is told, so a call back with null returns
    // at the equality check. Setting the field before SetDAMDFE below does the same for a call
    // back with the same component.
    if (mdfe::TFiscalMDFe *anterior = std::exchange(m_fiscalMDFe, nullptr)) {
        RemoveFreeNotification(anterior);
        if (anterior->DAMDFE() == this)
            anterior->SetDAMDFE(nullptr);
    }
    if (AValue) {
        m_fiscalMDFe = AValue;
        FreeNotification(AValue);
        if (AValue->DAMDFE() != this)
            AValue->SetDAMDFE(this);
    }
}

void TFiscalMDFeDAMDFeClass::SetComponenteFiscal(TFiscalComponent *AValue)
{
    // Null passes through and unlinks; any component that is not an MDF-e one is rejected before
    // the link changes.
    if (AValue && !dynamic_cast<mdfe::TFiscalMDFe *>(AValue))
        throw EFiscalDFeException(QStringLiteral("DAMDFe deve ser do tipo TFiscalMDFe"));
    SetFiscalMDFe(static_cast<mdfe::TFiscalMDFe *>(AValue));
}

void TFiscalMDFeDAMDFeClass::Notification(TFiscalComponent *AComponent, TOperation Operation)
{
    TFiscalDFeReport::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent == m_fiscalMDFe)
        m_fiscalMDFe = nullptr;
}

QList<const mdfe::TMDFe *> TFiscalMDFeDAMDFeClass::MDFeDaChamada(const mdfe::TMDFe *MDFe) const
{
    // A given manifest is used alone; with no link, the list is empty.
    if (MDFe)
        return {MDFe};
    QList<const mdfe::TMDFe *> manifestos;
    if (m_fiscalMDFe) {
        const mdfe::TManifestos &carregados = m_fiscalMDFe->Manifestos();
        for (int i = 0; i < carregados.Count(); ++i)
            manifestos.append(&carregados.Items(i).MDFe());
    }
    return manifestos;
}

const mdfe::TMDFe *TFiscalMDFeDAMDFeClass::MDFeDaChave(const QString &Chave) const
{
    if (!m_fiscalMDFe)
        return nullptr;
    const mdfe::Manifesto *manifesto = m_fiscalMDFe->Manifestos().DaChave(Chave);
    // No linked component, or no manifest with that key, gives null.
    return manifesto ? &manifesto->MDFe() : nullptr;
}

void TFiscalMDFeDAMDFeClass::ImprimirDAMDFe(const mdfe::TMDFe *)
{
    // Raises a plain Exception whose message is only the operation's name.
    throw Exception(QStringLiteral("ImprimirDAMDFe"));
}

void TFiscalMDFeDAMDFeClass::ImprimirDAMDFePDF(const mdfe::TMDFe *)
{
    throw Exception(QStringLiteral("ImprimirDAMDFePDF"));
}

void TFiscalMDFeDAMDFeClass::ImprimirEVENTO(const mdfe::TMDFe *)
{
    throw Exception(QStringLiteral("ImprimirEVENTO"));
}

void TFiscalMDFeDAMDFeClass::ImprimirEVENTOPDF(const mdfe::TMDFe *)
{
    throw Exception(QStringLiteral("ImprimirEVENTOPDF"));
}

QString TFiscalMDFeDAMDFeClass::SepararPathPDF(const QString &APath)
{
    if (!m_fiscalMDFe || m_fiscalMDFe->Manifestos().Count() == 0)
        return TFiscalDFeReport::SepararPathPDF(APath);
    mdfe::TArquivosConfMDFe &arquivos = m_fiscalMDFe->Configuracoes().Arquivos();
    const mdfe::TMDFe &primeiro = m_fiscalMDFe->Manifestos().Items(0).MDFe();
    const QDateTime data = arquivos.EmissaoPathMDFe ? primeiro.ide.dhEmi : QDateTime::currentDateTime();
    // Only the first loaded manifest chooses the folder, under the fixed literal "MDFe", with its
    // issue date or the current date as EmissaoPathMDFe selects.
    return arquivos.GetPath(APath, QStringLiteral("MDFe"), primeiro.emit.CNPJCPF, data);
}
