/*
 * Builds the envEvento XML of an NF-e event request in Gerador. GerarXML clears the generator,
 * opens the root with the batch number and writes one evento group per collection item through
 * GerarEvento. Each event writes its common infEvento fields, then the author through GerarAutor,
 * then the type-specific detEvento content that GerarDetalhe chooses. When the item's signature
 * has a URI, the signature is appended to the event. Every field goes through Campo, and bad data
 * is recorded as an alert instead of stopping the output, so the result of GerarXML only says
 * whether any alert arose.
 */
#include "fiscal/nfe/uEventoNFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/fscValidacoes.h"
#include "fiscal/nfe/NFeConstantes.h"

using enum TfscFormatoCampo;

namespace {

// Length of a well-formed event Id: "ID" (2) plus the six-digit event code, the 44-digit key and
// the two-digit sequence, which makes 54.
constexpr int tamanhoIdEvento = 54;

} // namespace

bool TEventoNFe::GerarXML()
{
    TGerador &g = Gerador;
    // Output and alerts are cleared on every call, so the result at the end counts only the alerts
    // raised by this call.
    g.ArquivoFormatoXML.clear();
    g.ListaDeAlertas.clear();
    g.Opcoes.NivelIdentacao = 0;
    g.EscreverGrupo(QStringLiteral("envEvento ") + AtributoNamespaceNFe() + QStringLiteral(" versao=\"") + Versao
                    + QLatin1Char('"'));
    Campo(fcInteiro, "HP03", "idLote", 1, 15, idLote, "Numero do Lote");
    // Events are written in collection order, each one inside the single envEvento root.
    for (int i = 0; i < Evento.Count(); ++i)
        GerarEvento(Evento.GetItem(i));
    g.EscreverGrupo(QStringLiteral("/envEvento"));
    return g.ListaDeAlertas.isEmpty();
}

void TEventoNFe::GerarEvento(TInfEventoCollectionItem &Item)
{
    TGerador &g = Gerador;
    TInfEvento &evento = Item.InfEvento;
    const QString chave = SomenteNumeros(evento.chNFe);
    // The Id is written back into the model, so the caller sees it after generation. For example,
    // nSeqEvento 3 with a 44-digit key gives "ID" + code + key + "03". A key with fewer digits
    // gives a shorter Id.
    evento.Id = QStringLiteral("ID") + evento.GetTipoEvento() + chave + IntParaStrZeros(evento.nSeqEvento, 2);
    g.EscreverGrupo(QStringLiteral("evento ") + AtributoNamespaceNFe() + QStringLiteral(" versao=\"") + Versao
                    + QLatin1Char('"'));
    g.EscreverGrupo(QStringLiteral("infEvento Id=\"") + EscaparTextoXML(evento.Id) + QLatin1Char('"'));
    // Only a short Id raises an alert. The infEvento group has already been opened with that Id
    // and is still completed.
    if (evento.Id.size() < tamanhoIdEvento)
        g.RegistrarAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), QString(), QStringLiteral("ID de Evento inválido"));

    // The same state code fills cOrgao and picks the UTC offset of dhEvento below.
    const int orgao = evento.GetcOrgao();
    Campo(fcInteiro, "HP08", "cOrgao", 1, 2, orgao);
    Campo(fcTexto, "HP09", "tpAmb", 1, 1, TipoAmbienteToStr(evento.tpAmb), "Identificação do Ambiente");
    // Elements come out in call order, so the author must stay between tpAmb and chNFe.
    GerarAutor(evento);
    Campo(fcTexto, "HP12", "chNFe", 44, 44, evento.chNFe, "Chave do DFe");
    // An invalid key is still written. Only the alert records it.
    if (!ValidarChaveAcesso(evento.chNFe))
        g.RegistrarAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"), QStringLiteral("Chave do DFe"),
                          QStringLiteral("Chave de NFe inválida"));
    Campo(fcTexto, "HP13", "dhEvento", 1, 50, DataHoraComFuso(evento.dhEvento, orgao));
    Campo(fcInteiro, "HP14", "tpEvento", 6, 6, evento.GetTipoEvento());
    Campo(fcInteiro, "HP15", "nSeqEvento", 1, 2, evento.nSeqEvento);
    Campo(fcTexto, "HP16", "verEvento", 1, 4, Versao);
    g.EscreverGrupo(QStringLiteral("detEvento versao=\"") + Versao + QLatin1Char('"'));
    Campo(fcTexto, "HP19", "descEvento", 4, 60, evento.GetDescEvento());
    GerarDetalhe(evento);
    g.EscreverGrupo(QStringLiteral("/detEvento"));
    g.EscreverGrupo(QStringLiteral("/infEvento"));
    // The signature's generator takes the same indentation setting, so the inserted block matches.
    // It goes after /infEvento and before /evento.
    if (!Item.signature.URI.isEmpty()) {
        Item.signature.Gerador.Opcoes.IdentarXML = g.Opcoes.IdentarXML;
        Item.signature.GerarXML();
        g.InserirXML(Item.signature.Gerador.ArquivoFormatoXML);
    }
    g.EscreverGrupo(QStringLiteral("/evento"));
}

void TEventoNFe::GerarAutor(const TInfEvento &Evento)
{
    QString autor = SomenteNumeros(Evento.CNPJ);
    // Keys of series 910 to 969 belong to an issuer who is a person: the CPF
    // is in the last eleven digits of the issuer field.
    const int serie = ExtrairSerieChave(Evento.chNFe);
    // Example: a 14-digit issuer field with series 920 keeps only its last 11 digits and is
    // written as a CPF.
    if (autor.size() == 14 && serie >= 910 && serie <= 969)
        autor = autor.right(11);
    // Lengths other than 11 or 14 write neither element and raise no alert here.
    if (autor.size() == 11) {
        Campo(fcTexto, "HP11", "CPF", 11, 11, autor);
        ConferirDocumento("HP11", "CPF", autor);
    } else if (autor.size() == 14) {
        Campo(fcTexto, "HP10", "CNPJ", 14, 14, autor, "CNPJ(MF)");
        ConferirDocumento("HP10", "CNPJ", autor);
    }
}

void TEventoNFe::ConferirDocumento(const char *ID, const char *Tag, const QString &Digitos)
{
    // The check is chosen by length: 11 digits get the CPF check and any other length gets the
    // CNPJ check.
    const bool valido = Digitos.size() == 11 ? ValidarCPF(Digitos) : ValidarCNPJ(Digitos);
    if (!valido)
        Gerador.RegistrarAlerta(QLatin1String(ID), QLatin1String(Tag), QString(), MsgConteudoInvalidoNFe());
}

void TEventoNFe::GerarDetalhe(const TInfEvento &Evento)
{
    using E = TfscTpEvento;
    const TDetEvento &det = Evento.detEvento;
    // Event types without a case write only descEvento inside detEvento.
    switch (Evento.tpEvento) {
    case E::teCCe:
        Campo(fcTexto, "HP20", "xCorrecao", 15, 1000, det.xCorrecao);
        Campo(fcTexto, "HP20a", "xCondUso", 1, 5000, det.xCondUso());
        break;
    case E::teCancelamento:
        Campo(fcTexto, "HP20", "nProt", 15, 15, det.nProt);
        Campo(fcTexto, "HP21", "xJust", 15, 255, det.xJust);
        break;
    case E::teManifDestOperNaoRealizada:
        Campo(fcTexto, "HP21", "xJust", 15, 255, det.xJust);
        break;
    case E::teEPECNFe:
        GerarEPEC(Evento);
        break;
    // Both extension-request types share this content. Each item gets its own itemPedido group
    // with numItem as an attribute and a two-decimal quantity.
    case E::tePedProrrog1: case E::tePedProrrog2:
        Campo(fcTexto, "P19", "nProt", 15, 15, det.nProt);
        for (int i = 0; i < det.itemPedido.Count(); ++i) {
            const TitemPedidoCollectionItem &item = det.itemPedido[i];
            Gerador.EscreverGrupo(QStringLiteral("itemPedido numItem=\"") + QString::number(item.numItem)
                                  + QLatin1Char('"'));
            Campo(fcDecimal2, "P22", "qtdeItem", 1, 15, QVariant::fromValue(item.qtdeItem));
            Gerador.EscreverGrupo(QStringLiteral("/itemPedido"));
        }
        break;
    case E::teCanPedProrrog1: case E::teCanPedProrrog2:
        // The cancelled request is named by its 54-character Id, the same shape GerarEvento
        // builds.
        Campo(fcTexto, "P19", "idPedidoCancelado", 54, 54, det.idPedidoCancelado);
        Campo(fcTexto, "P20", "nProt", 15, 15, det.nProt);
        break;
    case E::teCancelamentoPorSubstituicao:
        GerarCancelamentoPorSubstituicao(Evento);
        break;
    default:
        break;
    }
}

void TEventoNFe::GerarEPEC(const TInfEvento &Evento)
{
    const TDetEvento &det = Evento.detEvento;
    // cOrgaoAutor also picks the UTC offset of dhEmi at the next step but one.
    Campo(fcInteiro, "P20", "cOrgaoAutor", 1, 2, det.cOrgaoAutor);
    Campo(fcTexto, "P21", "tpAutor", 1, 1, TipoAutorToStr(det.tpAutor));
    Campo(fcTexto, "P22", "verAplic", 1, 20, det.verAplic);
    Campo(fcTexto, "P23", "dhEmi", 1, 50, DataHoraComFuso(det.dhEmi, det.cOrgaoAutor));
    Campo(fcTexto, "P24", "tpNF", 1, 1, TipoNFeToStr(det.tpNF));
    Campo(fcTexto, "P25", "IE", 2, 14, det.IE);
    // When the two digits at offset 20 of the key read "55", the dest group is written in full
    // with the totals inside it, and nothing else follows.
    const bool nfe = SomenteNumeros(Evento.chNFe).mid(20, 2) == QLatin1String("55");
    if (nfe) {
        GerarDestinatarioEPEC(det, true);
        return;
    }
    const TDestinatario &dest = det.dest;
    // For other keys, dest is written only when UF and a document or foreign id are present, and
    // then with the identifier only. vNF and vICMS are written after it in every case, and vST is
    // not written.
    if (!dest.UF.isEmpty() && (!dest.CNPJCPF.isEmpty() || !dest.idEstrangeiro.isEmpty()))
        GerarDestinatarioEPEC(det, false);
    Campo(fcDecimal2, "P32", "vNF", 1, 15, QVariant::fromValue(det.vNF), "Valor Total do DF-e");
    Campo(fcDecimal2, "P33", "vICMS", 1, 15, QVariant::fromValue(det.vICMS), "Valor do ICMS");
}

void TEventoNFe::GerarDestinatarioEPEC(const TDetEvento &Det, bool Completo)
{
    const TDestinatario &Dest = Det.dest;
    Gerador.EscreverGrupo(QStringLiteral("dest"));
    Campo(fcTexto, "P27", "UF", 2, 2, Dest.UF);
    const QString documento = SomenteNumeros(Dest.CNPJCPF);
    // The foreign id takes precedence whenever it is set or UF is "EX", even over a CPF or CNPJ.
    if (!Dest.idEstrangeiro.isEmpty() || Dest.UF == QLatin1String("EX")) {
        Campo(fcTexto, "P30", "idEstrangeiro", 5, 20, Dest.idEstrangeiro);
    } else if (documento.size() == 11) {
        Campo(fcTexto, "P29", "CPF", 11, 11, documento);
        ConferirDocumento("P29", "CPF", documento);
    } else {
        Campo(fcTexto, "P28", "CNPJ", 14, 14, documento);
        ConferirDocumento("P28", "CNPJ", documento);
    }
    // Only the full form carries the recipient's IE (when set) and the three totals inside dest.
    if (Completo) {
        if (!Dest.IE.isEmpty())
            Campo(fcTexto, "P31", "IE", 2, 14, Dest.IE);
        Campo(fcDecimal2, "P32", "vNF", 1, 15, QVariant::fromValue(Det.vNF), "Valor Total do DF-e");
        Campo(fcDecimal2, "P33", "vICMS", 1, 15, QVariant::fromValue(Det.vICMS), "Valor do ICMS");
        Campo(fcDecimal2, "P34", "vST", 1, 15, QVariant::fromValue(Det.vST), "Valor TOTAL Icms substituição Tributária");
    }
    Gerador.EscreverGrupo(QStringLiteral("/dest"));
}

void TEventoNFe::GerarCancelamentoPorSubstituicao(const TInfEvento &Evento)
{
    const TDetEvento &det = Evento.detEvento;
    Campo(fcInteiro, "HP20", "cOrgaoAutor", 1, 2, det.cOrgaoAutor);
    // The author type is fixed at "1" whatever det.tpAutor holds.
    Campo(fcTexto, "HP21", "tpAutor", 1, 1, QStringLiteral("1"));
    Campo(fcTexto, "HP22", "verAplic", 1, 20, det.verAplic);
    Campo(fcTexto, "HP23", "nProt", 15, 15, det.nProt);
    Campo(fcTexto, "HP30", "xJust", 15, 255, det.xJust);
    Campo(fcTexto, "HP31", "chNFeRef", 44, 44, det.chNFeRef);
    // As with chNFe, an invalid referenced key is written and only recorded as an alert.
    if (!ValidarChaveAcesso(det.chNFeRef))
        Gerador.RegistrarAlerta(QStringLiteral("HP31"), QStringLiteral("chNFeRef"), QString(),
                                QStringLiteral("Chave de NFe Refenciada inválida"));
}

QString TEventoNFe::DataHoraComFuso(const QDateTime &DataHora, int CodigoUF) const
{
    // The ISO date-time gets the offset looked up for the state behind the code, at that same
    // date-time.
    return DataHoraParaISO(DataHora) + ObterFusoHorario(CodigoParaUF(CodigoUF), DataHora);
}

void TEventoNFe::Campo(TfscFormatoCampo Tipo, const char *ID, const char *Tag, int Minimo, int Maximo,
                       const QVariant &Valor, const char *Descricao)
{
    // ID and tag are converted as Latin-1 and the description as UTF-8. Every field is passed with
    // the same fixed argument 1.
    Gerador.EscreverCampo(Tipo, QLatin1String(ID), QLatin1String(Tag), Minimo, Maximo, 1, Valor,
                          QString::fromUtf8(Descricao));
}
