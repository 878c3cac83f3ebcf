/*
 * Joins an authority's protocol to a manifest. ProtocoloDoModelo builds a TProtocoloMDFe from the
 * protocol an answer reader filled, and ConferirDigestMDFe checks it against the manifest's
 * signature. CopiarProtocoloMDFe stores its fields in the manifest's procMDFe, and AnexarMDFeProc
 * wraps the manifest XML into an mdfeProc that becomes XMLOriginal. SalvarMDFeProcessado writes
 * XMLOriginal, so it only saves the joined protocol when it runs after AnexarMDFeProc.
 */
#include "fiscal/mdfe/MDFeAnexarProtocolo.h"

#include "fiscal/dfe/DFeXmlSignSupport.h"
#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uProtocoloLoteDFe.h"
#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uFiscalMDFe.h"
#include "fiscal/mdfe/uManifestos.h"
#include "fiscal/mdfe/uMDFe.h"

#include <QFile>

namespace mdfe {

TProtocoloMDFe ProtocoloDoModelo(const TProcMDFe &Protocolo, const QString &XML)
{
    TProtocoloMDFe r;
    // The key travels from TProcMDFe::chMDFe to TProtocoloMDFe::chMDFe beside the shared protocol
    // fields; the raw protMDFe text is kept apart in XML.
    CopiarCamposProtocoloDFe(r, &TProtocoloMDFe::chMDFe, Protocolo, &TProcMDFe::chMDFe);
    r.XML = XML;
    return r;
}

void ConferirDigestMDFe(const Manifesto &Item, const TProtocoloMDFe &Protocolo, bool IgnorarCaixa)
{
    if (!Item.Configuracoes().Geral().ValidarDigest || Protocolo.digVal.isEmpty())
        return;
    // With IgnorarCaixa, a digVal of "AbC=" matches a DigestValue of "abc="; without it they
    // differ and the exception is raised.
    const Qt::CaseSensitivity caixa = IgnorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (Protocolo.digVal.compare(Item.MDFe().signature.DigestValue, caixa) != 0)
        throw EFiscalMDFeException(QStringLiteral("DigestValue do documento ") + SomenteNumeros(Protocolo.chMDFe)
                                   + QStringLiteral(" não confere."));
}

void CopiarProtocoloMDFe(Manifesto &Item, const TProtocoloMDFe &Protocolo)
{
    CopiarCamposProtocoloDFe(Item.MDFe().procMDFe, &TProcMDFe::chMDFe, Protocolo, &TProtocoloMDFe::chMDFe);
}

void AnexarMDFeProc(Manifesto &Item, const QString &XMLMDFe, const TProtocoloMDFe &Protocolo,
                    const QString &Versao)
{
    TProcMDFe proc;
    // An XML declaration may only open a document, so the manifest's own declaration must go
    // before it is nested inside mdfeProc.
    proc.XML_MDFe = DFeXml::SemDeclaracao(XMLMDFe);
    proc.versao = Versao;
    if (DFeXml::BemFormado(Protocolo.XML)) {
        proc.XML_Prot = Protocolo.XML;
    } else {
        CopiarCamposProtocoloDFe(proc, &TProcMDFe::chMDFe, Protocolo, &TProtocoloMDFe::chMDFe);
        // The state comes from the UF code inside the access key, and the zone is taken at the
        // receipt time, so the rebuilt dhRecbto carries that state's offset.
        const QString fuso = ObterFusoHorario(CodigoParaUF(ExtrairCodigoUFChave(Protocolo.chMDFe)), Protocolo.dhRecbto);
        proc.XML_Prot = proc.TextoProtocolo(QStringLiteral("versao=\"") + EscaparTextoXML(Versao) + u'"', fuso);
    }
    // When generation fails, XMLOriginal is left unchanged.
    if (proc.GerarXML())
        Item.SetXMLOriginal(proc.Gerador.ArquivoFormatoXML);
}

void SalvarMDFeProcessado(Manifesto &Item)
{
    const TArquivosConfMDFe &arquivos = Item.Configuracoes().Arquivos();
    // Nothing is saved when saving is off, or when only processed manifests are saved and this one
    // is not.
    if (!arquivos.Salvar || (arquivos.SalvarApenasMDFeProcessados && !Item.Processado()))
        return;
    if (!Item.NomeArq.isEmpty() && QFile::exists(Item.NomeArq))
        Item.FiscalMDFe().SalvarXML(Item.NomeArq, Item.XMLOriginal());
    // An empty NomeArq differs from any non-empty computed name, so a manifest without a file is
    // written under its computed name.
    if (Item.CalcularNomeArquivoCompleto() != Item.NomeArq)
        Item.GravarXML();
}

} // namespace mdfe
