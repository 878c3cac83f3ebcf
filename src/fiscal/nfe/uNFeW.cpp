/*
 * Writes one NF-e model as XML through the TGerador held in the writer. GerarXml clears the
 * alerts, reads the layout version that every Layout() check uses, and builds the access key. It
 * then opens the nfeProc (only when a protocol number exists), NFe and infNFe groups, calls the
 * section writers in layout order, closes infNFe, and appends the QR code, signature and protocol.
 * The field helpers pass their literal ids, tags and descriptions through a per-thread cache of
 * converted strings. The run returns true only when no alert was recorded.
 */
#include "fiscal/nfe/uNFeW.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/nfe/NFeLayoutTXT.h"
#include "fiscal/nfe/uNFe.h"

#include <cstdint>
#include <map>

namespace {

// Attribute text appended to the opening of the nfeProc and NFe groups, since EscreverGrupo takes
// the element name and its attributes as one string.
const QString namespaceNFe = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");

// The text of a CDATA section; a "]]>" inside the text is split across two
// sections so that it cannot end the first one early.
QString SecaoCDATA(const QString &Texto)
{
    // Example: "a]]>b" becomes "<![CDATA[a]]]]><![CDATA[>b]]>", so the first section ends after
    // "a]]" and a second one carries ">b".
    QString texto = Texto;
    texto.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
    return QStringLiteral("<![CDATA[") + texto + QStringLiteral("]]>");
}

// Used for taSomenteSeAssinada: true only when the digest, the signature value and the certificate
// are all present.
bool AssinaturaCompleta(const TSignature &s)
{
    return !s.DigestValue.isEmpty() && !s.SignatureValue.isEmpty() && !s.X509Certificate.isEmpty();
}

// Used for taSomenteParaNaoAssinada. A partly filled signature is neither complete nor empty, so
// both conditional options then skip the Signature group.
bool AssinaturaVazia(const TSignature &s)
{
    return s.DigestValue.isEmpty() && s.SignatureValue.isEmpty() && s.X509Certificate.isEmpty();
}

// The text of a literal of the writer's tables (an id, a tag or a
// description, or a tag with a prefix), converted once per thread: a
// document converts the same few hundred literals for every item. A small
// direct-mapped cache by address stands in front of the map; the map's nodes
// stay in place as it grows, so the references it gives stay valid.
const QString &Literal(const char *Texto, const char *Prefixo = "")
{
    // Plain data, zero at the start of each thread: no initialisation guard
    // on the way of every lookup.
    struct Entrada {
        const char *texto;
        const char *prefixo;
        const QString *valor;
    };
    // A collision only overwrites the slot with the newer literal; the map below still holds every
    // value, so a miss costs one map lookup and never gives a wrong text.
    thread_local Entrada cache[1024];
    // The key mixes both addresses, so equal text at two different addresses gets separate
    // entries. Lookups compare pointers, never characters.
    const std::uintptr_t chave = (reinterpret_cast<std::uintptr_t>(Texto) >> 2)
                                 ^ (reinterpret_cast<std::uintptr_t>(Prefixo) >> 2) * 31;
    Entrada &entrada = cache[chave % std::size(cache)];
    // A hit needs both pointers to match, so "ICMS" with no prefix and "ICMS" with "/" use
    // different slots and map entries.
    if (entrada.texto == Texto && entrada.prefixo == Prefixo)
        return *entrada.valor;
    thread_local std::map<std::pair<const char *, const char *>, QString> textos;
    auto it = textos.find({Texto, Prefixo});
    if (it == textos.end())
        it = textos.emplace(std::pair(Texto, Prefixo), QString::fromUtf8(Prefixo) + QString::fromUtf8(Texto)).first;
    // The slot keeps a pointer into a map node. std::map nodes never move on insertion, so the
    // pointer stays valid for the thread's lifetime.
    entrada = {Texto, Prefixo, &it->second};
    return it->second;
}

} // namespace

TNFeW::TNFeW(TNFe &NFe) : NFe(NFe)
{
    // Set once for the writer's life: a '|'-delimited list of tag openings, among them the "NFe
    // xmlns" and "infNFe versao" texts that GerarXml writes.
    Gerador.TagsForaDoNivel = QStringLiteral("|?xml version|NFe xmlns|infNFe versao|obsCont|obsFisco|");
}

bool TNFeW::GerarXml()
{
    // Cleared first so the boolean result reflects only this run.
    Gerador.ListaDeAlertas.clear();
    // Every Layout() test compares against this value, so it must be set before GerarChave and the
    // section writers.
    m_versao = NFe.infNFe.VersaoDocumento();
    // If the attribute reads versao="4.00", the four characters from position 8 are 4.00, the
    // version text that selects the TXT layout.
    m_versaoStr = NFe.infNFe.AtributoVersao().mid(8, 4);

    // Runs before the infNFe opening, because that opening reads NFe.infNFe.Id, which GerarChave
    // sets.
    GerarChave();

    Gerador.LayoutArquivoTXT.clear();
    if (Opcoes.GerarTXTSimultaneamente)
        Gerador.LayoutArquivoTXT = NFeLayoutTXT(m_versaoStr).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Emptied keeping its memory, about 800 characters an item: one
    // allocation for most documents, none when the writer runs again.
    Gerador.ArquivoFormatoXML.resize(0);
    // Example: 10 items reserve 4096 + 10240 = 14336 characters.
    Gerador.ArquivoFormatoXML.reserve(4096 + 1024 * NFe.det.Count());
    Gerador.ArquivoFormatoTXT.clear();
    // The level is reset so a repeated run starts again at column zero.
    Gerador.Opcoes.NivelIdentacao = 0;

    const QString versao = NFe.infNFe.AtributoVersao();
    // The protocol number decides the nfeProc wrapper: its opening here and, after NFe closes, the
    // protocol and the closing tag.
    const bool processada = !NFe.procNFe.nProt.isEmpty();
    if (processada)
        Gerador.EscreverGrupo(QStringLiteral("nfeProc ") + versao + QLatin1Char(' ') + namespaceNFe);
    Gerador.EscreverGrupo(QStringLiteral("NFe ") + namespaceNFe);
    Gerador.EscreverGrupo(QStringLiteral("infNFe ") + versao + QStringLiteral(" Id=\"") + EscaparTextoXML(NFe.infNFe.Id)
                          + QLatin1Char('"'));

    GerarIde();
    GerarEmit();
    GerarAvulsa();
    const QString &ufDest = NFe.dest.enderDest.UF;
    // Model 55 always gets dest. Other models, such as 65, get it only with a CNPJ/CPF, a foreign
    // id or the state "EX".
    if (!NFe.dest.CNPJCPF.isEmpty() || !NFe.dest.idEstrangeiro.isEmpty() || ufDest == QLatin1String("EX")
        || NFe.ide.mod != 65)
        GerarDest();
    GerarLocal(NFe.retirada, "retirada", 'F', true);
    GerarLocal(NFe.entrega, "entrega", 'G', false);
    GerarAutXML();
    GerarDet();
    GerarTotal();
    GerarTransp();
    GerarCobr();
    // From 4.00, pag is written for every model. In 3.x it is written only when the model is not
    // 55, and below 3.00 never.
    if (Layout(4.0) || (Layout(3.0) && NFe.ide.mod != 55))
        GerarPag();
    GerarInfAdic();
    GerarExporta();
    GerarCompra();
    GerarCana();
    if (Layout(4.0))
        GerarInfRespTec();
    // infNFe closes before infNFeSupl and Signature, which are siblings inside NFe.
    Gerador.EscreverGrupo(QStringLiteral("/infNFe"));

    GerarInfNFeSupl();
    GerarSignature();
    Gerador.EscreverGrupo(QStringLiteral("/NFe"));

    if (processada) {
        GerarProtNFe();
        Gerador.EscreverGrupo(QStringLiteral("/nfeProc"));
    }

    Gerador.FinalizarTXT(NFe.infNFe.Id);
    return Gerador.ListaDeAlertas.isEmpty();
}

void TNFeW::GerarChave()
{
    const TIde &ide = NFe.ide;
    // A CNPJ that is empty after trimming counts as absent, and the issuer's CNPJ/CPF goes into
    // the key instead.
    const QString avulsa = Aparar(NFe.avulsa.CNPJ);
    const QString emissor = avulsa.isEmpty() ? NFe.emit.CNPJCPF : NFe.avulsa.CNPJ;
    m_chaveNFe = GerarChaveAcesso(ide.cUF, ide.dEmi.date(), emissor, ide.serie, ide.nNF,
                                  TipoEmissaoToStr(ide.tpEmis).toInt(), ide.cNF, ide.mod);
    // The same key later forms the signature URI "#NFe" + key, so the Id and the reference match.
    NFe.infNFe.Id = QStringLiteral("NFe") + m_chaveNFe;
    // cDV and cNF are read back from the key so the ide fields agree with what the key contains.
    NFe.ide.cDV = ExtrairDigitoChave(m_chaveNFe);
    NFe.ide.cNF = ExtrairCodigoNumericoChave(m_chaveNFe);
}

void TNFeW::GerarInfNFeSupl()
{
    const TinfNFeSupl &supl = NFe.infNFeSupl;
    // Without a QR code, no infNFeSupl group is written.
    if (supl.qrCode.isEmpty())
        return;
    Grupo(QStringLiteral("infNFeSupl"), "ZX01");
    // The QR code goes into a CDATA section, which the generator would
    // escape: the field is checked without writing, then written as is.
    const QString qrCode = SecaoCDATA(supl.qrCode);
    // The length range 100–600 is checked against the wrapped text, so the 12 characters of the
    // CDATA markers count too.
    Gerador.Opcoes.SomenteValidar = true;
    Campo(TfscFormatoCampo::fcTexto, "ZX02", "qrCode", 100, 600, 1, qrCode,
          "Texto com o QR-Code impresso no DANFE NFC-e.", false);
    // Turned off again here, otherwise urlChave and all later fields would be checked but not
    // written.
    Gerador.Opcoes.SomenteValidar = false;
    const bool identar = Gerador.Opcoes.IdentarXML;
    // The indent is size times level spaces; e.g. size 2 at level 2 gives 4 spaces, matching the
    // fields the generator indents itself.
    const QString recuo = identar ? QString(Gerador.Opcoes.TamanhoIdentacao * Gerador.Opcoes.NivelIdentacao,
                                            QLatin1Char(' '))
                                  : QString();
    Gerador.InserirXML(recuo + QStringLiteral("<qrCode>") + qrCode + QStringLiteral("</qrCode>")
                       + (identar ? QStringLiteral("\r\n") : QString()));
    // urlChave exists only from layout 4.00.
    if (Layout(4.0))
        Campo(TfscFormatoCampo::fcTexto, "ZX03", "urlChave", 21, 85, 1, supl.urlChave,
              "URL de consulta por chave de acesso a ser impressa no DANFE NFC-e", false);
    FecharGrupo("infNFeSupl");
}

void TNFeW::GerarSignature()
{
    TSignature &assinatura = NFe.signature;
    bool gerar = false;
    switch (Opcoes.GerarTagAssinatura) {
    case TfscTagAssinatura::taSempre: gerar = true; break;
    case TfscTagAssinatura::taNunca: gerar = false; break;
    case TfscTagAssinatura::taSomenteSeAssinada: gerar = AssinaturaCompleta(assinatura); break;
    case TfscTagAssinatura::taSomenteParaNaoAssinada: gerar = AssinaturaVazia(assinatura); break;
    }
    if (!gerar)
        return;
    // The URI is rewritten on the model at every run, so it follows the key computed by
    // GerarChave.
    assinatura.URI = QStringLiteral("#NFe") + m_chaveNFe;
    // The signature has its own generator; copying the indentation flag keeps its text in the same
    // style as the document.
    assinatura.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    assinatura.GerarXML();
    Gerador.InserirXML(assinatura.Gerador.ArquivoFormatoXML);
}

void TNFeW::GerarProtNFe()
{
    const TProcNFe &proc = NFe.procNFe;
    // The time zone is passed only from layout 3.10 and comes from the issuer's state and the
    // receipt time. Earlier layouts get an empty string.
    const QString fuso = Layout(3.1) ? ObterFusoHorario(NFe.emit.enderEmit.UF, proc.dhRecbto) : QString();
    Gerador.InserirXML(proc.ProtNFeXML(NFe.infNFe.AtributoVersao(), false, fuso));
}

void TNFeW::Campo(TfscFormatoCampo Tipo, const char *ID, const char *Tag, int Minimo, int Maximo, int Ocorrencias,
                  const QVariant &Valor, const char *Descricao, bool TratarTexto)
{
    Gerador.EscreverCampo(Tipo, ID, Tag, Minimo, Maximo, Ocorrencias, Valor, Descricao, TratarTexto);
}

void TNFeW::CampoDec(TfscFormatoCampo Tipo, const char *ID, const char *Tag, int Minimo, int Maximo, int Ocorrencias,
                     const Currency &Valor, const char *Descricao)
{
    // TratarTexto keeps its default of true for decimal fields.
    Campo(Tipo, ID, Tag, Minimo, Maximo, Ocorrencias, QVariant::fromValue(Valor), Descricao);
}

void TNFeW::Aliquota(const char *ID, const char *Tag, int Ocorrencias, const Currency &Valor, const char *Descricao)
{
    if (Layout(3.1))
        CampoDec(TfscFormatoCampo::fcDecimal4, ID, Tag, 1, 7, Ocorrencias, Valor, Descricao);
    else
        CampoDec(TfscFormatoCampo::fcDecimal2, ID, Tag, 1, 5, Ocorrencias, Valor, Descricao);
}

void TNFeW::Grupo(const QString &Tag, const char *ID)
{
    // Only the id goes through Literal; the tag is already a QString built by the caller.
    Gerador.EscreverGrupo(Tag, Literal(ID));
}

void TNFeW::FecharGrupo(const char *Tag)
{
    // Builds the closing text once per thread, e.g. "/ICMS" for "ICMS".
    Gerador.EscreverGrupo(Literal(Tag, "/"));
}

void TNFeW::Alerta(const char *ID, const char *Tag, const char *Descricao, const QString &Mensagem)
{
    Gerador.RegistrarAlerta(Literal(ID), Literal(Tag), Literal(Descricao), Mensagem);
}

void TNFeW::AlertarLimite(int Quantidade, int Limite, const char *ID, const char *Tag, const char *Descricao)
{
    // The test is strictly greater: a count equal to the limit is accepted, while 11 against 10
    // records "... Máximo 10".
    if (Quantidade > Limite)
        Alerta(ID, Tag, Descricao,
               QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") + QString::number(Limite));
}
