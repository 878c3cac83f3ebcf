/*
 * A loopback MDF-e tax authority for tests, built on the shared HTTPS server. The constructor
 * passes Servir a preparer and an enveloper. The preparer either sends a queued one-time answer or
 * reads cUF from the mdfeCabecMsg header; the enveloper wraps the answer document in SOAP.
 * Estado::Atender sends each parsed message to one handler per service. Each handler checks the
 * schema and signature, then writes or reads the `manifestos` and `lotes` maps, so earlier
 * requests shape later answers: RetRecepcao reads what Recepcao stored, and Consulta, Evento,
 * NaoEncerrados and Distribuicao read what ProtocoloDoManifesto stored. Server threads touch this
 * state under Servir's lock, and each public method takes `trava` itself.
 */
#include "TestTaxAuthorityMDFe.h"

#include "FiscalFixtures.h"
#include "TestCertificates.h"
#include "TestTaxAuthorityRespostasMDFe.h"
#include "TestTaxAuthorityXml.h"

#include <QDir>
#include <QHash>
#include <QMap>

#include <mutex>

using namespace AutoridadeXml;
using SM = TestTaxAuthorityMDFe::Servico;

namespace {

// One service's row, found by EnderecoDoCaminho through an exact, case-sensitive match of
// `caminho` against the request path.
struct EnderecoServicoMDFe {
    SM servico;
    const char *caminho;
    // The service's name in its WSDL namespace and the answer's result element.
    const char *wsdl;
    const char *resultado;
};

// Row order matters: EnderecoDoServico returns the first row (Status) for a service missing from
// the table.
constexpr EnderecoServicoMDFe kEnderecosMDFe[] = {
    {SM::Status, "/ws/MDFeStatusServico/MDFeStatusServico.asmx", "MDFeStatusServico", "mdfeStatusServicoMDFResult"},
    {SM::Recepcao, "/ws/MDFeRecepcao/MDFeRecepcao.asmx", "MDFeRecepcao", "mdfeRecepcaoLoteResult"},
    {SM::RecepcaoSinc, "/ws/MDFeRecepcaoSinc/MDFeRecepcaoSinc.asmx", "MDFeRecepcaoSinc", "mdfeRecepcaoResult"},
    {SM::RetRecepcao, "/ws/MDFeRetRecepcao/MDFeRetRecepcao.asmx", "MDFeRetRecepcao", "mdfeRetRecepcaoResult"},
    {SM::Consulta, "/ws/MDFeConsulta/MDFeConsulta.asmx", "MDFeConsulta", "mdfeConsultaMDFResult"},
    {SM::Evento, "/ws/MDFeRecepcaoEvento/MDFeRecepcaoEvento.asmx", "MDFeRecepcaoEvento", "mdfeRecepcaoEventoResult"},
    {SM::NaoEncerrados, "/ws/MDFeConsNaoEnc/MDFeConsNaoEnc.asmx", "MDFeConsNaoEnc", "mdfeConsNaoEncResult"},
    {SM::Distribuicao, "/ws/MDFeDistribuicaoDFe/MDFeDistribuicaoDFe.asmx", "MDFeDistribuicaoDFe",
     "mdfeDistDFeInteresseResult"},
};

// Schema files live under "mdfe/" in the fiscal fixtures' schema folder.
QString EsquemaMDFe(const QString &Arquivo)
{
    return FiscalFixtures::EsquemaFiscal(QStringLiteral("mdfe/") + Arquivo);
}

// The detail schema of an event code; empty for a kind without one.
QString EsquemaDoDetalhe(const QString &TpEvento)
{
    // Evento checks the detail against this schema. Any other code, which gets an empty name, goes
    // through only the envelope schema.
    if (TpEvento == QLatin1String("110111"))
        return QStringLiteral("evCancMDFe_v3.00.xsd");
    if (TpEvento == QLatin1String("110112"))
        return QStringLiteral("evEncMDFe_v3.00.xsd");
    if (TpEvento == QLatin1String("110114"))
        return QStringLiteral("evIncCondutorMDFe_v3.00.xsd");
    if (TpEvento == QLatin1String("110115"))
        return QStringLiteral("evInclusaoDFeMDFe_v3.00.xsd");
    return QString();
}

} // namespace

// What the authority keeps (named: the state object holds them).
namespace AutoridadeMDFe {

using RecusaMDFe = RecusaAutoridadeTeste;

// One entry per key that was authorized (100 or 150). Rejected manifests are never stored, so
// later requests about them get 217.
struct ManifestoGuardado {
    QString chave;
    QString cnpjEmitente;
    // Starts at 100 or 150. RegistrarEvento moves it to 101 on cancellation or 132 on closing, and
    // after that it accepts no further event for the key.
    int cStat = 0;
    QString nProt;
    QString digVal;
    // Consulta returns the signed protocol, and Distribuicao wraps it with `mdfe`, the manifest's
    // serialized element, into an mdfeProc.
    QByteArray protMDFe;
    QByteArray mdfe;
    // Each registered event, wrapped with its answer, for Consulta. `eventos` keeps
    // "tpEvento|nSeqEvento" strings for Manifesto.
    QList<QByteArray> procEventos;
    QStringList eventos;
    // Taken from the shared `nsu` counter at authorization. Distribuicao sends the entries above
    // the request's ultNSU.
    int nsu = 0;
};

// A batch kept under its receipt number. Its protocols are built at reception. `emProcessamento`
// is copied from the setting at that moment, so a later DefinirConsultasEmProcessamento leaves
// existing batches unchanged.
struct LoteMDFe {
    QList<QByteArray> protocolos;
    int emProcessamento = 0;
};

} // namespace AutoridadeMDFe

using namespace AutoridadeMDFe;

struct TestTaxAuthorityMDFe::Estado : EstadoAutoridadeTeste<SM> {
    // Keys that get 150 instead of 100, unless an earlier check rejects them.
    QStringList foraDoPrazo;
    // Raw bodies per service, taken first-in first-out before any parsing of the request.
    QMap<SM, QList<QByteArray>> respostasProgramadas;
    // A QMap, so NaoEncerrados and Distribuicao walk manifests in key order, not in arrival order.
    QMap<QString, ManifestoGuardado> manifestos;
    QHash<QString, LoteMDFe> lotes;
    // The state of the request being answered, from its SOAP header.
    int cUF = 35;

    // Only cUF is set; every other header field keeps its default.
    RespostasMDFe::Cabecalho Cabecalho() const
    {
        RespostasMDFe::Cabecalho c;
        c.cUF = cUF;
        return c;
    }
    // NovoProtocolo and NovoRecibo share the `sequencia` counter, so no number repeats across
    // protocols and receipts. Adding 1000000000 and keeping the last 10 digits gives a fixed
    // width: sequence 7 becomes "1000000007". The whole number is 15 characters.
    QString NovoProtocolo()
    {
        // 9 (shared authority) + state + year + a sequence of 10 digits.
        return QStringLiteral("943") + QDate::currentDate().toString(QStringLiteral("yy"))
               + QString::number(++sequencia + 1000000000LL).right(10);
    }
    // The same counter, padded to 12 digits: sequence 8 becomes "100000000008", for 15 characters
    // after "943".
    QString NovoRecibo() { return QStringLiteral("943") + QString::number(++sequencia + 100000000000LL).right(12); }

    // Called by Servir under `trava` with the root element of the SOAP message and that message's
    // text.
    QByteArray Atender(SM Servico, xmlNode *Pedido, const QByteArray &Texto);
    bool ConferirEsquema(const QByteArray &Texto, const QString &Arquivo);
    RecusaMDFe ConferirAssinaturaDe(xmlNode *Elemento, QString *Digest, QString *Cnpj);
    QByteArray ProtocoloDoManifesto(xmlNode *MDFe, RecusaMDFe *Resultado);
    QByteArray Status(const QByteArray &Texto);
    QByteArray Recepcao(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray RecepcaoSinc(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray RetRecepcao(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray Consulta(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray Evento(xmlNode *Pedido, const QByteArray &Texto);
    RecusaMDFe RegistrarEvento(xmlNode *Inf, const QString &TpEvento);
    QByteArray NaoEncerrados(xmlNode *Pedido, const QByteArray &Texto);
    QByteArray Distribuicao(xmlNode *Pedido);
};

// Records each schema failure in `recusas` and returns true only when the text validates.
bool TestTaxAuthorityMDFe::Estado::ConferirEsquema(const QByteArray &Texto, const QString &Arquivo)
{
    const QString erro = ValidarEsquema(Texto, EsquemaMDFe(Arquivo));
    if (!erro.isEmpty())
        Recusar(QStringLiteral("Esquema %1: %2").arg(Arquivo, erro));
    return erro.isEmpty();
}

// Signature check against the test CA; a failure gives 290 or 297 and is recorded.
RecusaMDFe TestTaxAuthorityMDFe::Estado::ConferirAssinaturaDe(xmlNode *Elemento, QString *Digest, QString *Cnpj)
{
    return ConferirAssinaturaContraCA(Elemento, Digest, Cnpj);
}

// Every service has its handler. The final return is reached only for a value outside the
// enumerators.
QByteArray TestTaxAuthorityMDFe::Estado::Atender(SM Servico, xmlNode *Pedido, const QByteArray &Texto)
{
    switch (Servico) {
    case SM::Status: return Status(Texto);
    case SM::Recepcao: return Recepcao(Pedido, Texto);
    case SM::RecepcaoSinc: return RecepcaoSinc(Pedido, Texto);
    case SM::RetRecepcao: return RetRecepcao(Pedido, Texto);
    case SM::Consulta: return Consulta(Pedido, Texto);
    case SM::Evento: return Evento(Pedido, Texto);
    case SM::NaoEncerrados: return NaoEncerrados(Pedido, Texto);
    case SM::Distribuicao: return Distribuicao(Pedido);
    }
    return QByteArray();
}

// Only the schema is checked; any valid request gets 107.
QByteArray TestTaxAuthorityMDFe::Estado::Status(const QByteArray &Texto)
{
    if (!ConferirEsquema(Texto, QStringLiteral("consStatServMDFe_v3.00.xsd")))
        return RespostasMDFe::RetConsStatServMDFe(Cabecalho(), 215, QStringLiteral("Rejeição: Falha no schema XML"), 1);
    return RespostasMDFe::RetConsStatServMDFe(Cabecalho(), 107, QStringLiteral("Serviço em Operação"), 1);
}

// The key is the Id attribute without its first four characters. Only the first 8 characters of
// each CNPJ are compared. The checks run in order and the first one that fails decides.
QByteArray TestTaxAuthorityMDFe::Estado::ProtocoloDoManifesto(xmlNode *MDFe, RecusaMDFe *Resultado)
{
    xmlNode *infMDFe = Filho(MDFe, "infMDFe");
    const QString chave = Atributo(infMDFe, "Id").mid(4);
    const QString cnpjEmitente = Valor(Filho(infMDFe, "emit"), "CNPJ");
    RespostasMDFe::Protocolo p;
    p.chMDFe = chave;
    p.dhRecbtoUtc = QDateTime::currentDateTimeUtc();
    QString cnpjCertificado;
    const RecusaMDFe assinatura = ConferirAssinaturaDe(MDFe, &p.digVal, &cnpjCertificado);

    // Priority example: a key set by Rejeitar that was also authorized before gets the test's
    // rejection, not 204, because rejeicoes is checked first.
    RecusaMDFe resultado{100, QStringLiteral("Autorizado o uso do MDF-e")};
    if (assinatura.cStat != 0)
        resultado = assinatura;
    else if (cnpjEmitente.left(8) != cnpjCertificado.left(8))
        resultado = {213, QStringLiteral("Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital")};
    else if (Valor(Filho(infMDFe, "ide"), "tpAmb") != QLatin1String("2"))
        resultado = {252, QStringLiteral("Rejeição: Ambiente informado diverge do Ambiente de recebimento")};
    else if (rejeicoes.contains(chave))
        resultado = rejeicoes.value(chave);
    else if (manifestos.contains(chave))
        resultado = {204, QStringLiteral("Rejeição: Duplicidade de MDF-e [nProt:%1]").arg(manifestos[chave].nProt)};
    else if (foraDoPrazo.contains(chave))
        resultado = {150, QStringLiteral("Autorizado o uso do MDF-e, autorização concedida fora de prazo")};

    p.cStat = resultado.cStat;
    p.xMotivo = resultado.xMotivo;
    *Resultado = resultado;
    // A rejection gets a signed protocol with no nProt and no digVal, and nothing is stored.
    // Sending the same key again is therefore judged afresh, not as a duplicate.
    if (p.cStat != 100 && p.cStat != 150) {
        p.digVal.clear();
        return RespostasMDFe::ProtMDFe(Cabecalho(), p, chavePem, certPem);
    }
    // A protocol number is minted only for 100 or 150.
    p.nProt = NovoProtocolo();
    // Replaces the digest with the base64 of a fixed text, so a client comparing digVal with its
    // own digest sees a mismatch. `m.digVal` also keeps this altered value.
    if (digestDivergente.contains(chave))
        p.digVal = QString::fromLatin1(QByteArray("outro documento 0123").toBase64());
    const QByteArray protocolo = RespostasMDFe::ProtMDFe(Cabecalho(), p, chavePem, certPem);
    // This entry is always new here, because a stored key returns 204 above before reaching this
    // point.
    ManifestoGuardado &m = manifestos[chave];
    m.chave = chave;
    m.cnpjEmitente = cnpjEmitente;
    m.cStat = p.cStat;
    m.nProt = p.nProt;
    m.digVal = p.digVal;
    m.protMDFe = protocolo;
    m.mdfe = Texto(MDFe);
    m.nsu = ++nsu;
    return protocolo;
}

// The receipt is 103 whenever the batch passes the schema, even if every manifest in it is
// rejected. The outcomes reach the client only through RetRecepcao.
QByteArray TestTaxAuthorityMDFe::Estado::Recepcao(xmlNode *Pedido, const QByteArray &Texto)
{
    if (NomeLocal(Pedido) != QLatin1String("enviMDFe") || !ConferirEsquema(Texto, QStringLiteral("enviMDFe_v3.00.xsd")))
        return RespostasMDFe::RetEnviMDFe(Cabecalho(), 215, QStringLiteral("Rejeição: Falha no schema XML"), QString(), 0);
    // Copy of the current setting, counted down by RetRecepcao for this batch alone.
    LoteMDFe lote;
    lote.emProcessamento = emProcessamento;
    RecusaMDFe resultado;
    for (xmlNode *mdfe : Filhos(Pedido, "MDFe"))
        lote.protocolos.append(ProtocoloDoManifesto(mdfe, &resultado));
    const QString recibo = NovoRecibo();
    lotes.insert(recibo, lote);
    return RespostasMDFe::RetEnviMDFe(Cabecalho(), 103, QStringLiteral("Lote recebido com sucesso"), recibo, 1);
}

// Only a bare MDFe root is accepted. For both 100 and 150 the outer status is 100, and the
// enclosed protocol carries the real code.
QByteArray TestTaxAuthorityMDFe::Estado::RecepcaoSinc(xmlNode *Pedido, const QByteArray &Texto)
{
    if (NomeLocal(Pedido) != QLatin1String("MDFe") || !ConferirEsquema(Texto, QStringLiteral("mdfe_v3.00.xsd")))
        return RespostasMDFe::RetMDFe(Cabecalho(), 215, QStringLiteral("Rejeição: Falha no schema XML"), QByteArray());
    RecusaMDFe resultado;
    const QByteArray protocolo = ProtocoloDoManifesto(Pedido, &resultado);
    if (resultado.cStat != 100 && resultado.cStat != 150)
        return RespostasMDFe::RetMDFe(Cabecalho(), resultado.cStat, resultado.xMotivo, QByteArray());
    return RespostasMDFe::RetMDFe(Cabecalho(), 100, QStringLiteral("Autorizado o uso do MDF-e"), protocolo);
}

// The receipt is read before the schema check, so even the 215 answer echoes it. With
// `emProcessamento` 1, the first query gets 105 and the second gets 104. The batch is never
// removed, so further queries keep getting 104.
QByteArray TestTaxAuthorityMDFe::Estado::RetRecepcao(xmlNode *Pedido, const QByteArray &Texto)
{
    const QString recibo = Valor(Pedido, "nRec");
    if (!ConferirEsquema(Texto, QStringLiteral("consReciMDFe_v3.00.xsd")))
        return RespostasMDFe::RetConsReciMDFe(Cabecalho(), recibo, 215, QStringLiteral("Rejeição: Falha no schema XML"),
                                              {});
    if (!lotes.contains(recibo))
        return RespostasMDFe::RetConsReciMDFe(Cabecalho(), recibo, 106, QStringLiteral("Lote não localizado"), {});
    LoteMDFe &lote = lotes[recibo];
    if (lote.emProcessamento > 0) {
        --lote.emProcessamento;
        return RespostasMDFe::RetConsReciMDFe(Cabecalho(), recibo, 105, QStringLiteral("Lote em processamento"), {});
    }
    return RespostasMDFe::RetConsReciMDFe(Cabecalho(), recibo, 104, QStringLiteral("Lote processado"), lote.protocolos);
}

// The motive follows the stored status: 101 and 132 have their own text, and 100 and 150 both read
// as authorized. The answer returns the protocol and every registered event.
QByteArray TestTaxAuthorityMDFe::Estado::Consulta(xmlNode *Pedido, const QByteArray &Texto)
{
    const QString chave = Valor(Pedido, "chMDFe");
    if (!ConferirEsquema(Texto, QStringLiteral("consSitMDFe_v3.00.xsd")))
        return RespostasMDFe::RetConsSitMDFe(Cabecalho(), 215, QStringLiteral("Rejeição: Falha no schema XML"), {}, {});
    if (!manifestos.contains(chave))
        return RespostasMDFe::RetConsSitMDFe(Cabecalho(), 217,
                                             QStringLiteral("Rejeição: MDF-e não consta na base de dados da SEFAZ"), {},
                                             {});
    const ManifestoGuardado &m = manifestos[chave];
    QString motivo = QStringLiteral("Autorizado o uso do MDF-e");
    if (m.cStat == 101)
        motivo = QStringLiteral("Cancelamento de MDF-e homologado");
    else if (m.cStat == 132)
        motivo = QStringLiteral("Encerramento de MDF-e homologado");
    return RespostasMDFe::RetConsSitMDFe(Cabecalho(), m.cStat, motivo, m.protMDFe, m.procEventos);
}

// For cancellation and closing, the request's nProt must equal the stored one. Other event kinds
// need only a stored key that is neither cancelled nor closed, and they leave cStat unchanged.
RecusaMDFe TestTaxAuthorityMDFe::Estado::RegistrarEvento(xmlNode *Inf, const QString &TpEvento)
{
    const QString chave = Valor(Inf, "chMDFe");
    if (!manifestos.contains(chave))
        return {217, QStringLiteral("Rejeição: MDF-e não consta na base de dados da SEFAZ")};
    ManifestoGuardado &m = manifestos[chave];
    const bool cancelamento = TpEvento == QLatin1String("110111");
    const bool encerramento = TpEvento == QLatin1String("110112");
    if ((cancelamento || encerramento) && Valor(Filho(Inf, "detEvento"), "nProt") != m.nProt)
        return {222, QStringLiteral("Rejeição: Protocolo de Autorização de Uso difere do cadastrado")};
    if (m.cStat == 101)
        return {218, QStringLiteral("Rejeição: MDF-e já está cancelado na base de dados da SEFAZ")};
    if (m.cStat == 132)
        return {609, QStringLiteral("Rejeição: MDF-e já está encerrado na base de dados da SEFAZ")};
    if (cancelamento)
        m.cStat = 101;
    else if (encerramento)
        m.cStat = 132;
    return {135, QStringLiteral("Evento registrado e vinculado a MDF-e")};
}

// The detail is the first element child of detEvento; xEvento comes from that detail's descEvento.
QByteArray TestTaxAuthorityMDFe::Estado::Evento(xmlNode *Pedido, const QByteArray &Texto)
{
    xmlNode *inf = Filho(Pedido, "infEvento");
    const QString tipo = Valor(inf, "tpEvento");
    RespostasMDFe::RespostaEvento r;
    r.cOrgao = Valor(inf, "cOrgao").toInt();
    r.chMDFe = Valor(inf, "chMDFe");
    r.tpEvento = tipo;
    r.nSeqEvento = Valor(inf, "nSeqEvento").toInt();
    r.dhRegEventoUtc = QDateTime::currentDateTimeUtc();
    xmlNode *detalhe = nullptr;
    // Text and comment nodes are skipped, and the loop stops at the first element.
    for (xmlNode *n = Filho(inf, "detEvento") ? Filho(inf, "detEvento")->children : nullptr; n && !detalhe; n = n->next)
        detalhe = n->type == XML_ELEMENT_NODE ? n : nullptr;
    r.xEvento = Valor(detalhe, "descEvento");

    // The detail is checked on its own, as a document of the MDF-e namespace.
    QByteArray textoDetalhe = detalhe ? AutoridadeXml::Texto(detalhe) : QByteArray();
    // Adds the MDF-e default namespace before the first '>' of the serialized detail when it has
    // none. For example, "<evCancMDFe><descEvento>" becomes "<evCancMDFe
    // xmlns=\"…\"><descEvento>". An empty detail gets the namespace text at position 0.
    if (!textoDetalhe.contains("xmlns=")) {
        const qsizetype fimNome = textoDetalhe.indexOf('>');
        textoDetalhe.insert(fimNome < 0 ? 0 : fimNome, " xmlns=\"" + RespostasMDFe::kNamespaceMDFe + "\"");
    }
    const QString esquemaDetalhe = EsquemaDoDetalhe(tipo);
    QString digest;
    QString cnpj;
    RecusaMDFe resultado;
    // The signature is checked only after both schemas pass. Any failure skips RegistrarEvento.
    if (NomeLocal(Pedido) != QLatin1String("eventoMDFe") || !ConferirEsquema(Texto, QStringLiteral("eventoMDFe_v3.00.xsd"))
        || (!esquemaDetalhe.isEmpty() && !ConferirEsquema(textoDetalhe, esquemaDetalhe)))
        resultado = {215, QStringLiteral("Rejeição: Falha no schema XML")};
    else
        resultado = ConferirAssinaturaDe(Pedido, &digest, &cnpj);
    if (resultado.cStat == 0)
        resultado = RegistrarEvento(inf, tipo);
    r.cStat = resultado.cStat;
    r.xMotivo = resultado.xMotivo;
    // A refused event gets no nProt, and nothing about it is stored.
    if (r.cStat != 135)
        return RespostasMDFe::RetEventoMDFe(Cabecalho(), r);
    r.nProt = NovoProtocolo();
    const QByteArray resposta = RespostasMDFe::RetEventoMDFe(Cabecalho(), r);
    // The key exists here, because RegistrarEvento gives 135 only for a stored key.
    ManifestoGuardado &m = manifestos[r.chMDFe];
    m.eventos.append(tipo + u'|' + QString::number(r.nSeqEvento));
    // Wraps the request's event element together with the answer, as Consulta later returns it.
    m.procEventos.append("<procEventoMDFe versao=\"3.00\" xmlns=\"" + RespostasMDFe::kNamespaceMDFe + "\">"
                         + AutoridadeXml::Texto(Pedido) + resposta + "</procEventoMDFe>");
    return resposta;
}

// Lists the keys with nProt whose emitter CNPJ matches the request and whose status is 100 or 150.
// It answers 112 when there are none.
QByteArray TestTaxAuthorityMDFe::Estado::NaoEncerrados(xmlNode *Pedido, const QByteArray &Texto)
{
    if (!ConferirEsquema(Texto, QStringLiteral("consMDFeNaoEnc_v3.00.xsd")))
        return RespostasMDFe::RetConsMDFeNaoEnc(Cabecalho(), 215, QStringLiteral("Rejeição: Falha no schema XML"), {});
    const QString cnpj = Valor(Pedido, "CNPJ");
    QList<QPair<QString, QString>> abertos;
    for (const ManifestoGuardado &m : std::as_const(manifestos)) {
        if (m.cnpjEmitente == cnpj && (m.cStat == 100 || m.cStat == 150))
            abertos.append({m.chave, m.nProt});
    }
    if (abertos.isEmpty())
        return RespostasMDFe::RetConsMDFeNaoEnc(Cabecalho(), 112,
                                                QStringLiteral("Rejeição: Não existe MDF-e não encerrado para esse "
                                                               "CNPJ/CPF"),
                                                {});
    return RespostasMDFe::RetConsMDFeNaoEnc(Cabecalho(), 111, QStringLiteral("Consulta MDF-e não encerrados localizou "
                                                                             "MDF-e nessa situação"),
                                            abertos);
}

// Only the root name is checked, not a schema. Every matching manifest above ultNSU is sent in one
// answer, gzipped and base64-encoded. For example, with stored NSUs 1 to 3 and ultNSU 1, NSUs 2
// and 3 are sent, and ultNSU returns as the largest one sent. maxNSU is always the counter.
QByteArray TestTaxAuthorityMDFe::Estado::Distribuicao(xmlNode *Pedido)
{
    RespostasSefaz::Cabecalho c;
    c.cUF = cUF;
    const QString cnpj = Valor(Pedido, "CNPJ");
    const int ultimo = Valor(Pedido, "ultNSU").toInt();
    // Pads to 15 digits: 7 becomes "000000000000007".
    const auto nsuTexto = [](int n) { return QString::number(n).rightJustified(15, u'0'); };
    if (NomeLocal(Pedido) != QLatin1String("distDFeInt"))
        return RespostasSefaz::RetDistDFeInt(c, 215, QStringLiteral("Rejeição: Falha no schema XML"), nsuTexto(ultimo),
                                             nsuTexto(nsu), {});
    QList<RespostasSefaz::DocumentoDistribuido> documentos;
    int maior = ultimo;
    for (const ManifestoGuardado &m : std::as_const(manifestos)) {
        if (m.nsu <= ultimo || m.cnpjEmitente != cnpj)
            continue;
        const QByteArray proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><mdfeProc versao=\"3.00\" xmlns=\""
                                + RespostasMDFe::kNamespaceMDFe + "\">" + m.mdfe + m.protMDFe + "</mdfeProc>";
        documentos.append({nsuTexto(m.nsu), QStringLiteral("procMDFe_v3.00.xsd"), Gzip(proc).toBase64()});
        maior = std::max(maior, m.nsu);
    }
    if (documentos.isEmpty())
        return RespostasSefaz::RetDistDFeInt(c, 137, QStringLiteral("Nenhum documento localizado"), nsuTexto(ultimo),
                                             nsuTexto(nsu), {});
    return RespostasSefaz::RetDistDFeInt(c, 138, QStringLiteral("Documento localizado"), nsuTexto(maior), nsuTexto(nsu),
                                         documentos);
}

// The base constructor starts the server and loads the certificates into the state made here.
// `m_estado` is that same object, cast back to Estado.
TestTaxAuthorityMDFe::TestTaxAuthorityMDFe()
    : TestTaxAuthorityComum(std::make_shared<Estado>()), m_estado(std::static_pointer_cast<Estado>(EstadoComum()))
{
    Servir(
        m_estado, kEnderecosMDFe,
        [](Estado &estado, const EnderecoServicoMDFe &endereco, const TestTaxAuthority::Requisicao &requisicao,
           TestTaxAuthority::Resposta &resposta) -> std::optional<bool> {
            // A queued body replaces the default one. nullopt makes Servir return at once, so this
            // body goes out unparsed and without an envelope, with the default status and content
            // type; the call was already counted.
            QList<QByteArray> &programadas = estado.respostasProgramadas[endereco.servico];
            if (!programadas.isEmpty()) {
                resposta.corpo = programadas.takeFirst();
                return std::nullopt;
            }
            // A missing or incomplete header is recorded but the request is still served. cUF
            // becomes 0 when the header is absent. Because the whole request runs under the lock,
            // cUF holds for this answer only.
            Doc envelope = Ler(requisicao.corpo);
            xmlNode *cabecalho = envelope ? Descendente(xmlDocGetRootElement(envelope.get()), "mdfeCabecMsg") : nullptr;
            if (!cabecalho || Valor(cabecalho, "cUF").isEmpty() || Valor(cabecalho, "versaoDados").isEmpty())
                estado.Recusar(QStringLiteral("Cabeçalho mdfeCabecMsg ausente ou incompleto"));
            estado.cUF = cabecalho ? Valor(cabecalho, "cUF").toInt() : 0;
            // The value Envelopar receives; it ignores it.
            return true;
        },
        [](bool, const EnderecoServicoMDFe &endereco, const QByteArray &documento, TestTaxAuthority::Resposta &resposta) {
            // Uses the row's WSDL name and result element, in the MDF-e namespace.
            resposta.corpo = RespostasSefaz::Envelope(QString::fromLatin1(endereco.wsdl), documento,
                                                      QString::fromLatin1(endereco.resultado),
                                                      RespostasMDFe::kNamespaceMDFe);
        });
}

TestTaxAuthorityMDFe::~TestTaxAuthorityMDFe() = default;

// A service missing from the table gets the Status path.
QString TestTaxAuthorityMDFe::Url(Servico S) const
{
    return m_https->Url(QString::fromLatin1(EnderecoDoServico(kEnderecosMDFe, S).caminho));
}

// Builds the ini for both environments, H and P: each state's section points through Usar to one
// shared section that lists all eight URLs of this server. The QR-code entry is a fixed address,
// not served here.
QString TestTaxAuthorityMDFe::TabelaServicos() const
{
    static const char *const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                       "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
    const QString servicos =
        QStringLiteral("MDFeStatusServico_3.00=%1\nMDFeRecepcao_3.00=%2\nMDFeRecepcaoSinc_3.00=%3\n"
                       "MDFeRetRecepcao_3.00=%4\nMDFeConsultaProtocolo_3.00=%5\nRecepcaoEvento_3.00=%6\n"
                       "MDFeConsNaoEnc_3.00=%7\nMDFeDistDFeInt_3.00=%8\n"
                       "URL-QRCode=https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode\n")
            .arg(Url(SM::Status), Url(SM::Recepcao), Url(SM::RecepcaoSinc), Url(SM::RetRecepcao), Url(SM::Consulta),
                 Url(SM::Evento), Url(SM::NaoEncerrados), Url(SM::Distribuicao));
    QString tabela = QStringLiteral("; Autoridade fiscal de teste do MDF-e\n");
    for (const char *ambiente : {"H", "P"}) {
        const QString a = QString::fromLatin1(ambiente);
        for (const char *uf : kUFs)
            tabela += QStringLiteral("[MDFe_%1_%2]\nUsar=MDFe_SVRS_%2\n").arg(QString::fromLatin1(uf), a);
        tabela += QStringLiteral("[MDFe_SVRS_%1]\n%2\n").arg(a, servicos);
    }
    return tabela;
}

// Creates the folder when needed and writes FiscalMDFeServicos.ini into it.
void TestTaxAuthorityMDFe::GravarTabelaServicos(const QString &Pasta) const
{
    GravarTabela(Pasta, QStringLiteral("FiscalMDFeServicos.ini"), TabelaServicos());
}

// Takes effect only for keys received after this call.
void TestTaxAuthorityMDFe::AutorizarForaDoPrazo(const QString &Chave)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->foraDoPrazo.append(Chave);
}

// Each call queues one body, used by the next request for that service that is not already covered
// by an earlier queued body.
void TestTaxAuthorityMDFe::ResponderUmaVez(Servico S, const QByteArray &Resposta)
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    m_estado->respostasProgramadas[S].append(Resposta);
}

// A copy taken under the lock. It is nullopt for a key that was never authorized, rejected keys
// included.
std::optional<TestTaxAuthorityMDFe::ManifestoRegistrado> TestTaxAuthorityMDFe::Manifesto(const QString &Chave) const
{
    std::lock_guard<std::mutex> trava(m_estado->trava);
    if (!m_estado->manifestos.contains(Chave))
        return std::nullopt;
    const ManifestoGuardado &m = m_estado->manifestos[Chave];
    return ManifestoRegistrado{m.chave, m.cStat, m.nProt, m.digVal, m.eventos};
}
