#include "fiscal/mdfe/uMDFeDistribuicaoDFe.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uDistDFeInt.h"
#include "fiscal/dfe/uRetDistDFeInt.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"

#include "platform/base/Exception.h"

namespace mdfe {

TDistribuicaoDFe::TDistribuicaoDFe(TFiscalMDFe &AOwner) : TMDFeWebService(AOwner)
{
    TDistribuicaoDFe::Clear();
}

TDistribuicaoDFe::~TDistribuicaoDFe() = default;

void TDistribuicaoDFe::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeDistDFeInt;
    CodigoLayout = TServicoMDFe::srvDistDFeInt;
    SufixoEnvio = QStringLiteral("con-dist-dfe");
    SufixoResposta = QStringLiteral("dist-dfe");
    m_retorno = std::make_unique<TRetDistDFeInt>(QStringLiteral("MDFe"));
    ListaArquivos.clear();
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
    pedido.chDFe = chMDFe.trimmed();
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    MensagemDados = pedido.Gerador.ArquivoFormatoXML;
}

QString TDistribuicaoDFe::NomeDoDocumento(const TdocZipCollectionItem &Documento) const
{
    switch (Documento.schema) {
    case TSchemaDFe::schprocMDFe: return Documento.resDFe.chDFe + QStringLiteral("-mdfe.xml");
    case TSchemaDFe::schprocEventoMDFe:
        return SomenteNumeros(Documento.procEvento.Id) + QStringLiteral("-procEventoMDFe.xml");
    default: return QString();
    }
}

void TDistribuicaoDFe::SalvarDocumento(const TdocZipCollectionItem &Documento, const QString &Nome)
{
    TArquivosConfMDFe &arquivos = ConfiguracoesMDFe().Arquivos();
    QDateTime data = QDateTime::currentDateTime();
    if (arquivos.EmissaoPathMDFe) {
        if (!Documento.resDFe.dhEmi.isNull())
            data = Documento.resDFe.dhEmi;
        else if (!Documento.procEvento.dhEvento.isNull())
            data = Documento.procEvento.dhEvento;
    }
    const QString pasta = Documento.schema == TSchemaDFe::schprocEventoMDFe
                              ? arquivos.GetPathEvento(Documento.procEvento.tpEvento, Documento.procEvento.CNPJ, data)
                              : arquivos.GetPathDownload(Documento.resDFe.xNome, Documento.resDFe.CNPJCPF, data);
    FiscalMDFe().SalvarXML(Nome, Documento.XML, true, pasta);
}

bool TDistribuicaoDFe::TratarResposta()
{
    ExtrairResposta({"mdfeDistDFeInteresseResult"});
    TRetDistDFeInt &r = *m_retorno;
    r.Leitor.Arquivo = RespostaXml;
    if (!r.LerXml() && !r.MensagemErro.isEmpty())
        throw Exception(r.MensagemErro);

    for (int i = 0; i < r.docZip.Count(); ++i) {
        const TdocZipCollectionItem &documento = r.docZip[i];
        if (documento.XML.isEmpty())
            continue;
        const QString nome = NomeDoDocumento(documento);
        if (nome.isEmpty())
            continue;
        ListaArquivos.append(nome);
        if (ConfiguracoesMDFe().Arquivos().Salvar)
            SalvarDocumento(documento, nome);
    }
    Mensagem = r.xMotivo;
    return r.cStat == 137 || r.cStat == 138;
}

QString TDistribuicaoDFe::GerarMsgLog()
{
    return m_retorno->TextoLog();
}

QString TDistribuicaoDFe::GerarMsgErro(const std::exception &)
{
    return QStringLiteral("WebService Distribuição de DFe:\r\n- Inativo ou Inoperante tente novamente.");
}

} // namespace mdfe
