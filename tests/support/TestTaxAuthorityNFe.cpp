/*
 * Runs a fake NF-e authority on the loopback HTTPS server, with one endpoint for each service
 * listed in kEnderecos. The constructor registers two steps with Servir. The first takes the next
 * programmed Comportamento for the service, and a programmed HTTP failure ends the request there.
 * The second wraps the answer document in a SOAP envelope. The handlers behind Estado::Atender
 * check the request's schema and signature, build the reply with RespostasSefaz, and record notes,
 * batches, voidings (inutilizações), events and CSC codes in one shared Estado. Autorização must
 * come first, because Consulta, Evento, Inutilizacao and Distribuicao read the notes it stores. An
 * asynchronous batch only gets its protocols through later RetAutorizacao polls. The public
 * setters and queries take the state's trava mutex before they touch it.
 */
#include "TestTaxAuthorityNFe.h"

#include "FiscalFixtures.h"
#include "TestCertificates.h"
#include "TestTaxAuthorityRespostas.h"
#include "TestTaxAuthorityXml.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>

#include <algorithm>
#include <mutex>

using namespace AutoridadeXml;
using S = TestTaxAuthorityNFe::Servico;

namespace {

// One row per service: the path served on the HTTPS server, and the name that Envelope puts into
// the SOAP answer.
struct EnderecoServico {
    S servico;
    const char *caminho;
    // The service's name in its WSDL namespace.
    const char *wsdl;
};

// Evento and EventoNacional have the same WSDL name but different paths (/ws and /an), so each
// gets its own URL in the table.
constexpr EnderecoServico kEnderecos[] = {
    {S::Status, "/ws/NFeStatusServico4.asmx", "NFeStatusServico4"},
    {S::Autorizacao, "/ws/NFeAutorizacao4.asmx", "NFeAutorizacao4"},
    {S::RetAutorizacao, "/ws/NFeRetAutorizacao4.asmx", "NFeRetAutorizacao4"},
    {S::Consulta, "/ws/NFeConsultaProtocolo4.asmx", "NFeConsultaProtocolo4"},
    {S::Inutilizacao, "/ws/NFeInutilizacao4.asmx", "NFeInutilizacao4"},
    {S::Evento, "/ws/NFeRecepcaoEvento4.asmx", "NFeRecepcaoEvento4"},
    {S::EventoNacional, "/an/NFeRecepcaoEvento4.asmx", "NFeRecepcaoEvento4"},
    {S::Cadastro, "/ws/CadConsultaCadastro4.asmx", "CadConsultaCadastro4"},
    {S::CSC, "/ws/CscNFCe.asmx", "CscNFCe"},
    {S::Distribuicao, "/an/NFeDistribuicaoDFe.asmx", "NFeDistribuicaoDFe"},
};

// Puts the name under the nfe/ folder of the fiscal schemas, e.g. "consStatServ_v4.00.xsd" becomes
// "nfe/consStatServ_v4.00.xsd".
QString Esquema(const QString &Relativo)
{
    return FiscalFixtures::EsquemaFiscal(QStringLiteral("nfe/") + Relativo);
}

// A payment of means "99" (other) without its description: refused by the
// authorities since the technical note of 2020 (rejection 441).
bool PagamentoOutrosSemDescricao(xmlNode *InfNFe)
{
    // One matching detPag is enough; an xPag of only spaces counts as missing because of
    // trimmed().
    for (xmlNode *detPag : Filhos(Filho(InfNFe, "pag"), "detPag")) {
        if (Valor(detPag, "tPag") == QLatin1String("99") && Valor(detPag, "xPag").trimmed().isEmpty())
            return true;
    }
    return false;
}

} // namespace

// What the authority keeps (named: the state object holds them).
namespace AutoridadeNFe {

using Recusa = RecusaAutoridadeTeste;

// One note the authority holds, keyed by chave in Estado::notas. Only ProtocoloDaNota creates it,
// and only for an authorised or denied result.
struct NotaGuardada {
    QString chave;
    QString cnpjEmitente;
    QString cnpjDestinatario;
    int mod = 55;
    int serie = 0;
    int nNF = 0;
    int cStat = 0;
    QString xMotivo;
    QString nProt;
    QString digVal;
    QDateTime dhRecbto;
    // protNFe and nfe are the raw XML that Distribuicao joins into an nfeProc and that Consulta
    // returns.
    QByteArray protNFe;
    QByteArray nfe;
    // procEventos grows by one procEventoNFe per accepted event, and Consulta returns them in that
    // order.
    QList<QByteArray> procEventos;
    // Keys "tpEvento|nSeqEvento" used to reject a repeated event with 573.
    QStringList eventos;
    // Taken from the shared nsu counter when stored; Distribuicao compares it with the client's
    // ultNSU.
    int nsu = 0;
};

// A batch is kept under its receipt. Its protocols are computed at reception, and emProcessamento
// counts the 105 answers still to give before 104.
struct Lote {
    QList<QByteArray> protocolos;
    int emProcessamento = 0;
};

} // namespace AutoridadeNFe

using namespace AutoridadeNFe;

struct TestTaxAuthorityNFe::Estado : EstadoAutoridadeTeste<S> {
    // False turns off the schema checks, the signature checks and the CNPJ-base check against the
    // certificate.
    bool conferir = true;
    // Answered by Status whenever the request passes the schema; DefinirStatusServico replaces it.
    Recusa status{107, QStringLiteral("Serviço em Operação")};
    QString motivoAutorizacao = QStringLiteral("Autorizado o uso da NF-e");
    // When set, an accepted cancellation (110111) is answered with 155 instead of 135.
    bool cancelamentoForaDoPrazo = false;
    // When set, Evento reverses only the order of the retEvento answers; the events are still
    // registered in request order.
    bool inverterEventos = false;
    // Key -> cStat given as the denial; it is checked after every rejection.
    QHash<QString, int> denegacoes;
    QHash<QString, Recusa> eventosForcados;
    // FIFO queue per service, consumed one behaviour per request by the first step in the
    // constructor.
    QMap<S, QList<Comportamento>> programacao;
    // A QMap, so Distribuicao and Inutilizacao walk the notes in key order, not in nsu order.
    QMap<QString, NotaGuardada> notas;
    QHash<QString, Lote> lotes;
    // Voided ranges as "CNPJ|mod|serie|nNFIni|nNFFin" strings, compared only as whole strings.
    QStringList inutilizacoes;
    // Pairs of (idCsc, code); the list starts with id 1.
    QList<QPair<int, QString>> codigosCsc{{1, QStringLiteral("0123456789ABCDEF0123456789ABCDEF")}};

    RespostasSefaz::Cabecalho Cabecalho() const { return RespostasSefaz::Cabecalho(); }

    // NovoProtocolo and NovoRecibo share sequencia, so their numbers interleave. For example,
    // sequencia 6 -> 7 gives 1000000007, of which the last 10 digits are kept.
    QString NovoProtocolo()
    {
        // 1 (state authority) + state + year + a sequence of 10 digits.
        return QStringLiteral("135") + QDate::currentDate().toString(QStringLiteral("yy"))
               + QString::number(++sequencia + 1000000000LL).right(10);
    }
    // For example, sequencia 7 -> 8 gives "351" + "100000000008", a 15-character receipt.
    QString NovoRecibo() { return QStringLiteral("351") + QString::number(++sequencia + 100000000000LL).right(12); }

    // Picks the handler for the service; each handler returns the inner document, not the
    // envelope.
    QByteArray Atender(S Servico, xmlNode *Pedido, const QByteArray &Texto);
    QByteArray Status(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray Autorizacao(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray ProtocoloDaNota(xmlNode *NFe);
    QByteArray RetAutorizacao(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray Consulta(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray Inutilizacao(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray Evento(xmlNode *Pedido, const QByteArray &Texto);
    RespostasSefaz::RespostaEvento RegistrarEvento(xmlNode *Evento);
    QByteArray Cadastro(xmlNode *Pedido);
    QByteArray CSC(xmlNode *Pedido);
    QByteArray Distribuicao(xmlNode *Pedido, const QByteArray &Texto);
    QString ConferirEsquema(const QByteArray &Texto, const QString &Arquivo);
    Recusa ConferirAssinaturaDe(xmlNode *Elemento, QString *Digest, QString *Cnpj);
};

// Schema check; records and gives the validator's message when invalid.
QString TestTaxAuthorityNFe::Estado::ConferirEsquema(const QByteArray &Texto, const QString &Arquivo)
{
    // With checks off, the empty result reads as valid to every caller.
    if (!conferir)
        return QString();
    const QString erro = ValidarEsquema(Texto, Esquema(Arquivo));
    if (!erro.isEmpty())
        Recusar(QStringLiteral("Esquema %1: %2").arg(Arquivo, erro));
    return erro;
}

Recusa TestTaxAuthorityNFe::Estado::ConferirAssinaturaDe(xmlNode *Elemento, QString *Digest, QString *Cnpj)
{
    // The DigestValue is read even when checks are off, so the protocol's digVal always echoes
    // what the signed note declared.
    xmlNode *referencia = Descendente(Filho(Filho(Elemento, "Signature"), "SignedInfo"), "Reference");
    *Digest = Valor(referencia, "DigestValue");
    // The digest of the request's own Reference stays the one taken above.
    return conferir ? ConferirAssinaturaContraCA(Elemento, nullptr, Cnpj) : Recusa{};
}

// Cadastro and CSC get no request text, so their requests are never checked against a schema.
QByteArray TestTaxAuthorityNFe::Estado::Atender(S Servico, xmlNode *Pedido, const QByteArray &Texto)
{
    switch (Servico) {
    case S::Status: return Status(Pedido, Texto);
    case S::Autorizacao: return Autorizacao(Pedido, Texto);
    case S::RetAutorizacao: return RetAutorizacao(Pedido, Texto);
    case S::Consulta: return Consulta(Pedido, Texto);
    case S::Inutilizacao: return Inutilizacao(Pedido, Texto);
    case S::Evento:
    case S::EventoNacional: return Evento(Pedido, Texto);
    case S::Cadastro: return Cadastro(Pedido);
    case S::CSC: return CSC(Pedido);
    case S::Distribuicao: return Distribuicao(Pedido, Texto);
    }
    // Reached only for a value outside the enumeration.
    return QByteArray();
}

// A schema failure answers 215; otherwise the configured status is sent.
QByteArray TestTaxAuthorityNFe::Estado::Status(xmlNode *, const QByteArray &Texto)
{
    if (!ConferirEsquema(Texto, QStringLiteral("consStatServ_v4.00.xsd")).isEmpty())
        return RespostasSefaz::RetConsStatServ(Cabecalho(), 215, QStringLiteral("Rejeição: Falha no schema XML"), 1);
    return RespostasSefaz::RetConsStatServ(Cabecalho(), status.cStat, status.xMotivo, 1);
}

// Computes one note's protNFe. The checks run in order and the first match wins: signature, CNPJ
// base, environment 2, payment 99 without xPag, a forced rejection, the same key already held
// (204), the same number under another key (539), then denial.
QByteArray TestTaxAuthorityNFe::Estado::ProtocoloDaNota(xmlNode *NFe)
{
    xmlNode *infNFe = Filho(NFe, "infNFe");
    xmlNode *ide = Filho(infNFe, "ide");
    // Drops the 3-character prefix of the Id, so an Id "NFe" + 44 digits gives the 44-digit key.
    const QString chave = Atributo(infNFe, "Id").mid(3);
    RespostasSefaz::Protocolo p;
    p.chNFe = chave;
    p.dhRecbtoUtc = QDateTime::currentDateTimeUtc();
    QString cnpjCertificado;
    const Recusa assinatura = ConferirAssinaturaDe(NFe, &p.digVal, &cnpjCertificado);
    const QString cnpjEmitente = Valor(Filho(infNFe, "emit"), "CNPJ");
    const int mod = Valor(ide, "mod").toInt();
    const int serie = Valor(ide, "serie").toInt();
    const int nNF = Valor(ide, "nNF").toInt();

    Recusa resultado{100, motivoAutorizacao};
    // Finds a held note with the same emitter, model, series and number under a different key; the
    // same key is handled by the 204 branch.
    const auto duplicada = std::find_if(notas.cbegin(), notas.cend(), [&](const NotaGuardada &n) {
        return n.chave != chave && n.cnpjEmitente == cnpjEmitente && n.mod == mod && n.serie == serie && n.nNF == nNF;
    });
    // Only the first 8 digits are compared, e.g. emitter 12345678000199 and certificate
    // 12345678000280 match.
    if (assinatura.cStat != 0)
        resultado = assinatura;
    else if (conferir && cnpjEmitente.left(8) != cnpjCertificado.left(8))
        resultado = {213, QStringLiteral("Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital")};
    else if (Valor(ide, "tpAmb") != QLatin1String("2"))
        resultado = {252, QStringLiteral("Rejeição: Ambiente informado diverge do Ambiente de recebimento")};
    else if (PagamentoOutrosSemDescricao(infNFe))
        resultado = {441, QStringLiteral("Rejeição: Descrição do meio de pagamento (xPag) não informada para meio de "
                                         "pagamento igual a 99-Outros")};
    else if (rejeicoes.contains(chave))
        resultado = rejeicoes.value(chave);
    else if (notas.contains(chave))
        resultado = {204, QStringLiteral("Rejeição: Duplicidade de NF-e [nProt:%1][dhAut:%2]")
                              .arg(notas[chave].nProt, RespostasSefaz::DataHora(notas[chave].dhRecbto))};
    else if (duplicada != notas.cend())
        resultado = {539, QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe:%1]")
                              .arg(duplicada->chave)};
    else if (denegacoes.contains(chave))
        resultado = {denegacoes.value(chave), QStringLiteral("Uso Denegado: Irregularidade fiscal do destinatário")};

    p.cStat = resultado.cStat;
    p.xMotivo = resultado.xMotivo;
    // Authorisation (100) and the denial codes 110, 301, 302 and 303 are stored; any other result
    // is sent back without storing anything.
    const bool registra = p.cStat == 100 || p.cStat == 110 || p.cStat == 301 || p.cStat == 302 || p.cStat == 303;
    if (!registra) {
        // A rejected protocol carries no digVal and no nProt.
        p.digVal.clear();
        return RespostasSefaz::ProtNFe(Cabecalho(), p, chavePem, certPem);
    }
    p.nProt = NovoProtocolo();
    // For keys in digestDivergente the protocol gets the base64 of a fixed other text, so its
    // digVal no longer matches the signed note.
    if (digestDivergente.contains(chave))
        p.digVal = QString::fromLatin1(QByteArray("outro documento 0123").toBase64());
    const QByteArray protocolo = RespostasSefaz::ProtNFe(Cabecalho(), p, chavePem, certPem);
    // Denied notes are stored too, so sending the same key again gets 204 and Consulta reports the
    // denial.
    NotaGuardada &nota = notas[chave];
    nota.chave = chave;
    nota.cnpjEmitente = cnpjEmitente;
    nota.cnpjDestinatario = Valor(Filho(infNFe, "dest"), "CNPJ");
    nota.mod = mod;
    nota.serie = serie;
    nota.nNF = nNF;
    nota.cStat = p.cStat;
    nota.xMotivo = p.xMotivo;
    nota.nProt = p.nProt;
    nota.digVal = p.digVal;
    nota.dhRecbto = p.dhRecbtoUtc;
    nota.protNFe = protocolo;
    // The NFe element is kept exactly as sent, signature included, for the nfeProc of the
    // distribution.
    nota.nfe = Texto(NFe);
    // Each stored note takes the next number of the shared counter, so nsu follows the order of
    // authorisation.
    nota.nsu = ++nsu;
    return protocolo;
}

// A wrong root or schema failure answers 225. With indSinc 1 the single note is answered at once;
// otherwise every note is checked and stored now, and its protocol waits under a new receipt that
// is returned with 103.
QByteArray TestTaxAuthorityNFe::Estado::Autorizacao(xmlNode *Pedido, const QByteArray &Texto)
{
    const RespostasSefaz::Cabecalho c = Cabecalho();
    if (NomeLocal(Pedido) != QLatin1String("enviNFe")
        || !ConferirEsquema(Texto, QStringLiteral("enviNFe_v4.00.xsd")).isEmpty())
        return RespostasSefaz::RetEnviNFe(c, 225, QStringLiteral("Rejeição: Falha no Schema XML do lote de NFe"),
                                          QString(), 0);
    const QList<xmlNode *> notasDoLote = Filhos(Pedido, "NFe");
    if (Valor(Pedido, "indSinc") == QLatin1String("1")) {
        if (notasDoLote.size() != 1)
            return RespostasSefaz::RetEnviNFe(
                c, 452, QStringLiteral("Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)"),
                QString(), 0);
        return RespostasSefaz::RetEnviNFeSincrono(c, ProtocoloDaNota(notasDoLote.first()));
    }
    Lote lote;
    // Copied when the batch is received, so changing the shared value later leaves existing
    // batches as they are.
    lote.emProcessamento = emProcessamento;
    for (xmlNode *nfe : notasDoLote)
        lote.protocolos.append(ProtocoloDaNota(nfe));
    const QString recibo = NovoRecibo();
    lotes.insert(recibo, lote);
    return RespostasSefaz::RetEnviNFe(c, 103, QStringLiteral("Lote recebido com sucesso"), recibo, 1);
}

// Each poll while emProcessamento > 0 counts one down. For example, with 2 the first two polls get
// 105 and the third gets 104. The batch is not removed, so later polls repeat 104 with the same
// protocols.
QByteArray TestTaxAuthorityNFe::Estado::RetAutorizacao(xmlNode *Pedido, const QByteArray &Texto)
{
    const RespostasSefaz::Cabecalho c = Cabecalho();
    const QString recibo = Valor(Pedido, "nRec");
    if (!ConferirEsquema(Texto, QStringLiteral("consReciNFe_v4.00.xsd")).isEmpty())
        return RespostasSefaz::RetConsReciNFe(c, recibo, 215, QStringLiteral("Rejeição: Falha no schema XML"), {});
    if (!lotes.contains(recibo))
        return RespostasSefaz::RetConsReciNFe(c, recibo, 106, QStringLiteral("Lote não localizado"), {});
    Lote &lote = lotes[recibo];
    if (lote.emProcessamento > 0) {
        --lote.emProcessamento;
        return RespostasSefaz::RetConsReciNFe(c, recibo, 105, QStringLiteral("Lote em processamento"), {});
    }
    return RespostasSefaz::RetConsReciNFe(c, recibo, 104, QStringLiteral("Lote processado"), lote.protocolos);
}

// Returns the stored cStat, the protNFe and all registered events. For a cancelled note (101) the
// stored authorisation motive is replaced.
QByteArray TestTaxAuthorityNFe::Estado::Consulta(xmlNode *Pedido, const QByteArray &Texto)
{
    const RespostasSefaz::Cabecalho c = Cabecalho();
    const QString chave = Valor(Pedido, "chNFe");
    if (!ConferirEsquema(Texto, QStringLiteral("consSitNFe_v4.00.xsd")).isEmpty())
        return RespostasSefaz::RetConsSitNFe(c, chave, 215, QStringLiteral("Rejeição: Falha no schema XML"), {}, {});
    if (!notas.contains(chave))
        return RespostasSefaz::RetConsSitNFe(
            c, chave, 217, QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"), {}, {});
    const NotaGuardada &nota = notas[chave];
    QString motivo = nota.xMotivo;
    if (nota.cStat == 101)
        motivo = QStringLiteral("Cancelamento de NF-e homologado");
    return RespostasSefaz::RetConsSitNFe(c, chave, nota.cStat, motivo, nota.protNFe, nota.procEventos);
}

// The fields are read before the schema check so that every rejection still echoes the range.
// After the signature, an identical range gets 563, a range holding a stored note gets 241, and
// otherwise the range is recorded and 102 is given.
QByteArray TestTaxAuthorityNFe::Estado::Inutilizacao(xmlNode *Pedido, const QByteArray &Texto)
{
    const RespostasSefaz::Cabecalho c = Cabecalho();
    xmlNode *inf = Filho(Pedido, "infInut");
    RespostasSefaz::Inutilizacao i;
    i.ano = Valor(inf, "ano").toInt();
    i.CNPJ = Valor(inf, "CNPJ");
    i.mod = Valor(inf, "mod").toInt();
    i.serie = Valor(inf, "serie").toInt();
    i.nNFIni = Valor(inf, "nNFIni").toInt();
    i.nNFFin = Valor(inf, "nNFFin").toInt();
    if (!ConferirEsquema(Texto, QStringLiteral("inutNFe_v4.00.xsd")).isEmpty())
        return RespostasSefaz::RetInutNFe(c, 215, QStringLiteral("Rejeição: Falha no schema XML"), i);
    QString digest;
    QString cnpj;
    const Recusa assinatura = ConferirAssinaturaDe(Pedido, &digest, &cnpj);
    if (assinatura.cStat != 0)
        return RespostasSefaz::RetInutNFe(c, assinatura.cStat, assinatura.xMotivo, i);
    // Only an identical range string counts as a repeat, e.g. "12345678000199|55|1|10|20"; an
    // overlapping range with other bounds is not refused here.
    const QString faixa = QStringLiteral("%1|%2|%3|%4|%5").arg(i.CNPJ).arg(i.mod).arg(i.serie).arg(i.nNFIni).arg(i.nNFFin);
    if (inutilizacoes.contains(faixa))
        return RespostasSefaz::RetInutNFe(
            c, 563, QStringLiteral("Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização"), i);
    // Inclusive bounds: a stored note with nNF 10 blocks the range 10..20. Denied notes block it
    // as well.
    for (const NotaGuardada &n : std::as_const(notas)) {
        if (n.cnpjEmitente == i.CNPJ && n.mod == i.mod && n.serie == i.serie && n.nNF >= i.nNFIni && n.nNF <= i.nNFFin)
            return RespostasSefaz::RetInutNFe(c, 241, QStringLiteral("Rejeição: Um número da faixa já foi utilizado"), i);
    }
    inutilizacoes.append(faixa);
    i.nProt = NovoProtocolo();
    return RespostasSefaz::RetInutNFe(c, 102, QStringLiteral("Inutilização de número homologado"), i);
}

// Checks one event; the first match wins. 135, 136 and 155 are accepted: they get a protocol, and
// when the note is held the event is recorded on it.
RespostasSefaz::RespostaEvento TestTaxAuthorityNFe::Estado::RegistrarEvento(xmlNode *Evento)
{
    xmlNode *inf = Filho(Evento, "infEvento");
    RespostasSefaz::RespostaEvento r;
    r.chNFe = Valor(inf, "chNFe");
    r.tpEvento = Valor(inf, "tpEvento");
    r.nSeqEvento = Valor(inf, "nSeqEvento").toInt();
    r.dhRegEventoUtc = QDateTime::currentDateTimeUtc();
    const QString descricao = Valor(Filho(inf, "detEvento"), "descEvento");
    // For example "110111|1"; only the same type with the same sequence counts as a repeat.
    const QString chaveEvento = r.tpEvento + u'|' + QString::number(r.nSeqEvento);
    QString digest;
    QString cnpj;
    const Recusa assinatura = ConferirAssinaturaDe(Evento, &digest, &cnpj);
    NotaGuardada *nota = notas.contains(r.chNFe) ? &notas[r.chNFe] : nullptr;
    // Types 110110 and 110111 require a held note; any other type on an unknown key is accepted as
    // 136.
    const bool daNota = r.tpEvento == QLatin1String("110110") || r.tpEvento == QLatin1String("110111");

    // A forced result overrides everything but a failed signature, including the duplicate and
    // cancelled-note checks.
    Recusa resultado{135, QStringLiteral("Evento registrado e vinculado a NF-e")};
    if (assinatura.cStat != 0)
        resultado = assinatura;
    else if (eventosForcados.contains(r.chNFe + u'|' + r.tpEvento))
        resultado = eventosForcados.value(r.chNFe + u'|' + r.tpEvento);
    else if (nota && nota->eventos.contains(chaveEvento))
        resultado = {573, QStringLiteral("Rejeição: Duplicidade de Evento")};
    else if (!nota && daNota)
        resultado = {217, QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")};
    else if (!nota)
        resultado = {136, QStringLiteral("Evento registrado, mas não vinculado a NF-e")};
    else if (daNota && nota->cStat == 101)
        resultado = {218, QStringLiteral("Rejeição: NF-e já está cancelada na base de dados da SEFAZ")};
    else if (r.tpEvento == QLatin1String("110111") && Valor(Filho(inf, "detEvento"), "nProt") != nota->nProt)
        resultado = {222, QStringLiteral("Rejeição: Protocolo de Autorização de Uso difere do cadastrado")};
    else if (r.tpEvento == QLatin1String("110111") && cancelamentoForaDoPrazo)
        resultado = {155, QStringLiteral("Cancelamento homologado fora de prazo")};

    r.cStat = resultado.cStat;
    r.xMotivo = resultado.xMotivo;
    // A refused event gets no protocol and is not recorded, so sending it again corrected is not a
    // duplicate.
    if (r.cStat != 135 && r.cStat != 136 && r.cStat != 155)
        return r;
    r.nProt = NovoProtocolo();
    r.xEvento = descricao + QStringLiteral(" registrado");
    // With 136 no note is held, so nothing is stored.
    if (nota) {
        nota->eventos.append(chaveEvento);
        if (r.tpEvento == QLatin1String("110111"))
            nota->cStat = 101;
        // The procEventoNFe joins the event as sent with a retEvento built from the same r.
        nota->procEventos.append(QByteArrayLiteral("<procEventoNFe versao=\"1.00\" "
                                                   "xmlns=\"http://www.portalfiscal.inf.br/nfe\">")
                                 + AutoridadeXml::Texto(Evento) + RespostasSefaz::RetEvento(Cabecalho(), r)
                                 + "</procEventoNFe>");
    }
    return r;
}

// The first event's type picks the schema for the whole batch. Once the schema passes, the batch
// gets 128 with one answer per event. Events are registered in order, so a second identical event
// in the same batch gets 573.
QByteArray TestTaxAuthorityNFe::Estado::Evento(xmlNode *Pedido, const QByteArray &Texto)
{
    const RespostasSefaz::Cabecalho c = Cabecalho();
    const QString idLote = Valor(Pedido, "idLote");
    const QList<xmlNode *> eventos = Filhos(Pedido, "evento");
    const QString tipo = eventos.isEmpty() ? QString() : Valor(eventos.first(), "tpEvento");
    const QString esquema = tipo == QLatin1String("110110")   ? QStringLiteral("evento_cce/envCCe_v1.00.xsd")
                            : tipo == QLatin1String("110111") ? QStringLiteral("evento_cancel/envEventoCancNFe_v1.00.xsd")
                                                              : QStringLiteral("evento_generico/envEvento_v1.00.xsd");
    if (!ConferirEsquema(Texto, esquema).isEmpty())
        return RespostasSefaz::RetEnvEvento(c, idLote, 215, QStringLiteral("Rejeição: Falha no schema XML"), {});
    QList<QByteArray> respostas;
    for (xmlNode *evento : eventos)
        respostas.append(RespostasSefaz::RetEvento(c, RegistrarEvento(evento)));
    if (inverterEventos)
        std::reverse(respostas.begin(), respostas.end());
    return RespostasSefaz::RetEnvEvento(c, idLote, 128, QStringLiteral("Lote de Evento Processado"), respostas);
}

// Has no schema or signature check; only the test certificate's CNPJ is found, and any other CNPJ
// gets the not-found answer.
QByteArray TestTaxAuthorityNFe::Estado::Cadastro(xmlNode *Pedido)
{
    xmlNode *inf = Filho(Pedido, "infCons");
    const QString uf = Valor(inf, "UF");
    const QString cnpj = Valor(inf, "CNPJ");
    if (cnpj != QLatin1String(TestCertificates::kCNPJ))
        return RespostasSefaz::RetConsCadNaoEncontrado(Cabecalho(), uf, cnpj);
    return RespostasSefaz::RetConsCad(Cabecalho(), uf, cnpj, QString::fromUtf8(TestCertificates::kRazaoSocial));
}

// indOp 2 adds a code, 3 revokes by idCsc, and any other value lists every code. For example, with
// the initial single code, a request gives id 2 and suffix "01", since size() is read before the
// append.
QByteArray TestTaxAuthorityNFe::Estado::CSC(xmlNode *Pedido)
{
    const int operacao = Valor(Pedido, "indOp").toInt();
    if (operacao == 2) {
        codigosCsc.append({codigosCsc.size() + 1, QStringLiteral("FEDCBA9876543210FEDCBA98765432%1").arg(int(codigosCsc.size()), 2, 10, QLatin1Char('0'))});
        return RespostasSefaz::RetAdmCscNFCe(Cabecalho(), 2, 151, QStringLiteral("Solicitação de novo CSC realizada com sucesso"),
                                             {codigosCsc.last()});
    }
    if (operacao == 3) {
        const int id = Valor(Descendente(Pedido, "dadosCsc"), "idCsc").toInt();
        // An unknown id removes nothing and still answers 152.
        codigosCsc.removeIf([id](const QPair<int, QString> &c) { return c.first == id; });
        return RespostasSefaz::RetAdmCscNFCe(Cabecalho(), 3, 152, QStringLiteral("Revogação de CSC realizada com sucesso"), {});
    }
    return RespostasSefaz::RetAdmCscNFCe(Cabecalho(), 1, 150, QStringLiteral("Consulta CSC realizada com sucesso"),
                                         codigosCsc);
}

// Returns every held note with nsu above ultNSU whose emitter or recipient is the requested CNPJ,
// all in one answer. For example, with notes 1, 2 and 3 and ultNSU 1, where the CNPJ matches 2 and
// 3, the answer is 138 with ultNSU 3 and maxNSU = the counter. With no matches the answer is 137
// and the client's ultNSU is echoed.
QByteArray TestTaxAuthorityNFe::Estado::Distribuicao(xmlNode *Pedido, const QByteArray &Texto)
{
    const RespostasSefaz::Cabecalho c = Cabecalho();
    const QString cnpj = Valor(Pedido, "CNPJ");
    const int ultimo = Valor(Pedido, "ultNSU").toInt();
    // NSUs are written as 15 digits with leading zeros, e.g. 3 -> 000000000000003.
    const auto nsu = [](int n) { return QString::number(n).rightJustified(15, u'0'); };
    if (!ConferirEsquema(Texto, QStringLiteral("dist_dfe/distDFeInt_v1.01.xsd")).isEmpty())
        return RespostasSefaz::RetDistDFeInt(c, 215, QStringLiteral("Rejeição: Falha no schema XML"), nsu(ultimo),
                                             nsu(this->nsu), {});
    QList<RespostasSefaz::DocumentoDistribuido> documentos;
    int maior = ultimo;
    // The map is walked in key order, so the documents are not sorted by NSU; maior keeps the
    // highest one.
    for (const NotaGuardada &n : std::as_const(notas)) {
        if (n.nsu <= ultimo || (n.cnpjDestinatario != cnpj && n.cnpjEmitente != cnpj))
            continue;
        const QByteArray proc = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                                                  "xmlns=\"http://www.portalfiscal.inf.br/nfe\">")
                                + n.nfe + n.protNFe + "</nfeProc>";
        // Each document is the gzip of its nfeProc, in base64, declared with the procNFe schema.
        documentos.append({nsu(n.nsu), QStringLiteral("procNFe_v4.00.xsd"), Gzip(proc).toBase64()});
        maior = std::max(maior, n.nsu);
    }
    if (documentos.isEmpty())
        return RespostasSefaz::RetDistDFeInt(c, 137, QStringLiteral("Nenhum documento localizado"), nsu(ultimo),
                                             nsu(this->nsu), {});
    return RespostasSefaz::RetDistDFeInt(c, 138, QStringLiteral("Documento localizado"), nsu(maior), nsu(this->nsu),
                                         documentos);
}

// The base class gets the new Estado, and m_estado downcasts that same object, so the base and
// this class share one state.
TestTaxAuthorityNFe::TestTaxAuthorityNFe()
    : TestTaxAuthorityComum(std::make_shared<Estado>()), m_estado(std::static_pointer_cast<Estado>(EstadoComum()))
{
    Servir(
        m_estado, kEnderecos,
        [](Estado &estado, const EnderecoServico &endereco, const TestTaxAuthority::Requisicao &,
           TestTaxAuthority::Resposta &resposta) -> std::optional<Comportamento> {
            Comportamento comportamento;
            // operator[] creates an empty queue on first use; with nothing queued the default
            // Comportamento is used.
            QList<Comportamento> &fila = estado.programacao[endereco.servico];
            if (!fila.isEmpty())
                comportamento = fila.takeFirst();
            if (comportamento.falharComHttp != 0) {
                resposta.status = comportamento.falharComHttp;
                resposta.corpo = RespostasSefaz::Falha(QStringLiteral("Serviço temporariamente indisponível"));
                // Returning no behaviour means the HTTP error and fault body are sent in place of
                // a document.
                return std::nullopt;
            }
            return comportamento;
        },
        [](const Comportamento &comportamento, const EnderecoServico &endereco, const QByteArray &documento,
           TestTaxAuthority::Resposta &resposta) {
            // Distribution answers go under nfeDistDFeInteresseResult; every other service answers
            // under nfeResultMsg.
            const QString resultado = endereco.servico == S::Distribuicao ? QStringLiteral("nfeDistDFeInteresseResult")
                                                                          : QStringLiteral("nfeResultMsg");
            resposta.corpo = RespostasSefaz::Envelope(QString::fromLatin1(endereco.wsdl), documento, resultado);
            resposta.atrasoMs = comportamento.atrasoMs;
            resposta.fecharSemResponder = comportamento.descartarResposta;
        });
}

TestTaxAuthorityNFe::~TestTaxAuthorityNFe() = default;

// Joins the service's path from kEnderecos to the HTTPS server's base URL.
QString TestTaxAuthorityNFe::Url(Servico S) const
{
    return m_https->Url(QString::fromLatin1(EnderecoDoServico(kEnderecos, S).caminho));
}

// Builds the INI text. Both environments (H, P) get the same local URLs. The SP sections carry the
// state services, and NFCe_SP adds the CSC endpoint and the fixed QR-code and query URLs. The AN
// sections carry the national event and distribution services. The SVC-AN and SVC-RS sections only
// redirect to NFe_SP through Usar=. That gives 6 sections per environment, e.g. [NFe_SP_H] through
// [NFe_SVC-RS_H].
QString TestTaxAuthorityNFe::TabelaServicos() const
{
    const QString estado = QStringLiteral("NfeStatusServico_4.00=%1\nNfeAutorizacao_4.00=%2\nNFeRetAutorizacao_4.00=%3\n"
                                          "NfeConsultaProtocolo_4.00=%4\nNfeInutilizacao_4.00=%5\nRecepcaoEvento_1.00=%6\n"
                                          "NfeConsultaCadastro_2.00=%7\n")
                               .arg(Url(S::Status), Url(S::Autorizacao), Url(S::RetAutorizacao), Url(S::Consulta),
                                    Url(S::Inutilizacao), Url(S::Evento), Url(S::Cadastro));
    const QString nfce = QStringLiteral("AdministrarCSCNFCe_1.00=%1\nURL-QRCode=https://www.homologacao.nfce.fazenda.sp."
                                        "gov.br/qrcode\nURL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/"
                                        "consulta\n")
                             .arg(Url(S::CSC));
    const QString nacional = QStringLiteral("RecepcaoEvento_1.00=%1\nNFeDistribuicaoDFe_1.01=%2\n")
                                 .arg(Url(S::EventoNacional), Url(S::Distribuicao));
    QString tabela = QStringLiteral("; Autoridade fiscal de teste\n");
    for (const char *ambiente : {"H", "P"}) {
        const QString a = QString::fromLatin1(ambiente);
        tabela += QStringLiteral("[NFe_SP_%1]\n%2\n[NFCe_SP_%1]\n%2%3\n").arg(a, estado, nfce);
        tabela += QStringLiteral("[NFe_AN_%1]\n%2\n[NFCe_AN_%1]\n%2\n").arg(a, nacional);
        for (const char *svc : {"SVC-AN", "SVC-RS"})
            tabela += QStringLiteral("[NFe_%1_%2]\nUsar=NFe_SP_%2\n").arg(QString::fromLatin1(svc), a);
    }
    return tabela;
}

void TestTaxAuthorityNFe::GravarTabelaServicos(const QString &Pasta) const
{
    // Writes the table into Pasta under the fixed name that the program looks for.
    GravarTabela(Pasta, QStringLiteral("FiscalNFeServicos.ini"), TabelaServicos());
}

// Like every setter and query below, it takes the state's trava mutex before touching the state.
void TestTaxAuthorityNFe::DefinirStatusServico(int cStat, const QString &xMotivo)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->status = {cStat, xMotivo};
}

// The given cStat becomes the denial code. Only 110, 301, 302 and 303 store the note; any other
// code only answers.
void TestTaxAuthorityNFe::Denegar(const QString &Chave, int cStat)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->denegacoes.insert(Chave, cStat);
}

// Applies to notes authorised after the call; notes already stored keep their motive.
void TestTaxAuthorityNFe::DefinirMotivoAutorizacao(const QString &xMotivo)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->motivoAutorizacao = xMotivo;
}

void TestTaxAuthorityNFe::DefinirCancelamentoForaDoPrazo(bool Valor)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->cancelamentoForaDoPrazo = Valor;
}

// The key "chave|tpEvento" matches the lookup in RegistrarEvento, so it applies to every sequence
// number of that type. A forced 135, 136 or 155 still records the event.
void TestTaxAuthorityNFe::ForcarResultadoDeEvento(const QString &Chave, const QString &TpEvento, int cStat,
                                                  const QString &xMotivo)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->eventosForcados.insert(Chave + u'|' + TpEvento, {cStat, xMotivo});
}

void TestTaxAuthorityNFe::InverterOrdemDasRespostasDeEventos(bool Valor)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->inverterEventos = Valor;
}

// Appends Vezes copies to the service's queue; zero or a negative count adds none.
void TestTaxAuthorityNFe::Programar(Servico S, const Comportamento &C, int Vezes)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    for (int i = 0; i < Vezes; ++i)
        m_estado->programacao[S].append(C);
}

void TestTaxAuthorityNFe::DefinirConferencia(bool Conferir)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->conferir = Conferir;
}

// Returns a copy taken under the mutex, or nullopt for an unknown key.
std::optional<TestTaxAuthorityNFe::NotaRegistrada> TestTaxAuthorityNFe::Nota(const QString &Chave) const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    if (!m_estado->notas.contains(Chave))
        return std::nullopt;
    const NotaGuardada &n = m_estado->notas[Chave];
    return NotaRegistrada{n.chave, n.cStat, n.nProt, n.digVal, n.eventos};
}

// Counts every held note, denied ones included.
int TestTaxAuthorityNFe::QuantidadeDeNotas() const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    return int(m_estado->notas.size());
}

// Returns a copy of the recorded range strings, in the order they were accepted.
QStringList TestTaxAuthorityNFe::Inutilizacoes() const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    return m_estado->inutilizacoes;
}
