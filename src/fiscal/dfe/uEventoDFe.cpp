/*
 * Builds and reads the parts of an event that every document kind shares: the event Id, the header
 * copy, the author's digits and the fixed descriptions. The readers walk the request, answer and
 * Signature groups field by field through a TLeitor whose Grupo the caller has already set. Each
 * kind plugs in its key tag, its event-code conversion and its free-text reading through
 * TLeituraEventoDFe. ElementoDeOrdem cuts raw elements out of a text by plain searching, without
 * parsing it.
 */
#include "fiscal/dfe/uEventoDFe.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uMensagemDFe.h"
#include "fiscal/dfe/uSignature.h"

QString TInfEventoDFe::CodigoEvento() const
{
    return TipoEventoToCodigo(tpEvento);
}

QString TInfEventoDFe::MontarId(const QString &Chave) const
{
    // SomenteNumeros drops any punctuation in the key, so a key given with spaces or dots yields
    // the same Id as the bare digits; sequence 3 is written "03".
    return QStringLiteral("ID") + CodigoEvento() + SomenteNumeros(Chave) + IntParaStrZeros(nSeqEvento, 2);
}

void TInfEventoDFe::CopiarCabecalho(const TInfEventoDFe &Origem)
{
    tpAmb = Origem.tpAmb;
    CNPJ = Origem.CNPJ;
    cOrgao = Origem.cOrgao;
    dhEvento = Origem.dhEvento;
    tpEvento = Origem.tpEvento;
    nSeqEvento = Origem.nSeqEvento;
    versaoEvento = Origem.versaoEvento;
}

QString DigitosDoAutor(const QString &CNPJ, const QString &Chave)
{
    const QString autor = SomenteNumeros(CNPJ);
    const int serie = ExtrairSerieChave(Chave);
    // Only a 14-digit author with a key series from 910 to 969 is cut to its last 11 digits. For
    // example, digits 00012345678901 with series 920 give 12345678901, and the same digits with
    // series 1 stay whole. An author of any other length is always kept as it is.
    return autor.size() == 14 && serie >= 910 && serie <= 969 ? autor.right(11) : autor;
}

QString DescricaoEventoDFe(TfscTpEvento Tipo)
{
    using enum TfscTpEvento;
    // Kinds that share a wording share a case: the two EPEC kinds, and the two MDF-e cancelled and
    // authorised kinds. Any kind not listed, teNaoMapeado included, gives an empty text.
    switch (Tipo) {
    case teCCe: return QStringLiteral("Carta de Correcao");
    case teCancelamento: return QStringLiteral("Cancelamento");
    case teManifDestConfirmacao: return QStringLiteral("Confirmacao da Operacao");
    case teManifDestCiencia: return QStringLiteral("Ciencia da Operacao");
    case teManifDestDesconhecimento: return QStringLiteral("Desconhecimento da Operacao");
    case teManifDestOperNaoRealizada: return QStringLiteral("Operacao nao Realizada");
    case teEncerramento: return QStringLiteral("Encerramento");
    case teEPEC: case teEPECNFe: return QStringLiteral("EPEC");
    case teInclusaoCondutor: return QStringLiteral("Inclusao Condutor");
    case teMultiModal: return QStringLiteral("Registro Multimodal");
    case teRegistroPassagem: return QStringLiteral("Registro de Passagem");
    case teRegistroPassagemBRId: return QStringLiteral("Registro de Passagem BRId");
    case teRegistroCTe: return QStringLiteral("CT-e Autorizado para NF-e");
    case teRegistroPassagemNFeCancelado: return QStringLiteral("Registro de Passagem para NF-e Cancelado");
    case teRegistroPassagemNFeRFID: return QStringLiteral("Registro de Passagem para NF-e RFID");
    case teCTeCancelado: return QStringLiteral("CT-e Cancelado");
    case teMDFeCancelado: case teMDFeCancelado2: return QStringLiteral("MDF-e Cancelado");
    case teVistoriaSuframa: return QStringLiteral("Vistoria SUFRAMA");
    case teConfInternalizacao: return QStringLiteral("Confirmacao de Internalizacao da Mercadoria na SUFRAMA");
    case teCTeAutorizado: return QStringLiteral("CT-e Autorizado");
    case teMDFeAutorizado: case teMDFeAutorizado2: return QStringLiteral("MDF-e Autorizado");
    default: return QString();
    }
}

void LerCabecalhoEvento(TLeitor &Leitor, const TLeituraEventoDFe &Leitura, TInfEventoDFe &Evento, QString &Chave)
{
    // The Id is taken from the element named in Leitura.ElementoId, so the request's own Id is
    // read rather than some other Id in the group.
    Evento.Id = Leitor.LerAtributo(QStringLiteral("Id"), Leitura.ElementoId);
    Evento.cOrgao = LerInteiro(Leitor, QStringLiteral("cOrgao"));
    Evento.tpAmb = LerTpAmb(Leitor);
    Evento.CNPJ = Leitor.LerCampoCNPJCPF();
    // TInfEventoDFe has no key field, so the key goes to the caller's Chave, and the kind stores
    // it in its own field.
    Chave = LerTexto(Leitor, Leitura.TagChave);
    Evento.dhEvento = LerDataHora(Leitor, QStringLiteral("dhEvento"));
    // The code is converted by the kind's own function, which is called without a check; an empty
    // TipoEvento throws std::bad_function_call.
    Evento.tpEvento = Leitura.TipoEvento(Leitor);
    Evento.nSeqEvento = LerInteiro(Leitor, QStringLiteral("nSeqEvento"));
}

void LerRetornoEvento(TLeitor &Leitor, const TLeituraEventoDFe &Leitura, TRetInfEventoDFe &Retorno, QString &Chave,
                      const std::function<void()> &DoTipo)
{
    // Only xMotivo and xEvento go through the kind's Texto when one is given; every other field is
    // read the same way for all kinds.
    const auto texto = [&](const QString &Tag) {
        return Leitura.Texto ? Leitura.Texto(Leitor, Tag) : LerTexto(Leitor, Tag);
    };
    Retorno.Id = Leitor.LerAtributo(QStringLiteral("Id"), Leitura.ElementoId);
    Retorno.tpAmb = LerTpAmb(Leitor);
    Retorno.verAplic = LerTexto(Leitor, QStringLiteral("verAplic"));
    Retorno.cOrgao = LerInteiro(Leitor, QStringLiteral("cOrgao"));
    Retorno.cStat = LerInteiro(Leitor, QStringLiteral("cStat"));
    Retorno.xMotivo = texto(QStringLiteral("xMotivo"));
    Chave = LerTexto(Leitor, Leitura.TagChave);
    Retorno.tpEvento = Leitura.TipoEvento(Leitor);
    Retorno.xEvento = texto(QStringLiteral("xEvento"));
    Retorno.nSeqEvento = LerInteiro(Leitor, QStringLiteral("nSeqEvento"));
    // The kind's own fields sit between nSeqEvento and dhRegEvento, so the callback runs exactly
    // there and reads with the same Leitor.
    if (DoTipo)
        DoTipo();
    Retorno.dhRegEvento = LerDataHora(Leitor, QStringLiteral("dhRegEvento"));
    Retorno.nProt = LerTexto(Leitor, QStringLiteral("nProt"));
}

void LerAssinaturaEvento(TLeitor &Leitor, TSignature &Assinatura)
{
    // Only the reference and the three values are kept; no other field of the Signature group is
    // read.
    Assinatura.URI = Leitor.LerAtributo(QStringLiteral("Reference URI="));
    Assinatura.DigestValue = LerTexto(Leitor, QStringLiteral("DigestValue"));
    Assinatura.SignatureValue = LerTexto(Leitor, QStringLiteral("SignatureValue"));
    Assinatura.X509Certificate = LerTexto(Leitor, QStringLiteral("X509Certificate"));
}

QString ElementoDeOrdem(const QString &Texto, const QString &Tag, int Ordem)
{
    const QString abertura = u'<' + Tag;
    const QString fechamento = QStringLiteral("</") + Tag + u'>';
    qsizetype de = 0;
    // Walks the openings from left to right. For example, with "<a><b>1</b><bx/><b>2</b></a>", tag
    // "b" and Ordem 2, the first "<b>" counts as 1. "<bx" is skipped because its name goes on. The
    // next "<b>" counts as 2 and gives "<b>2</b>". An Ordem of 0 or less never equals the count,
    // so the call ends empty once the openings run out.
    for (int n = 0;;) {
        const qsizetype inicio = Texto.indexOf(abertura, de);
        if (inicio < 0)
            return QString();
        const qsizetype depois = inicio + abertura.size();
        const QChar seguinte = depois < Texto.size() ? Texto.at(depois) : QChar();
        de = inicio + 1;
        // A name followed by any other character ('/', a letter, a line break) is not counted, and
        // the search resumes one character on.
        if (seguinte != u'>' && seguinte != u' ')
            continue;
        // The first closing tag after the opening ends the element. With none, the call gives
        // empty even if later openings exist.
        const qsizetype fim = Texto.indexOf(fechamento, inicio);
        if (fim < 0)
            return QString();
        if (++n == Ordem)
            return Texto.mid(inicio, fim + fechamento.size() - inicio);
        // Searching resumes at the closing tag, so openings inside a counted element are not
        // counted.
        de = fim;
    }
}
