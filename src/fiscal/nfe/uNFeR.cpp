/*
 * Turns NF-e text back into the TNFe model by searching the text rather than building a tree.
 * LerXml removes comments, checks that the root is closed and that infNFe occurs only once, then
 * points Leitor at infNFe and calls the group readers in document order. Each reader extracts its
 * group with Grupo and pulls fields through the typed readers Texto, Bruto, Inteiro, Moeda and the
 * rest. LerIdentificacao must run first, since it sets the quote character and the layout version
 * that later readers test. The signature, supplement and protocol are then read from the text
 * after infNFe.
 */
#include "fiscal/nfe/uNFeR.h"

#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uMensagemDFe.h"
#include "fiscal/nfe/uNFe.h"
#include "platform/base/Exception.h"

using enum TfscFormatoCampo;

namespace {

// Country code put into an emitter or recipient address whose cPais reads as zero.
constexpr int paisBrasil = 1058;

} // namespace

TNFeR::TNFeR(TNFe &NFe) : NFe(NFe) {}

bool TNFeR::LerXml()
{
    // Commented-out text is not the document's. The caller's text is put
    // back at the end, also when the read stops.
    const QString documento = Leitor.Arquivo;
    // Puts Leitor.Arquivo back on every exit from LerXml, by return or by exception. It refers to
    // documento, which is declared before it and so outlives it.
    struct Restaurar {
        TLeitor &leitor;
        const QString &texto;
        ~Restaurar() { leitor.Arquivo = texto; }
    } restaurar{Leitor, documento};
    const QString texto = TLeitor::SemComentarios(documento);

    // A document that ends early is not read as a whole one.
    const QString raiz = TLeitor::NomeDaRaiz(texto);
    // For a root named NFe this is "</NFe>"; when no root name is found, the check is skipped.
    const QString fimDaRaiz = QStringLiteral("</") + raiz + QLatin1Char('>');
    if (!raiz.isEmpty() && !Aparar(texto).endsWith(fimDaRaiz))
        throw Exception(QStringLiteral("Não encontrei final do elemento: ") + fimDaRaiz);
    // The signed element is read alone, and only when it is the one of the
    // document: a second copy is how a forged part gets read in place of
    // the signed one.
    if (TLeitor::ContarElementos(texto, QStringLiteral("infNFe")) > 1)
        throw Exception(QStringLiteral("Elemento infNFe repetido no documento"));
    const QString infNFe = TLeitor::PrimeiroElemento(texto, QStringLiteral("infNFe"));

    // The document text and the current group both become this element, so the group readers below
    // search only inside it.
    Leitor.Arquivo = infNFe;
    Leitor.Grupo = infNFe;
    // Must come before the readers below, because they test Layout and LerItens uses the quote
    // character set here.
    LerIdentificacao();

    // Emptied before the ide test, so a document without ide keeps no references from an earlier
    // read.
    NFe.ide.NFref.Clear();
    if (Grupo(1, "ide")) {
        LerIde();
        LerNFref();
    }
    if (Grupo(1, "emit"))
        LerEmit();
    if (Grupo(1, "avulsa"))
        LerAvulsa();
    // LerDest, LerLocal and the readers after them each test for their own group.
    LerDest();
    LerLocal(NFe.retirada, "retirada");
    LerLocal(NFe.entrega, "entrega");
    LerAutXML();
    LerItens();
    LerTotal();
    LerTransp();
    LerCobr();
    LerPag();
    LerInfAdic();
    LerExporta();
    LerCompra();
    LerCana();
    LerInfRespTec();

    // Signature, supplement and protocol follow the signed element.
    Leitor.Arquivo = texto.mid(texto.indexOf(infNFe) + infNFe.size());
    LerAssinatura();
    LerInfNFeSupl();
    LerProtNFe();
    return true;
}

void TNFeR::LerIdentificacao()
{
    const QString &texto = Leitor.Arquivo;
    if (texto.isEmpty())
        throw Exception(QStringLiteral("Não encontrei o atributo: Id"));
    // The quote used after versao= is taken as the document's quote, and LerItens relies on it to
    // find item numbers. Text without versao=" is treated as single-quoted.
    m_aspas = texto.contains(QLatin1String("versao=\"")) ? QLatin1Char('"') : QLatin1Char('\'');

    NFe.infNFe.Id = Leitor.LerAtributo(QStringLiteral("Id"), QStringLiteral("infNFe"));
    // An Id that holds no digits is treated as missing.
    if (SomenteNumeros(NFe.infNFe.Id).isEmpty())
        throw Exception(QStringLiteral("Não encontrei o atributo: Id"));

    const QString versao = Leitor.LerAtributo(QStringLiteral("versao"), QStringLiteral("infNFe"));
    bool ok = false;
    // A comma is accepted as the decimal mark, so "4,00" and "4.00" both give 4.0.
    const double numero = QString(versao).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (versao.isEmpty() || !ok)
        throw Exception(QStringLiteral("Não encontrei o atributo: versao"));
    NFe.infNFe.versao = numero;
    // Layout compares against the model's VersaoDocumento, not against the raw number read above.
    m_versao = NFe.infNFe.VersaoDocumento();
}

void TNFeR::LerIde()
{
    TIde &ide = NFe.ide;
    ide.cUF = Inteiro("cUF");
    ide.cNF = Inteiro("cNF");
    // A zero code stays zero when the key is built again (not drawn anew).
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = Texto("natOp");
    ide.indPag = Codigo(StrToIndicadorPagamento, "indPag");
    ide.mod = Inteiro("mod");
    ide.serie = Inteiro("serie");
    ide.nNF = Inteiro("nNF");
    // From layout 3.0, date and time come in one field. Earlier layouts carry a date and a
    // separate exit time.
    if (Layout(3.0)) {
        ide.dEmi = DataHora("dhEmi");
        ide.dSaiEnt = DataHora("dhSaiEnt");
    } else {
        ide.dEmi = Data("dEmi");
        ide.dSaiEnt = Data("dSaiEnt");
        ide.hSaiEnt = Hora("hSaiEnt");
    }
    ide.tpNF = Codigo(StrToTipoNFe, "tpNF");
    // Below layout 3.0, idDest, indFinal and indPres are not read and keep the model's previous
    // values.
    if (Layout(3.0))
        ide.idDest = Codigo(StrToDestinoOperacao, "idDest");
    ide.cMunFG = Inteiro("cMunFG");
    ide.tpImp = Codigo(StrToTipoImpressao, "tpImp");
    ide.tpEmis = Codigo(StrToTipoEmissao, "tpEmis");
    ide.cDV = Inteiro("cDV");
    ide.tpAmb = Codigo(StrToTipoAmbiente, "tpAmb");
    ide.finNFe = Codigo(StrToFinalidadeNFe, "finNFe");
    if (Layout(3.0)) {
        ide.indFinal = Codigo(StrToConsumidorFinal, "indFinal");
        ide.indPres = Codigo(StrToPresencaComprador, "indPres");
    }
    ide.procEmi = Codigo(StrToProcessoEmissao, "procEmi");
    ide.verProc = Texto("verProc");
    ide.dhCont = DataHora("dhCont");
    ide.xJust = Texto("xJust");
}

void TNFeR::LerNFref()
{
    // Occurrences are counted from 1, and the loop stops at the first index that Grupo cannot
    // find.
    for (int i = 1; Grupo(2, "NFref", i); ++i) {
        TNFrefCollectionItem &ref = NFe.ide.NFref.Add();
        ref.refNFe = Bruto("refNFe");
        // The refNF content serves only as a presence test. Its fields are then read by tag within
        // the current NFref.
        if (!Aparar(Bruto("refNF")).isEmpty()) {
            ref.refNF.cUF = Inteiro("cUF");
            ref.refNF.AAMM = Bruto("AAMM");
            ref.refNF.CNPJ = Bruto("CNPJ");
            ref.refNF.mod = Inteiro("mod");
            ref.refNF.serie = Inteiro("serie");
            ref.refNF.nNF = Inteiro("nNF");
        }
        if (!Aparar(Bruto("refNFP")).isEmpty()) {
            ref.refNFP.cUF = Inteiro("cUF");
            ref.refNFP.AAMM = Bruto("AAMM");
            ref.refNFP.CNPJCPF = Leitor.LerCampoCNPJCPF();
            ref.refNFP.IE = Bruto("IE");
            ref.refNFP.mod = QString::number(Inteiro("mod"));
            ref.refNFP.serie = Inteiro("serie");
            ref.refNFP.nNF = Inteiro("nNF");
        }
        // refCTe and refECF are read in every NFref without a presence test.
        ref.refCTe = Bruto("refCTe");
        ref.refECF.mod = Codigo(StrToModeloECF, "mod");
        ref.refECF.nECF = Texto("nECF");
        ref.refECF.nCOO = Texto("nCOO");
    }
}

void TNFeR::LerEmit()
{
    TEmit &emit = NFe.emit;
    emit.CNPJCPF = Leitor.LerCampoCNPJCPF();
    emit.xNome = Texto("xNome");
    emit.xFant = Texto("xFant");
    emit.IE = Texto("IE");
    emit.IEST = Texto("IEST");
    emit.IM = Texto("IM");
    emit.CNAE = Texto("CNAE");
    emit.CRT = Codigo(StrToCRT, "CRT");
    if (Grupo(2, "enderEmit"))
        LerEndereco(emit.enderEmit, true);
}

void TNFeR::LerEndereco(TEnderecoNFe &Endereco, bool ComPadroes)
{
    Endereco.xLgr = Texto("xLgr");
    Endereco.nro = Texto("nro");
    Endereco.xCpl = Texto("xCpl");
    Endereco.xBairro = Texto("xBairro");
    Endereco.cMun = Inteiro("cMun");
    Endereco.xMun = Texto("xMun");
    Endereco.UF = Texto("UF");
    Endereco.CEP = Inteiro("CEP");
    Endereco.cPais = Inteiro("cPais");
    Endereco.xPais = Texto("xPais");
    Endereco.fone = Texto("fone");
    // Only the emitter and recipient addresses get these defaults. retirada and entrega pass false
    // and keep what the document says.
    if (ComPadroes) {
        if (Endereco.cPais == 0)
            Endereco.cPais = paisBrasil;
        if (Endereco.xPais.isEmpty())
            Endereco.xPais = QStringLiteral("BRASIL");
    }
}

void TNFeR::LerAvulsa()
{
    TAvulsa &a = NFe.avulsa;
    a.CNPJ = Texto("CNPJ");
    a.xOrgao = Texto("xOrgao");
    a.matr = Texto("matr");
    a.xAgente = Texto("xAgente");
    a.fone = Texto("fone");
    a.UF = Texto("UF");
    a.nDAR = Texto("nDAR");
    a.dEmi = Data("dEmi");
    a.vDAR = Moeda("vDAR");
    a.repEmi = Texto("repEmi");
    a.dPag = Data("dPag");
}

void TNFeR::LerDest()
{
    TDest &dest = NFe.dest;
    // Without dest, the recipient is marked as a non-contributor and its other fields keep their
    // previous values.
    if (!Grupo(1, "dest")) {
        dest.indIEDest = TfscIndicadorIEDestinatario::inNaoContribuinte;
        return;
    }
    dest.CNPJCPF = Leitor.LerCampoCNPJCPF();
    // Below layout 3.0, idEstrangeiro, indIEDest and IM are skipped and keep their previous
    // values.
    if (Layout(3.0))
        dest.idEstrangeiro = Texto("idEstrangeiro");
    dest.xNome = Texto("xNome");
    if (Layout(3.0))
        dest.indIEDest = Codigo(StrToIndicadorIEDestinatario, "indIEDest");
    dest.IE = Texto("IE");
    dest.ISUF = Texto("ISUF");
    if (Layout(3.0))
        dest.IM = Texto("IM");
    dest.email = Texto("email");
    if (Grupo(2, "enderDest"))
        LerEndereco(dest.enderDest, true);
}

void TNFeR::LerLocal(TLocalNFe &Local, const char *NomeGrupo)
{
    if (!Grupo(1, NomeGrupo))
        return;
    Local.CNPJCPF = Leitor.LerCampoCNPJCPF();
    Local.xNome = Texto("xNome");
    // The address is read without the country defaults.
    LerEndereco(Local, false);
    Local.email = Texto("email");
    Local.IE = Texto("IE");
}

void TNFeR::LerAutXML()
{
    // Emptied first; then each autXML occurrence adds one entry.
    NFe.autXML.Clear();
    for (int i = 1; Grupo(1, "autXML", i); ++i)
        NFe.autXML.Add().CNPJCPF = Leitor.LerCampoCNPJCPF();
}

void TNFeR::LerAssinatura()
{
    // The document's own signature is the first one after infNFe, also in
    // an nfeProc.
    Leitor.Grupo = Leitor.Arquivo;
    TSignature &s = NFe.signature;
    s.URI = Leitor.LerAtributo(QStringLiteral("Reference URI="));
    s.DigestValue = Texto("DigestValue");
    s.SignatureValue = Texto("SignatureValue");
    s.X509Certificate = Texto("X509Certificate");
}

void TNFeR::LerInfNFeSupl()
{
    if (!Grupo(1, "infNFeSupl"))
        return;
    // The CDATA markers are stripped so that the model holds the bare QR code text.
    QString qrCode = Texto("qrCode");
    qrCode.remove(QLatin1String("<![CDATA["));
    qrCode.remove(QLatin1String("]]>"));
    NFe.infNFeSupl.qrCode = qrCode;
    NFe.infNFeSupl.urlChave = Texto("urlChave");
}

void TNFeR::LerProtNFe()
{
    // A bare NFe has no protNFe, and procNFe then keeps its previous values.
    if (!Grupo(1, "protNFe"))
        return;
    TProcNFe &p = NFe.procNFe;
    p.tpAmb = Codigo(StrToTipoAmbiente, "tpAmb");
    p.verAplic = Texto("verAplic");
    p.chNFe = Texto("chNFe");
    p.dhRecbto = DataHora("dhRecbto");
    p.nProt = Texto("nProt");
    p.digVal = Texto("digVal");
    p.cStat = Inteiro("cStat");
    p.xMotivo = Texto("xMotivo");
    p.cMsg = Inteiro("cMsg");
    p.xMsg = Texto("xMsg");
}

QString TNFeR::Texto(const char *Tag)
{
    return Leitor.LerCampo(fcTexto, QLatin1String(Tag)).toString();
}

QString TNFeR::Bruto(const char *Tag)
{
    return Leitor.LerCampo(fcDigitos, QLatin1String(Tag)).toString();
}

int TNFeR::Inteiro(const char *Tag)
{
    // The field is read as a 64-bit value and narrowed to int.
    return int(Leitor.LerCampo(fcInteiro, QLatin1String(Tag)).toLongLong());
}

double TNFeR::Decimal(const char *Tag)
{
    // Read with ten decimals, as used for vUnCom and vUnTrib.
    return Leitor.LerCampo(fcDecimal10, QLatin1String(Tag)).toDouble();
}

Currency TNFeR::Moeda(const char *Tag)
{
    return LerMoeda(Leitor, QLatin1String(Tag));
}

QDateTime TNFeR::Data(const char *Tag)
{
    return Leitor.LerCampo(fcData, QLatin1String(Tag)).toDateTime();
}

QDateTime TNFeR::DataHora(const char *Tag)
{
    return Leitor.LerCampo(fcDataHora, QLatin1String(Tag)).toDateTime();
}

QDateTime TNFeR::Hora(const char *Tag)
{
    return Leitor.LerCampo(fcHora, QLatin1String(Tag)).toDateTime();
}

bool TNFeR::Grupo(int Nivel, const char *Tag, int Item)
{
    // Extracts occurrence Item (counted from 1) at the given level. An empty extraction counts as
    // an absent group.
    return !Leitor.ExtrairGrupo(Nivel, QLatin1String(Tag), QString(), Item).isEmpty();
}
