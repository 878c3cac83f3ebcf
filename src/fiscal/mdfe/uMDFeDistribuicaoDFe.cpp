/*
 * Supplies the MDF-e parts of the common distribution query. DefinirURL and DefinirServicoEAction
 * choose the endpoint and SOAP action. DefinirDadosMsg builds the request from CNPJCPF, ultNSU,
 * NSU and the key, using the consChMDFe and chMDFe element names. TratarResposta hands the
 * extracted result to the base's LerDocumentosDistribuidos together with the Salvar setting.
 * NomeDoDocumento and SalvarDocumento are the per-document hooks that name and store what comes
 * back.
 */
#include "fiscal/mdfe/uMDFeDistribuicaoDFe.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uDistDFeInt.h"
#include "fiscal/dfe/uRetDistDFeInt.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"

namespace mdfe {

TDistribuicaoDFe::TDistribuicaoDFe(TFiscalMDFe &AOwner) : TDistribuicaoDFeComum(AOwner, QStringLiteral("MDFe"))
{
    TDistribuicaoDFe::Clear();
}

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeDistDFeInt;
    CodigoLayout = TServicoMDFe::srvDistDFeInt;
    // Also resets the distribution state kept by the common base.
    LimparDistribuicao();
}

void TDistribuicaoDFe::DefinirURL()
{
    CodigoLayout = TServicoMDFe::srvDistDFeInt;
    TMDFeWebService::DefinirURL();
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("MDFeDistribuicaoDFe"), QStringLiteral("mdfeDistDFeInteresse"));
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
    TDistDFeInt pedido(VersaoDados, AtributoNamespaceMDFe(), QString(), QStringLiteral("consChMDFe"),
                       QStringLiteral("chMDFe"), false);
    pedido.tpAmb = AmbienteConfigurado();
    pedido.CNPJCPF = CNPJCPF;
    pedido.ultNSU = ultNSU;
    pedido.NSU = NSU;
    // Spaces around a pasted key are dropped before it is sent.
    pedido.chDFe = chMDFe.trimmed();
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

QString TDistribuicaoDFe::NomeDoDocumento(const TdocZipCollectionItem &Documento) const
{
    switch (Documento.schema) {
    // A manifest is named after its key: "<key>-mdfe.xml".
    case TSchemaDFe::schprocMDFe: return Documento.resDFe.chDFe + QStringLiteral("-mdfe.xml");
    case TSchemaDFe::schprocEventoMDFe:
        // An event is named after the digits of its Id followed by "-procEventoMDFe.xml".
        return SomenteNumeros(Documento.procEvento.Id) + QStringLiteral("-procEventoMDFe.xml");
    // Any other schema gets an empty name.
    default: return QString();
    }
}

void TDistribuicaoDFe::SalvarDocumento(const TdocZipCollectionItem &Documento, const QString &Nome)
{
    TArquivosConfMDFe &arquivos = ConfiguracoesMDFe().Arquivos();
    QDateTime data = QDateTime::currentDateTime();
    // The document's own date is used only when EmissaoPathMDFe is set. The summary's dhEmi is
    // tried before the event's dhEvento. If both are null, or the setting is off, the current time
    // is used.
    if (arquivos.EmissaoPathMDFe) {
        if (!Documento.resDFe.dhEmi.isNull())
            data = Documento.resDFe.dhEmi;
        else if (!Documento.procEvento.dhEvento.isNull())
            data = Documento.procEvento.dhEvento;
    }
    // Events go to the event folder, chosen by event type and CNPJ. Everything else goes to the
    // download folder, chosen by issuer name and CNPJ/CPF.
    const QString pasta = Documento.schema == TSchemaDFe::schprocEventoMDFe
                              ? arquivos.GetPathEvento(Documento.procEvento.tpEvento, Documento.procEvento.CNPJ, data)
                              : arquivos.GetPathDownload(Documento.resDFe.xNome, Documento.resDFe.CNPJCPF, data);
    FiscalMDFe().SalvarXML(Nome, Documento.XML, true, pasta);
}

bool TDistribuicaoDFe::TratarResposta()
{
    ExtrairResposta({"mdfeDistDFeInteresseResult"});
    return LerDocumentosDistribuidos(ConfiguracoesMDFe().Arquivos().Salvar);
}

} // namespace mdfe
