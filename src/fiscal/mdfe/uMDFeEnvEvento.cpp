/*
 * Sends a single MDF-e event to the authority. DefinirURL picks the endpoint from the state code
 * inside the first event's key. DefinirDadosMsg requires exactly one event. It copies that event
 * into a new request carrying only the fields its kind uses, generates and signs the XML, and
 * validates it against the event schema and then the detail schema. It also writes the generated
 * Id back into the component's event. TratarResposta, on 135 or 136, pairs each event with its
 * answer by key digits, copies the protocol data and builds the procEventoMDFe text from the
 * signed message. It saves that text when saving is configured.
 */
#include "fiscal/mdfe/uMDFeEnvEvento.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeXmlSignSupport.h"
#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/mdfe/EFiscalMDFeException.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uConfiguracoesMDFe.h"
#include "fiscal/mdfe/uEventoMDFe.h"
#include "fiscal/mdfe/uRetEventoMDFe.h"

namespace mdfe {

namespace {

using TpEv = TfscTpEvento;

// The detail schema and element of an event kind; schErro for a kind without one.
struct DetalheEventoMDFe {
    // When the schema stays schErro, ValidarEvento skips the detail check.
    TSchemaMDFe schema = TSchemaMDFe::schErro;
    const char *elemento = "";
};

// A kind not listed below returns the default, with schErro and an empty element name.
DetalheEventoMDFe DetalheDoEventoMDFe(TfscTpEvento Tipo)
{
    switch (Tipo) {
    case TpEv::teCancelamento: return {TSchemaMDFe::schevCancMDFe, "evCancMDFe"};
    case TpEv::teEncerramento: return {TSchemaMDFe::schevEncMDFe, "evEncMDFe"};
    case TpEv::teInclusaoCondutor: return {TSchemaMDFe::schevIncCondutorMDFe, "evIncCondutorMDFe"};
    case TpEv::teInclusaoDFe: return {TSchemaMDFe::schevInclusaoDFeMDFe, "evIncDFeMDFe"};
    default: return {};
    }
}

// Copies an event of the component's request into the request to send,
// with the detail its kind carries.
void CopiarEventoMDFe(const TInfEvento &Origem, TInfEvento &Destino)
{
    Destino.tpAmb = Origem.tpAmb;
    Destino.CNPJ = Origem.CNPJ;
    Destino.cOrgao = Origem.cOrgao;
    Destino.chMDFe = Origem.chMDFe;
    Destino.dhEvento = Origem.dhEvento;
    Destino.tpEvento = Origem.tpEvento;
    Destino.nSeqEvento = Origem.nSeqEvento;
    Destino.versaoEvento = Origem.versaoEvento;
    const TDetEvento &o = Origem.detEvento;
    TDetEvento &d = Destino.detEvento;
    // Only the detail fields of the event's own kind are copied; the rest of Destino's detail
    // keeps its defaults. A kind without a case copies no detail at all.
    switch (Origem.tpEvento) {
    case TpEv::teCancelamento:
        d.nProt = o.nProt;
        d.xJust = o.xJust;
        break;
    case TpEv::teEncerramento:
        d.nProt = o.nProt;
        d.dtEnc = o.dtEnc;
        d.cUF = o.cUF;
        d.cMun = o.cMun;
        break;
    case TpEv::teInclusaoCondutor:
        d.xNome = o.xNome;
        d.CPF = o.CPF;
        break;
    case TpEv::teInclusaoDFe:
        d.nProt = o.nProt;
        d.cMunCarrega = o.cMunCarrega;
        d.xMunCarrega = o.xMunCarrega;
        // Each document of an inclusion is appended to the destination list, in the same order.
        for (const TInfDocEventoCollectionItem &doc : o.infDoc) {
            TInfDocEventoCollectionItem &novo = d.infDoc.Add();
            novo.cMunDescarga = doc.cMunDescarga;
            novo.xMunDescarga = doc.xMunDescarga;
            novo.chNFe = doc.chNFe;
        }
        break;
    default: break;
    }
}

// The first element of that name in the text, tags included; empty when absent.
QString PrimeiroElementoMDFe(const QString &Texto, const QString &Tag)
{
    // Finds "<Tag" followed by '>' or a space, then the first closing tag after it. For
    // "<infEventoX/><infEvento Id=\"a\">..</infEvento>", the first match is skipped because 'X'
    // follows. The second match is returned from its '<' through "</infEvento>".
    const QString fechamento = QStringLiteral("</") + Tag + u'>';
    for (qsizetype de = 0;;) {
        const qsizetype inicio = Texto.indexOf(u'<' + Tag, de);
        if (inicio < 0)
            return QString();
        const qsizetype depois = inicio + Tag.size() + 1;
        const QChar seguinte = depois < Texto.size() ? Texto.at(depois) : QChar();
        // The search restarts one character past the rejected match, so the loop always moves
        // forward and ends once indexOf finds no further match.
        de = inicio + 1;
        if (seguinte != u'>' && seguinte != u' ')
            continue;
        const qsizetype fim = Texto.indexOf(fechamento, inicio);
        // With no closing tag the result is empty. A nested element of the same name would end the
        // match at its own closing tag.
        return fim < 0 ? QString() : Texto.mid(inicio, fim + fechamento.size() - inicio);
    }
}

} // namespace

TMDFeEnvEvento::TMDFeEnvEvento(TFiscalMDFe &AOwner, TEventoMDFe &AEvento) : TEnvEventoDFe(AOwner, AEvento)
{
    // The qualified call runs this class's Clear during construction.
    TMDFeEnvEvento::Clear();
}

TMDFeEnvEvento::~TMDFeEnvEvento() = default;

void TMDFeEnvEvento::Clear()
{
    TMDFeWebService::Clear();
    CodigoStatus = TStatusFiscalMDFe::stMDFeEvento;
    CodigoLayout = TServicoMDFe::srvRecepcaoEvento;
    LimparEvento();
}

QString TMDFeEnvEvento::PastaEventos()
{
    // The folder follows the first event's type and m_cnpj.
    return ConfiguracoesMDFe().Arquivos().GetPathEvento(TipoDoPrimeiroEvento(), m_cnpj);
}

void TMDFeEnvEvento::DefinirURL()
{
    CodigoLayout = TServicoMDFe::srvRecepcaoEvento;
    const TInfEvento *primeiro = AdotarPrimeiroEvento();
    // With no event there is no key to read, so the base chooses the endpoint.
    if (!primeiro) {
        TMDFeWebService::DefinirURL();
        return;
    }
    // The state is taken from the digits of the key, and the endpoint is looked up for that state,
    // tpAmb and the configured VersaoDF.
    LerEndpoint(CodigoParaUF(ExtrairCodigoUFChave(SomenteNumeros(primeiro->chMDFe))), tpAmb,
                ConfiguracoesMDFe().Geral().VersaoDF);
}

void TMDFeEnvEvento::DefinirServicoEAction()
{
    DefinirServicoEAcao(QStringLiteral("MDFeRecepcaoEvento"), QStringLiteral("mdfeRecepcaoEvento"));
}

void TMDFeEnvEvento::DefinirDadosMsg()
{
    const int quantidade = m_evento.Evento.Count();
    if (quantidade != 1) {
        // The authority registers one event per call: a request of several
        // would answer for one while the caller takes all as sent.
        const QString texto = quantidade == 0 ? QStringLiteral("Nenhum Evento adicionado à solicitação")
                                              : QStringLiteral("Uma solicitação de evento do MDF-e leva um único "
                                                               "evento. Quantidade atual: ")
                                                    + QString::number(quantidade);
        // The log call takes tratado by reference; the exception is thrown whatever it reports.
        bool tratado = false;
        FiscalMDFe().FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
        throw EFiscalMDFeException(texto);
    }

    const TInfEvento &origem = m_evento.Evento[0].InfEvento;
    TEventoMDFe pedido;
    pedido.idLote = idLote;
    // Exactly one event is present at this point, checked above, so only index 0 is copied.
    CopiarEventoMDFe(origem, pedido.Evento.Add().InfEvento);
    const DetalheEventoMDFe detalhe = DetalheDoEventoMDFe(origem.tpEvento);
    pedido.Versao = VersaoDados;
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();

    // Signs eventoMDFe over infEvento. The steps after this work on MensagemDados.
    AssinarMensagem(pedido.Gerador.ArquivoFormatoXML, QStringLiteral("eventoMDFe"), QStringLiteral("infEvento"),
                    QStringLiteral("Falha ao assinar o Envio de Evento "));
    // The message goes on without its XML declaration.
    MensagemDados = DFeXml::SemDeclaracao(MensagemDados);
    ValidarEvento(detalhe.schema, QLatin1String(detalhe.elemento));
    // The Id generated for the request goes back to the caller's event. TratarResposta uses it to
    // name the saved procEventoMDFe file.
    m_evento.Evento[0].InfEvento.Id = pedido.Evento[0].InfEvento.Id;
}

void TMDFeEnvEvento::ValidarEvento(TSchemaMDFe SchemaDetalhe, const QString &ElementoDetalhe)
{
    // Cleared first so an earlier validation error is not left in place after a successful check.
    Mensagem.clear();
    const double versao = FiscalMDFe().StrToVersao(VersaoDados);
    QString erro;
    bool valido = FiscalMDFe().SSL().Validar(
        MensagemDados, FiscalMDFe().LocalizarSchemaServico(TServicoMDFe::srvRecepcaoEvento, versao), erro);
    // The detail is checked only after the whole event passes, and only for kinds that have a
    // detail schema.
    if (valido && SchemaDetalhe != TSchemaMDFe::schErro) {
        const QString abertura = u'<' + ElementoDetalhe + u'>';
        const QString fechamento = QStringLiteral("</") + ElementoDetalhe + u'>';
        // The opening tag is matched with no attributes, such as "<evCancMDFe>". If either tag is
        // missing, the detail checked is empty.
        const qsizetype inicio = MensagemDados.indexOf(abertura);
        const qsizetype fim = MensagemDados.indexOf(fechamento, inicio);
        const QString conteudo =
            inicio < 0 || fim < 0 ? QString() : MensagemDados.mid(inicio + abertura.size(), fim - inicio - abertura.size());
        // The detail is rebuilt as a standalone document with a declaration and the MDF-e
        // namespace, so its own schema can check it alone.
        const QString texto = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + ElementoDetalhe + u' '
                              + AtributoNamespaceMDFe() + u'>' + conteudo.trimmed() + fechamento;
        valido = FiscalMDFe().SSL().Validar(texto, FiscalMDFe().NomeArquivoSchema(SchemaDetalhe, versao), erro);
    }
    if (valido)
        return;
    // The validator's text stays in Mensagem and is also part of the exception message.
    Mensagem = erro;
    throw EFiscalMDFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + Mensagem);
}

QString TMDFeEnvEvento::ProcEventoMDFe(const QString &RespostaEvento, const QString &Versao) const
{
    // The escaped version attribute is reused on procEventoMDFe, eventoMDFe and retEventoMDFe.
    const QString atributo = QStringLiteral("versao=\"") + EscaparTextoXML(Versao) + u'"';
    // The event part is taken from the signed message (its infEvento and Signature elements), and
    // the authority's answer is wrapped unchanged in retEventoMDFe.
    return QStringLiteral("<procEventoMDFe ") + atributo + u' ' + AtributoNamespaceMDFe()
           + QStringLiteral("><eventoMDFe ") + atributo + u'>'
           + PrimeiroElementoMDFe(MensagemDados, QStringLiteral("infEvento"))
           + PrimeiroElementoMDFe(MensagemDados, QStringLiteral("Signature")) + QStringLiteral("</eventoMDFe><retEventoMDFe ")
           + atributo + u'>' + RespostaEvento + QStringLiteral("</retEventoMDFe></procEventoMDFe>");
}

bool TMDFeEnvEvento::TratarResposta()
{
    // idLote is copied back to the caller's event request before the answer is read.
    m_evento.idLote = idLote;
    ExtrairResposta({"mdfeRecepcaoEventoResult"});
    TRetEventoMDFe &r = *m_retorno;
    r.Leitor.Arquivo = RespostaXml;
    r.LerXml();
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    Mensagem = xMotivo;
    tpAmb = r.tpAmb;
    // Any other status returns false. cStat, xMotivo and Mensagem are filled, and no event is
    // updated.
    if (cStat != 135 && cStat != 136)
        return false;

    const QString versaoProc = FiscalMDFe().VersaoServicoMDFe(TServicoMDFe::srvRecepcaoEvento);
    for (int i = 0; i < m_evento.Evento.Count(); ++i) {
        TInfEventoCollectionItem &item = m_evento.Evento[i];
        const TInfEvento &evento = item.InfEvento;
        TRetInfEvento *resposta = nullptr;
        // The first answer item whose key digits equal the event's is used.
        for (int k = 0; k < r.retEvento.Count() && !resposta; ++k) {
            if (SomenteNumeros(r.retEvento[k].chMDFe) == SomenteNumeros(evento.chMDFe))
                resposta = &r.retEvento[k];
        }
        // An event with no matching answer item is left as it was.
        if (!resposta)
            continue;
        TRetInfEvento &dados = item.RetInfEvento;
        dados.tpAmb = resposta->tpAmb;
        dados.nProt = resposta->nProt;
        dados.dhRegEvento = resposta->dhRegEvento;
        dados.cStat = resposta->cStat;
        dados.xMotivo = resposta->xMotivo;

        const QString proc = ProcEventoMDFe(resposta->XML, versaoProc);
        if (ConfiguracoesMDFe().Arquivos().Salvar) {
            // The folder uses the type of event 0. A request holds only that one event, so this is
            // the current event's type.
            const QString pasta = ConfiguracoesMDFe().Arquivos().GetPathEvento(m_evento.Evento[0].InfEvento.tpEvento,
                                                                              evento.CNPJ);
            const QString nome = PathComBarra(pasta) + SomenteNumeros(evento.Id) + QStringLiteral("-procEventoMDFe.xml");
            // NomeArquivo is set only when the save succeeds.
            if (FiscalMDFe().SalvarXML(nome, proc)) {
                resposta->NomeArquivo = nome;
                dados.NomeArquivo = nome;
            }
        }
        // XML is replaced by the procEventoMDFe text on both the answer and the event, whether or
        // not it was saved.
        resposta->XML = proc;
        dados.XML = proc;
    }
    return true;
}

QString TMDFeEnvEvento::GerarMsgLog()
{
    // verAplic comes from the first answer item, and is empty when there is none.
    QString texto = FormatarLog("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                                "Status Descrição: %s \r\n",
                                {m_retorno->versao, TipoAmbienteToStr(m_retorno->tpAmb),
                                 m_retorno->retEvento.Count() > 0 ? m_retorno->retEvento[0].verAplic : QString(),
                                 QString::number(m_retorno->cStat), m_retorno->xMotivo});
    // The reception time is logged only when the answer has at least one item.
    if (m_retorno->retEvento.Count() > 0)
        texto += FormatarLog("Recebimento: %s \r\n", {FormatarDataHoraLog(m_retorno->retEvento[0].dhRegEvento)});
    return texto;
}

} // namespace mdfe
