/*
 * Builds, signs and checks the request for the component's event batch, picks its endpoint, and
 * turns the authority's answer into results for each event. DefinirURL chooses the endpoint from
 * the first event alone. DefinirDadosMsg copies every event into a fresh TEventoNFe, generates its
 * XML, signs each evento separately, rebuilds the envelope in MensagemDados and writes the
 * generated Ids back into m_evento. TratarResposta then matches each sent event to its answer
 * entry and, for registered ones, builds procEventoNFe from the signed MensagemDados and the raw
 * RespostaXml, so both must still hold this exchange's text. The helpers find elements by plain
 * text search, not by parsing the XML.
 */
#include "fiscal/nfe/uNFeEnvEvento.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeXmlSignSupport.h"
#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uRetEventoNFe.h"

#include <optional>

namespace {

using E = TfscTpEvento;

// The n-th (from 1) element of that name, tags included; empty when absent.
QString ElementoDeOrdem(const QString &Texto, const QString &Tag, int Ordem)
{
    // An opening counts only when the name is followed by '>' or a space: with Tag "evento",
    // neither "<eventoX" nor "<evento" followed by a newline matches, while "<evento versao=...>"
    // does.
    const QString abertura = u'<' + Tag;
    const QString fechamento = QStringLiteral("</") + Tag + u'>';
    qsizetype de = 0;
    for (int n = 0;;) {
        const qsizetype inicio = Texto.indexOf(abertura, de);
        if (inicio < 0)
            return QString();
        const qsizetype depois = inicio + abertura.size();
        const QChar seguinte = depois < Texto.size() ? Texto.at(depois) : QChar();
        // A rejected opening resumes the search one character later.
        de = inicio + 1;
        if (seguinte != u'>' && seguinte != u' ')
            continue;
        // The element ends at the first closing tag of that name after its start; with no closing
        // tag the result is empty, even if earlier openings were counted.
        const qsizetype fim = Texto.indexOf(fechamento, inicio);
        if (fim < 0)
            return QString();
        // Ordem is 1-based: in "<evento>a</evento><evento>b</evento>", Ordem 2 returns the second
        // element with its tags; Ordem 0 or less never matches and the search ends empty.
        if (++n == Ordem)
            return Texto.mid(inicio, fim + fechamento.size() - inicio);
        // Counting resumes at the end tag, so same-named elements inside a counted one are not
        // counted.
        de = fim;
    }
}

// The content of an element (between its start and end tags).
QString ConteudoDoElemento(const QString &Elemento)
{
    // Content runs from the first '>' to the last "</": "<detEvento
    // versao=\"1.00\"><xJust>a</xJust></detEvento>" gives "<xJust>a</xJust>"; a self-closing or
    // unclosed element gives empty.
    const qsizetype abertura = Elemento.indexOf(u'>');
    const qsizetype fim = Elemento.lastIndexOf(QLatin1String("</"));
    return abertura < 0 || fim < abertura ? QString() : Elemento.mid(abertura + 1, fim - abertura - 1);
}

// The schema of an event kind's detail, none for a kind without one.
std::optional<TSchemaNFe> SchemaDoDetalhe(TfscTpEvento Tipo)
{
    // Any kind not listed yields nullopt, which makes DefinirDadosMsg throw instead of validating
    // details.
    switch (Tipo) {
    case E::teCCe: return TSchemaNFe::schEnvCCe;
    case E::teCancelamento: return TSchemaNFe::schEnvEventoCancNFe;
    case E::teManifDestConfirmacao: return TSchemaNFe::schManifDestConfirmacao;
    case E::teManifDestCiencia: return TSchemaNFe::schManifDestCiencia;
    case E::teManifDestDesconhecimento: return TSchemaNFe::schManifDestDesconhecimento;
    case E::teManifDestOperNaoRealizada: return TSchemaNFe::schManifDestOperNaoRealizada;
    case E::teEPECNFe: return TSchemaNFe::schEnvEPEC;
    case E::tePedProrrog1: return TSchemaNFe::schPedProrrog1;
    case E::tePedProrrog2: return TSchemaNFe::schPedProrrog2;
    case E::teCanPedProrrog1: return TSchemaNFe::schCanPedProrrog1;
    case E::teCanPedProrrog2: return TSchemaNFe::schCanPedProrrog2;
    case E::teCancelamentoPorSubstituicao: return TSchemaNFe::schCancSubst;
    default: return std::nullopt;
    }
}

// Copies an event of the component's batch into the request, with the
// detail its kind carries.
void CopiarEvento(const TInfEvento &Origem, TInfEvento &Destino, TfscTipoAmbiente Ambiente)
{
    // tpAmb comes from the sending service rather than from the source event; detail fields are
    // copied only for the kind that uses them.
    Destino.tpAmb = Ambiente;
    Destino.CNPJ = Origem.CNPJ;
    Destino.cOrgao = Origem.GetcOrgao();
    Destino.chNFe = Origem.chNFe;
    Destino.dhEvento = Origem.dhEvento;
    Destino.tpEvento = Origem.tpEvento;
    Destino.nSeqEvento = Origem.nSeqEvento;
    Destino.versaoEvento = Origem.versaoEvento;
    const TDetEvento &o = Origem.detEvento;
    TDetEvento &d = Destino.detEvento;
    switch (Origem.tpEvento) {
    case E::teCCe:
        d.xCorrecao = o.xCorrecao;
        d.SetxCondUso(o.xCondUso());
        break;
    case E::teCancelamento:
        d.nProt = o.nProt;
        d.xJust = o.xJust;
        break;
    case E::teManifDestOperNaoRealizada: d.xJust = o.xJust; break;
    case E::teEPECNFe:
        d.cOrgaoAutor = o.cOrgaoAutor;
        d.tpAutor = o.tpAutor;
        d.verAplic = o.verAplic;
        d.dhEmi = o.dhEmi;
        d.tpNF = o.tpNF;
        d.IE = o.IE;
        d.dest = o.dest;
        d.vNF = o.vNF;
        d.vICMS = o.vICMS;
        d.vST = o.vST;
        break;
    case E::tePedProrrog1:
    case E::tePedProrrog2:
        d.nProt = o.nProt;
        // Items are appended to whatever the destination already holds.
        for (const TitemPedidoCollectionItem &item : o.itemPedido) {
            TitemPedidoCollectionItem &novo = d.itemPedido.Add();
            novo.numItem = item.numItem;
            novo.qtdeItem = item.qtdeItem;
        }
        break;
    case E::teCanPedProrrog1:
    case E::teCanPedProrrog2:
        d.idPedidoCancelado = o.idPedidoCancelado;
        d.nProt = o.nProt;
        break;
    case E::teCancelamentoPorSubstituicao:
        d.cOrgaoAutor = o.cOrgaoAutor;
        d.tpAutor = o.tpAutor;
        d.verAplic = o.verAplic;
        d.nProt = o.nProt;
        d.xJust = o.xJust;
        d.chNFeRef = o.chNFeRef;
        break;
    // Kinds without a case here, the other manifestations among them, carry no detail fields
    // beyond the header.
    default: break;
    }
}

// Copies one event's answer fields into the batch item; XML and NomeArquivo are left alone, and
// TratarResposta sets or clears them afterwards.
void CopiarResposta(const TRetInfEvento &Origem, TRetInfEvento &Destino)
{
    Destino.Id = Origem.Id;
    Destino.tpAmb = Origem.tpAmb;
    Destino.verAplic = Origem.verAplic;
    Destino.cOrgao = Origem.cOrgao;
    Destino.cStat = Origem.cStat;
    Destino.xMotivo = Origem.xMotivo;
    Destino.chNFe = Origem.chNFe;
    Destino.tpEvento = Origem.tpEvento;
    Destino.xEvento = Origem.xEvento;
    Destino.nSeqEvento = Origem.nSeqEvento;
    Destino.CNPJDest = Origem.CNPJDest;
    Destino.emailDest = Origem.emailDest;
    Destino.cOrgaoAutor = Origem.cOrgaoAutor;
    Destino.dhRegEvento = Origem.dhRegEvento;
    Destino.nProt = Origem.nProt;
}

bool EventoRegistrado(int cStat)
{
    // These three answer codes count as registered; any other sends the event to NaoRegistrados
    // without a procEventoNFe.
    return cStat == 135 || cStat == 136 || cStat == 155;
}

// Kinds that go to the authority of the key's state; the others to the
// national one.
bool EventoDaUF(const QString &Codigo)
{
    // Exact kind codes as returned by GetTipoEvento; a code not in this list makes DefinirURL
    // switch to LayNFeEvento3 and the "AN" section.
    static const QStringList daUF{QStringLiteral("110110"), QStringLiteral("110111"), QStringLiteral("110112"),
                                  QStringLiteral("111500"), QStringLiteral("111501"), QStringLiteral("111502"),
                                  QStringLiteral("111503")};
    return daUF.contains(Codigo);
}

} // namespace

TNFeEnvEvento::TNFeEnvEvento(TFiscalNFe &AOwner, TEventoNFe &AEvento) : TEnvEventoDFe(AOwner, AEvento)
{
    // Runs this class's Clear, so a new service starts with the event status, the event layout and
    // an empty NaoRegistrados.
    TNFeEnvEvento::Clear();
}

TNFeEnvEvento::~TNFeEnvEvento() = default;

void TNFeEnvEvento::Clear()
{
    TNFeWebService::Clear();
    CodigoStatus = TStatusFiscalNFe::stNFeEvento;
    CodigoLayout = TLayOut::LayNFeEvento2;
    LimparEvento();
    // NaoRegistrados is otherwise only appended to, so without this it would accumulate across
    // sends.
    NaoRegistrados.clear();
}

QString TNFeEnvEvento::PastaEventos()
{
    // The folder follows the first event's kind and m_cnpj, even when later events in the batch
    // differ.
    return ConfiguracoesNFe().Arquivos().GetPathEvento(TipoDoPrimeiroEvento(), m_cnpj);
}

void TNFeEnvEvento::DefinirURL()
{
    // Reset on every call, so an EPEC or national layout chosen for an earlier batch does not
    // carry over.
    CodigoLayout = TLayOut::LayNFeEvento2;
    const TInfEvento *primeiro = AdotarPrimeiroEvento();
    // An empty batch falls back to the base endpoint choice.
    if (!primeiro) {
        TNFeWebService::DefinirURL();
        return;
    }
    const QString chave = SomenteNumeros(primeiro->chNFe);
    // Digits 21 and 22 of the key give the model: "65" selects the NFCe endpoints, anything else
    // NFe.
    const QString modelo = chave.mid(20, 2) == QLatin1String("65") ? QStringLiteral("NFCe") : QStringLiteral("NFe");
    // The section starts as the state coded in the key, not the configured one.
    QString uf = UFDaSecao(CodigoParaUF(ExtrairCodigoUFChave(chave)));
    const QString codigo = primeiro->GetTipoEvento();
    const TGeralConfNFe &geral = ConfiguracoesNFe().Geral();
    // Kind 110140 uses the EPEC layout at the key's state only when the configured state code is
    // 35 and the model is NFC-e; otherwise it is not in EventoDaUF's list and goes to "AN" with
    // LayNFeEvento3.
    if (codigo == QLatin1String("110140") && ConfiguracoesNFe().WebServices().UFCodigo() == 35
        && geral.ModeloDF() == TfscModeloDF::moNFCe) {
        CodigoLayout = TLayOut::LayNFeEventoEPEC;
    } else if (!EventoDaUF(codigo)) {
        CodigoLayout = TLayOut::LayNFeEvento3;
        uf = QStringLiteral("AN");
    }
    // One endpoint serves the whole batch, so every event goes where the first one decides.
    LerEndpoint(modelo, uf, ConfiguracoesNFe().WebServices().Ambiente, CodigoLayout, VersaoDFToDbl(geral.VersaoDF()));
}

void TNFeEnvEvento::DefinirServicoEAction()
{
    // Layout 4.00 uses its own service and operation names; every other version uses
    // RecepcaoEvento.
    if (ConfiguracoesNFe().Geral().VersaoDF() == TfscVersaoDF::ve400)
        DefinirServico40(QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("nfeRecepcaoEvento"));
    else
        DefinirServicoEAcao(QStringLiteral("RecepcaoEvento"));
}

void TNFeEnvEvento::DefinirDadosMsg()
{
    // A fresh request leaves the component's batch untouched, except for the Ids copied back at
    // the end.
    TEventoNFe pedido;
    pedido.idLote = idLote;
    std::optional<TSchemaNFe> schemaDetalhe;
    for (int i = 0; i < m_evento.Evento.Count(); ++i) {
        const TInfEvento &origem = m_evento.Evento[i].InfEvento;
        CopiarEvento(origem, pedido.Evento.Add().InfEvento, tpAmb);
        // This is overwritten on each pass, so the last event's kind picks the detail schema for
        // the whole batch; an empty batch leaves it unset and ends in the exception below.
        schemaDetalhe = SchemaDoDetalhe(origem.tpEvento);
    }
    pedido.Versao = VersaoDados;
    ConfigurarGeradorOpcoes(pedido.Gerador.Opcoes);
    pedido.GerarXML();
    const QString semAssinatura = pedido.Gerador.ArquivoFormatoXML;

    // Each event is signed on its own.
    const qsizetype primeiro = semAssinatura.indexOf(QLatin1String("<evento "));
    // The envelope's opening, up to the first "<evento ", loses its XML declaration; when no event
    // is found, both it and the event span are empty and nothing gets signed.
    const QString cabecalho = DFeXml::SemDeclaracao(semAssinatura.left(primeiro < 0 ? 0 : primeiro));
    const qsizetype fimLote = semAssinatura.lastIndexOf(QLatin1String("</envEvento>"));
    const QString eventos = primeiro < 0 || fimLote < primeiro ? QString() : semAssinatura.mid(primeiro, fimLote - primeiro);
    QString assinados;
    // Each slice runs from the current position through the next "</evento>" (9 characters), so
    // anything between two events is taken into the next slice.
    for (qsizetype de = 0; de < eventos.size();) {
        const qsizetype fim = eventos.indexOf(QLatin1String("</evento>"), de);
        if (fim < 0)
            break;
        const QString evento = eventos.mid(de, fim + 9 - de);
        de = fim + 9;
        // AssinarMensagem leaves the signed event in MensagemDados, which is read straight after,
        // so every pass overwrites it until the envelope is rebuilt below.
        AssinarMensagem(evento, QStringLiteral("evento"), QStringLiteral("infEvento"),
                        QStringLiteral("Falha ao assinar o Envio de Evento "));
        assinados += DFeXml::SemDeclaracao(MensagemDados);
    }
    // Header, signed events and closing tag form the message that is sent and later read by
    // ProcEventoNFe.
    MensagemDados = cabecalho + assinados + QStringLiteral("</envEvento>");

    Mensagem.clear();
    QString erro;
    const QString schemaEnvelope = FiscalNFe().GerarNomeArqSchema(CodigoLayout, FiscalNFe().StrToVersao(VersaoDados));
    const bool envelopeValido = FiscalNFe().SSL().Validar(MensagemDados, schemaEnvelope, erro);
    // Mensagem holds the envelope validator's text whether or not validation passed.
    Mensagem = erro;
    // Details are checked only when the envelope passed and a detail schema is known; an envelope
    // failure throws with the validator's text, and a missing schema with the fixed text when no
    // other text is set.
    if (envelopeValido && schemaDetalhe) {
        // Details are read from the unsigned XML, so the signatures play no part in their check.
        ValidarEventos(semAssinatura, *schemaDetalhe);
    } else {
        if (Mensagem.isEmpty() && !schemaDetalhe)
            Mensagem = QStringLiteral("Schema do Evento não foi definido");
        throw EFiscalNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + Mensagem);
    }
    // Ids generated by GerarXML are copied back by position; TratarResposta builds the saved file
    // name from them.
    for (int i = 0; i < m_evento.Evento.Count() && i < pedido.Evento.Count(); ++i)
        m_evento.Evento[i].InfEvento.Id = pedido.Evento[i].InfEvento.Id;
}

void TNFeEnvEvento::ValidarEventos(const QString &SemAssinatura, TSchemaNFe SchemaDetalhe)
{
    // One schema file, from the detail schema DefinirDadosMsg chose, serves every event.
    const QString arquivo = FiscalNFe().GerarNomeArqSchemaEvento(SchemaDetalhe, FiscalNFe().StrToVersao(VersaoDados));
    for (int i = 1;; ++i) {
        // Takes the first detEvento inside the i-th evento; the loop ends at the first event
        // without one, which is also how it stops after the last event.
        const QString detalhe = ElementoDeOrdem(ElementoDeOrdem(SemAssinatura, QStringLiteral("evento"), i),
                                                QStringLiteral("detEvento"), 1);
        if (detalhe.isEmpty())
            break;
        // Each detail is rewrapped with the data version and the NF-e namespace so it validates as
        // a standalone document; with VersaoDados "1.00" the start tag reads detEvento
        // versao="1.00" followed by the namespace attribute.
        const QString texto = QStringLiteral("<detEvento versao=\"") + VersaoDados + QStringLiteral("\" ")
                              + AtributoNamespaceNFe() + u'>' + ConteudoDoElemento(detalhe)
                              + QStringLiteral("</detEvento>");
        QString erro;
        // The first failing detail sets Mensagem and throws, and later details are not checked.
        if (!FiscalNFe().SSL().Validar(texto, arquivo, erro)) {
            Mensagem = erro;
            throw EFiscalNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + Mensagem);
        }
    }
}

void TNFeEnvEvento::DefinirParamsIntegrador()
{
    TNFeWebService::DefinirParamsIntegrador();
    // Only a batch whose first event is a cancellation adds NFC-e parameters, taken from the
    // component's first note when there is one.
    const bool cancelamento = m_evento.Evento.Count() > 0 && m_evento.Evento[0].InfEvento.tpEvento == E::teCancelamento;
    if (cancelamento && FiscalNFe().NotasFiscais().Count() > 0)
        AdicionarParamsIntegradorNFCe(FiscalNFe().NotasFiscais()[0].NFe());
    DefinirMetodoIntegrador(QStringLiteral("RecepcaoEvento"));
}

// Builds the proof of one registered event from text: Evento picks the signed event in
// MensagemDados and Resposta the answer's infEvento in RespostaXml, both 1-based; an ordinal past
// the end contributes empty text.
QString TNFeEnvEvento::ProcEventoNFe(int Evento, int Resposta, const QString &Versao) const
{
    // Versao is escaped once, and the same attribute goes on procEventoNFe, evento and retEvento.
    const QString atributo = QStringLiteral("versao=\"") + EscaparTextoXML(Versao) + u'"';
    const QString evento = ElementoDeOrdem(MensagemDados, QStringLiteral("evento"), Evento);
    // The Signature element is rebuilt from its three children found inside the signed event
    // rather than copied whole.
    return QStringLiteral("<procEventoNFe ") + atributo + u' ' + AtributoNamespaceNFe() + QStringLiteral("><evento ")
           + atributo + u'>' + ElementoDeOrdem(evento, QStringLiteral("infEvento"), 1)
           + QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">")
           + ElementoDeOrdem(evento, QStringLiteral("SignedInfo"), 1)
           + ElementoDeOrdem(evento, QStringLiteral("SignatureValue"), 1)
           + ElementoDeOrdem(evento, QStringLiteral("KeyInfo"), 1) + QStringLiteral("</Signature></evento><retEvento ")
           + atributo + u'>' + ElementoDeOrdem(RespostaXml, QStringLiteral("infEvento"), Resposta)
           + QStringLiteral("</retEvento></procEventoNFe>");
}

bool TNFeEnvEvento::TratarResposta()
{
    // The batch keeps the lot number it was sent with.
    m_evento.idLote = idLote;
    // The answer body may come under any of these three result names.
    ExtrairResposta({"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult", "nfeResultMsg"});
    TRetEventoNFe &r = *m_retorno;
    r.Leitor.Arquivo = RespostaXml;
    r.LerXml();
    cStat = r.cStat;
    xMotivo = r.xMotivo;
    Mensagem = xMotivo;
    tpAmb = r.tpAmb;
    // Any batch status other than 128 stops here: no event gets its answer, XML or file, and false
    // is returned with xMotivo in Mensagem.
    if (cStat != 128)
        return false;

    // The version attribute of every procEventoNFe comes from the parameters for LayNFeEvento2,
    // whatever layout sent the batch.
    const QString versaoProc = FiscalNFe().LerVersaoDeParams(TLayOut::LayNFeEvento2);
    for (int i = 0; i < m_evento.Evento.Count(); ++i) {
        TInfEventoCollectionItem &item = m_evento.Evento[i];
        const TInfEvento &evento = item.InfEvento;
        // The answer entry of this very event: key, kind and sequence.
        int j = 0;
        // Keys are compared as digits only; the first matching entry wins, and j holds its
        // position plus one, with 0 meaning none.
        for (int k = 0; k < r.retEvento.Count(); ++k) {
            const TRetInfEvento &e = r.retEvento[k].RetInfEvento;
            if (SomenteNumeros(e.chNFe) == SomenteNumeros(evento.chNFe) && e.tpEvento == evento.tpEvento
                && e.nSeqEvento == evento.nSeqEvento) {
                j = k + 1;
                break;
            }
        }
        // An unanswered event is listed with cStat 0 and empty reason texts.
        TDocumentoNaoConfirmado pendente{SomenteNumeros(evento.chNFe), evento.nSeqEvento, evento.GetTipoEvento(), 0,
                                         QString(), QString()};
        if (j == 0) {
            NaoRegistrados.append(pendente);
            continue;
        }
        TRetInfEvento &resposta = r.retEvento[j - 1].RetInfEvento;
        CopiarResposta(resposta, item.RetInfEvento);
        // A refused event keeps the copied answer but loses any XML, and is listed with the
        // authority's cStat and xMotivo.
        if (!EventoRegistrado(resposta.cStat)) {
            resposta.XML.clear();
            item.RetInfEvento.XML.clear();
            pendente.cStat = resposta.cStat;
            pendente.xMotivo = resposta.xMotivo;
            NaoRegistrados.append(pendente);
            continue;
        }
        // The i-th batch event is the (i+1)-th signed evento, and j, its position in r.retEvento,
        // is taken as the ordinal of infEvento in the raw answer.
        const QString proc = ProcEventoNFe(i + 1, j, versaoProc);
        if (ConfiguracoesNFe().Arquivos().Salvar) {
            const QString pasta = ConfiguracoesNFe().Arquivos().GetPathEvento(evento.tpEvento, evento.CNPJ);
            // The name is the digits of the event Id plus "-procEventoNFe.xml", in the folder for
            // the event's own kind and CNPJ.
            const QString nome = PathComBarra(pasta) + SomenteNumeros(evento.Id) + QStringLiteral("-procEventoNFe.xml");
            // NomeArquivo is set only when saving succeeded.
            if (FiscalNFe().SalvarXML(nome, proc)) {
                resposta.NomeArquivo = nome;
                item.RetInfEvento.NomeArquivo = nome;
            }
        }
        // Kept as written: its values stay escaped.
        resposta.XML = proc;
        item.RetInfEvento.XML = proc;
    }
    // True means the batch was processed, even if every event ended in NaoRegistrados.
    return true;
}

QString TNFeEnvEvento::GerarMsgLog()
{
    QString texto = FormatarLog("Versão Layout: %s \r\nAmbiente: %s \r\nVersão Aplicativo: %s \r\nStatus Código: %s \r\n"
                                "Status Descrição: %s \r\n",
                                {m_retorno->versao, TipoAmbienteToStr(m_retorno->tpAmb), m_retorno->verAplic,
                                 QString::number(m_retorno->cStat), m_retorno->xMotivo});
    // Only the first answer entry's registration time is logged, and none when the answer has no
    // entries.
    if (m_retorno->retEvento.Count() > 0)
        texto += FormatarLog("Recebimento: %s \r\n",
                             {FormatarDataHoraLog(m_retorno->retEvento[0].RetInfEvento.dhRegEvento)});
    return texto;
}
