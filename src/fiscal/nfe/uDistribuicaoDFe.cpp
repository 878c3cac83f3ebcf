/*
 * Specializes the shared distribution service for NF-e. Clear resets the service and distribution
 * fields, and the endpoint is always the national one. The request carries the consChNFe key
 * query. Each unpacked document gets a file name by its schema and is saved under the event or
 * download folder the file settings give.
 */
#include "fiscal/nfe/uDistribuicaoDFe.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uDistDFeInt.h"
#include "fiscal/dfe/uRetDistDFeInt.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"

TDistribuicaoDFe::TDistribuicaoDFe(TFiscalNFe &AOwner) : TDistribuicaoDFeComum(AOwner, QStringLiteral("NFe"))
{
    TDistribuicaoDFe::Clear();
}

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear()
{
    // Calls the NF-e service Clear directly, then LimparDistribuicao resets the distribution
    // fields.
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stDistDFeInt;
    CodigoLayout = TLayOut::LayDistDFeInt;
    LimparDistribuicao();
    // The distribution point takes no SOAP header, whatever the layout.
    ElementoCorpo = QStringLiteral("nfeDistDFeInteresse");
    ElementoCabecalho.clear();
}

void TDistribuicaoDFe::DefinirURL()
{
    // AN selects the national endpoint whatever the issuer's state, for the configured environment
    // and layout version.
    LerEndpoint(FiscalNFe().GetNomeModeloDFe(), QStringLiteral("AN"), ConfiguracoesNFe().WebServices().Ambiente,
                CodigoLayout, VersaoDFToDbl(ConfiguracoesNFe().Geral().VersaoDF()));
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("NFeDistribuicaoDFe"), QStringLiteral("nfeDistDFeInteresse"));
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    TDistDFeInt pedido(VersaoDados, AtributoNamespaceNFe(), QStringLiteral("nfeDadosMsg"), QStringLiteral("consChNFe"),
                       QStringLiteral("chNFe"), true);
    pedido.tpAmb = ConfiguracoesNFe().WebServices().Ambiente;
    pedido.cUFAutor = cUFAutor;
    pedido.CNPJCPF = CNPJCPF;
    // The NSU values and the key are trimmed so stray spaces do not enter the request.
    pedido.ultNSU = ultNSU.trimmed();
    pedido.NSU = NSU.trimmed();
    pedido.chDFe = chNFe.trimmed();
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

QString TDistribuicaoDFe::NomeDoDocumento(const TdocZipCollectionItem &Documento) const
{
    switch (Documento.schema) {
    case TSchemaDFe::schresNFe: return Documento.resDFe.chDFe + QStringLiteral("-resNFe.xml");
    case TSchemaDFe::schresEvento:
        // The name is the event code's digits, then the key, then the sequence padded to two
        // digits (1 gives 01), then -resEventoNFe.xml.
        return SomenteNumeros(TipoEventoToCodigo(Documento.resEvento.tpEvento)) + Documento.resEvento.chDFe
               + IntParaStrZeros(Documento.resEvento.nSeqEvento, 2) + QStringLiteral("-resEventoNFe.xml");
    case TSchemaDFe::schprocNFe: return Documento.resDFe.chDFe + QStringLiteral("-nfe.xml");
    case TSchemaDFe::schprocEventoNFe: return SomenteNumeros(Documento.procEvento.Id) + QStringLiteral("-procEventoNFe.xml");
    // Other schemas get an empty name.
    default: return QString();
    }
}

void TDistribuicaoDFe::SalvarDocumento(const TdocZipCollectionItem &Documento, const QString &Nome)
{
    TArquivosConfNFe &arquivos = ConfiguracoesNFe().Arquivos();
    const bool evento = Documento.schema == TSchemaDFe::schresEvento || Documento.schema == TSchemaDFe::schprocEventoNFe;
    // Event summaries and event records are dropped unless SalvarEvento is on; invoice documents
    // always continue.
    if (evento && !arquivos.SalvarEvento)
        return;
    QDateTime data = QDateTime::currentDateTime();
    // With EmissaoPathNFe the folder date is the first one set among the invoice issue date, the
    // event summary date and the event record date; otherwise, or when none is set, it is the
    // current date.
    if (arquivos.EmissaoPathNFe) {
        if (!Documento.resDFe.dhEmi.isNull())
            data = Documento.resDFe.dhEmi;
        else if (!Documento.resEvento.dhEvento.isNull())
            data = Documento.resEvento.dhEvento;
        else if (!Documento.procEvento.dhEvento.isNull())
            data = Documento.procEvento.dhEvento;
    }
    QString pasta;
    if (Documento.schema == TSchemaDFe::schresEvento)
        pasta = arquivos.GetPathEvento(Documento.resEvento.tpEvento, Documento.resEvento.CNPJCPF, data);
    else if (Documento.schema == TSchemaDFe::schprocEventoNFe)
        pasta = arquivos.GetPathEvento(Documento.procEvento.tpEvento, Documento.procEvento.CNPJ, data);
    else
        pasta = arquivos.GetPathDownload(Documento.resDFe.xNome, Documento.resDFe.CNPJCPF, data);
    FiscalNFe().SalvarXML(Nome, Documento.XML, true, pasta);
}

bool TDistribuicaoDFe::TratarResposta()
{
    ExtrairResposta({"nfeDistDFeInteresseResult", "nfeResultMsg"});
    return LerDocumentosDistribuidos(ConfiguracoesNFe().Arquivos().Salvar);
}
