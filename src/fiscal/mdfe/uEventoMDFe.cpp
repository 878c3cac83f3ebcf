/*
 * Writes an MDF-e event request (eventoMDFe) from the first event of the list. It writes infEvento
 * with its derived Id, the body code, the environment, the author, the key, the time and the
 * sequence, then a detEvento group whose content depends on the event kind. It ends with the
 * event's signature when that has a URI. GerarXML calls GerarAutor and GerarDetalhe at the points
 * where their elements belong, all in the same generator. Problems go to Gerador.ListaDeAlertas,
 * and the result is true only when that list stays empty.
 */
#include "fiscal/mdfe/uEventoMDFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/mdfe/MDFeConstantes.h"

namespace mdfe {

using enum TfscFormatoCampo;

namespace {

// "Inclusao Condutor", the longest of the fixed descriptions, fits: a
// description the layout itself prescribes is never an alert.
constexpr int tamanhoMaximoDescricao = 17;

} // namespace

bool TEventoMDFe::GerarXML()
{
    TGerador &g = Gerador;
    g.ListaDeAlertas.clear();
    g.ArquivoFormatoXML.clear();
    // Indentation starts at the outer level; the signature later copies the generator's current
    // level, so its text lines up where it is inserted.
    g.Opcoes.NivelIdentacao = 0;
    g.EscreverGrupo(QStringLiteral("eventoMDFe ") + AtributoNamespaceMDFe() + QStringLiteral(" versao=\"") + Versao
                    + QLatin1Char('"'));
    // With an empty list, only the opening and closing of the root group are written.
    if (!Evento.isEmpty()) {
        TInfEventoCollectionItem &item = Evento[0];
        TInfEvento &evento = item.InfEvento;
        const QString chave = SomenteNumeros(evento.chMDFe);
        // The Id is "ID", the event code, the key digits and a two-digit sequence. With a
        // six-digit code, a 44-digit key and nSeqEvento 1 (written "01"), that gives 2+6+44+2 = 54
        // characters.
        evento.Id = QStringLiteral("ID") + evento.CodigoEvento() + chave + IntParaStrZeros(evento.nSeqEvento, 2);
        g.EscreverGrupo(QStringLiteral("infEvento Id=\"") + evento.Id + QLatin1Char('"'));
        // Only the length is checked here, and a short Id is still written; a key with missing
        // digits is what makes it fall short.
        if (evento.Id.size() < 54)
            g.RegistrarAlerta(QStringLiteral("EP04"), QStringLiteral("ID"), QString(),
                              QStringLiteral("ID de Evento inválido"));
        // A cOrgao of zero falls back to the key's state code. The same value picks the state
        // whose time zone is used below.
        const int orgao = evento.cOrgaoEfetivo();
        g.EscreverCampo(fcInteiro, QStringLiteral("EP05"), QStringLiteral("cOrgao"), 1, 2, 1, orgao);
        g.EscreverCampo(fcTexto, QStringLiteral("EP06"), QStringLiteral("tpAmb"), 1, 1, 1,
                        TipoAmbienteToStr(evento.tpAmb), QStringLiteral("Identificação do Ambiente"));
        GerarAutor(evento);
        g.EscreverCampo(fcTexto, QStringLiteral("EP08"), QStringLiteral("chMDFe"), 44, 44, 1, chave,
                        QStringLiteral("Chave do DFe"));
        // As with the Id, an invalid key is still written and only raises an alert.
        if (!ValidarChaveAcesso(chave))
            g.RegistrarAlerta(QStringLiteral("EP08"), QStringLiteral("chMDFe"), QStringLiteral("Chave do DFe"),
                              QStringLiteral("Chave de MDFe inválida"));
        QString dhEvento = DataHoraParaISO(evento.dhEvento);
        // Only layout 3.00 appends the time zone of the body's state, for the event's own time;
        // other versions keep the ISO text without it.
        if (Versao == QLatin1String("3.00"))
            dhEvento += ObterFusoHorario(CodigoParaUF(orgao), evento.dhEvento);
        g.EscreverCampo(fcTexto, QStringLiteral("EP09"), QStringLiteral("dhEvento"), 1, 25, 1, dhEvento);
        g.EscreverCampo(fcInteiro, QStringLiteral("EP10"), QStringLiteral("tpEvento"), 6, 6, 1, evento.CodigoEvento());
        g.EscreverCampo(fcInteiro, QStringLiteral("EP11"), QStringLiteral("nSeqEvento"), 1, 2, 1, evento.nSeqEvento);
        // The detail group carries the same version as the root element.
        g.EscreverGrupo(QStringLiteral("detEvento versaoEvento=\"") + Versao + QLatin1Char('"'));
        GerarDetalhe(evento);
        g.EscreverGrupo(QStringLiteral("/detEvento"));
        g.EscreverGrupo(QStringLiteral("/infEvento"));
        // The signature is generated only when its URI is set. Its generator first takes this
        // generator's indentation options, so the inserted text matches the surrounding layout.
        if (!item.signature.URI.isEmpty()) {
            item.signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
            item.signature.Gerador.Opcoes.TamanhoIdentacao = g.Opcoes.TamanhoIdentacao;
            item.signature.Gerador.Opcoes.NivelIdentacao = g.Opcoes.NivelIdentacao;
            item.signature.GerarXML();
            // The signature text goes after the closed infEvento, inside eventoMDFe.
            g.InserirXML(item.signature.Gerador.ArquivoFormatoXML);
        }
    }
    g.EscreverGrupo(QStringLiteral("/eventoMDFe"));
    return g.ListaDeAlertas.isEmpty();
}

// Writes the author as CPF or CNPJ, chosen by digit count after the cut below. A value with
// neither 11 nor 14 digits writes no author element and raises no alert here.
void TEventoMDFe::GerarAutor(const TInfEvento &Evento)
{
    QString autor = SomenteNumeros(Evento.CNPJ);
    // Keys of series 910 to 969 are issued by a person: the CPF is in the
    // last eleven digits of the issuer field.
    const int serie = ExtrairSerieChave(Evento.chMDFe);
    // Only a 14-digit value in that series range is cut. Dropping its first three digits leaves
    // 11, so the CPF branch takes it; a 14-digit value of any other series stays a CNPJ.
    if (autor.size() == 14 && serie >= 910 && serie <= 969)
        autor = autor.mid(3);
    if (autor.size() == 11) {
        Gerador.EscreverCampo(fcTexto, QStringLiteral("EP07"), QStringLiteral("CPF"), 11, 11, 1, autor);
        if (!ValidarCPF(autor))
            Gerador.RegistrarAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), QString(), MsgConteudoInvalido());
    } else if (autor.size() == 14) {
        Gerador.EscreverCampo(fcTexto, QStringLiteral("EP07"), QStringLiteral("CNPJ"), 14, 14, 1, autor,
                              QStringLiteral("CNPJ(MF)"));
        if (!ValidarCNPJ(autor))
            Gerador.RegistrarAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), QString(), MsgConteudoInvalido());
    }
}

// Writes the group for the event kind inside detEvento. The two lambdas give every kind the same
// length rules for descEvento and nProt. Kinds other than the four listed leave detEvento empty.
void TEventoMDFe::GerarDetalhe(const TInfEvento &Evento)
{
    TGerador &g = Gerador;
    const TDetEvento &det = Evento.detEvento;
    const QString descricao = Evento.DescricaoEvento();
    const auto escreverDescricao = [&](const QString &id) {
        // descEvento must have 5 to 17 characters.
        g.EscreverCampo(fcTexto, id, QStringLiteral("descEvento"), 5, tamanhoMaximoDescricao, 1, descricao);
    };
    const auto escreverProtocolo = [&](const QString &id) {
        g.EscreverCampo(fcTexto, id, QStringLiteral("nProt"), 15, 15, 1, det.nProt);
    };
    switch (Evento.tpEvento) {
    case TfscTpEvento::teCancelamento:
        g.EscreverGrupo(QStringLiteral("evCancMDFe"));
        escreverDescricao(QStringLiteral("EP02"));
        escreverProtocolo(QStringLiteral("EP03"));
        // The justification must have 15 to 255 characters.
        g.EscreverCampo(fcTexto, QStringLiteral("EP04"), QStringLiteral("xJust"), 15, 255, 1, det.xJust);
        g.EscreverGrupo(QStringLiteral("/evCancMDFe"));
        break;
    case TfscTpEvento::teEncerramento:
        g.EscreverGrupo(QStringLiteral("evEncMDFe"));
        escreverDescricao(QStringLiteral("EP02"));
        escreverProtocolo(QStringLiteral("EP03"));
        // The closing date is written in the 10-character date format.
        g.EscreverCampo(fcData, QStringLiteral("EP04"), QStringLiteral("dtEnc"), 10, 10, 1, det.dtEnc);
        g.EscreverCampo(fcInteiro, QStringLiteral("EP05"), QStringLiteral("cUF"), 2, 2, 1, det.cUF);
        g.EscreverCampo(fcInteiro, QStringLiteral("EP06"), QStringLiteral("cMun"), 7, 7, 1, det.cMun);
        g.EscreverGrupo(QStringLiteral("/evEncMDFe"));
        break;
    case TfscTpEvento::teInclusaoCondutor:
        g.EscreverGrupo(QStringLiteral("evIncCondutorMDFe"));
        escreverDescricao(QStringLiteral("EP02"));
        g.EscreverGrupo(QStringLiteral("condutor"));
        g.EscreverCampo(fcTexto, QStringLiteral("EP04"), QStringLiteral("xNome"), 1, 60, 1, det.xNome);
        // The driver's CPF is written as stored, not reduced to digits, and is not checked here.
        g.EscreverCampo(fcTexto, QStringLiteral("EP05"), QStringLiteral("CPF"), 11, 11, 1, det.CPF);
        g.EscreverGrupo(QStringLiteral("/condutor"));
        g.EscreverGrupo(QStringLiteral("/evIncCondutorMDFe"));
        break;
    // DF-e inclusion uses the HP ids and writes one infDoc group per listed document, in list
    // order; an empty list writes none.
    case TfscTpEvento::teInclusaoDFe:
        g.EscreverGrupo(QStringLiteral("evIncDFeMDFe"));
        escreverDescricao(QStringLiteral("HP02"));
        escreverProtocolo(QStringLiteral("HP03"));
        g.EscreverCampo(fcInteiro, QStringLiteral("HP04"), QStringLiteral("cMunCarrega"), 7, 7, 1, det.cMunCarrega);
        g.EscreverCampo(fcTexto, QStringLiteral("HP05"), QStringLiteral("xMunCarrega"), 2, 60, 1, det.xMunCarrega);
        for (const TInfDocEventoCollectionItem &doc : det.infDoc) {
            g.EscreverGrupo(QStringLiteral("infDoc"));
            g.EscreverCampo(fcInteiro, QStringLiteral("HP07"), QStringLiteral("cMunDescarga"), 7, 7, 1,
                            doc.cMunDescarga);
            g.EscreverCampo(fcTexto, QStringLiteral("HP08"), QStringLiteral("xMunDescarga"), 2, 60, 1,
                            doc.xMunDescarga);
            g.EscreverCampo(fcTexto, QStringLiteral("HP09"), QStringLiteral("chNFe"), 44, 44, 1, doc.chNFe);
            g.EscreverGrupo(QStringLiteral("/infDoc"));
        }
        g.EscreverGrupo(QStringLiteral("/evIncDFeMDFe"));
        break;
    default:
        break;
    }
}

} // namespace mdfe
