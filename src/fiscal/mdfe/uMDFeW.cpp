/*
 * Writes the frame of an MDF-e XML around the group writers. GerarXml resets the generator, sets
 * the layout from infMDFe.versao, derives the access key, then writes the groups in schema order,
 * the supplementary QR group and the signature. A model with a protocol number is wrapped in
 * mdfeProc. Every problem goes into Gerador.ListaDeAlertas, whose emptiness is the result.
 */
#include "fiscal/mdfe/uMDFeW.h"

#include "fiscal/dfe/fscChaveAcesso.h"
#include "platform/base/fscEstados.h"
#include "fiscal/dfe/fscFusoHorario.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/mdfe/MDFeConstantes.h"
#include "fiscal/mdfe/uMDFe.h"

namespace mdfe {

using enum TfscFormatoCampo;

TMDFeW::TMDFeW(TMDFe &Manifesto) : MDFe(&Manifesto)
{
    Gerador.TagsForaDoNivel = QStringLiteral("|?xml version|MDFe xmlns|infMDFe versao|");
}

QString TMDFeW::DataHoraComFuso(const QDateTime &DataHora) const
{
    // "2020-05-10T10:00:00" has 19 characters and an offset such as "-03:00" adds 6, giving the 25
    // of layout 3.00.
    return DataHoraParaISO(DataHora) + ObterFusoHorario(CodigoParaUF(MDFe->ide.cUF), DataHora);
}

void TMDFeW::EscreverDataHoraLayout(const QString &ID, const QString &Tag, int Ocorrencias, const QDateTime &DataHora,
                                    const QString &Descricao)
{
    if (Layout300())
        Gerador.EscreverCampo(fcTexto, ID, Tag, 25, 25, Ocorrencias, DataHoraComFuso(DataHora), Descricao);
    else
        Gerador.EscreverCampo(fcDataHora, ID, Tag, 19, 19, Ocorrencias, DataHora, Descricao);
}

void TMDFeW::AlertarLimite(int Quantidade, int Limite, const QString &ID, const QString &Tag, const QString &Descricao)
{
    // Strictly above: a list exactly at the limit raises no alert.
    if (Quantidade > Limite)
        Gerador.RegistrarAlerta(ID, Tag, Descricao, MsgMaximoOcorrencias(Limite));
}

void TMDFeW::ValidarSiglaUF(const QString &UF, const QString &ID, const QString &Tag, const QString &Descricao)
{
    if (!ValidarUF(UF))
        Gerador.RegistrarAlerta(ID, Tag, Descricao, MsgConteudoInvalido());
}

bool TMDFeW::GerarXml()
{
    // Everything the generator held from a previous run is dropped, so alerts and output do not
    // accumulate.
    Gerador.ListaDeAlertas.clear();
    Gerador.LayoutArquivoTXT.clear();
    Gerador.ArquivoFormatoXML.clear();
    Gerador.ArquivoFormatoTXT.clear();
    Gerador.Opcoes.NivelIdentacao = 0;

    bool ok = false;
    // VersaoDF must be set before any group, since Layout300 reads it throughout.
    VersaoDF = DblToVersaoMDFe(ok, MDFe->infMDFe.versao);
    // The key comes before infMDFe, whose Id attribute it fills, and before infRespTec, whose hash
    // uses it.
    GerarChave();

    const QString versao = MDFe->infMDFe.TextoVersao();
    // A protocol number marks the manifest as authorised, and only then is it wrapped in mdfeProc.
    const bool autorizado = !MDFe->procMDFe.nProt.isEmpty();
    if (autorizado)
        Gerador.EscreverGrupo(QStringLiteral("mdfeProc ") + versao + QLatin1Char(' ') + AtributoNamespaceMDFe());
    Gerador.EscreverGrupo(QStringLiteral("MDFe ") + AtributoNamespaceMDFe());
    Gerador.EscreverGrupo(QStringLiteral("infMDFe ") + versao + QStringLiteral(" Id=\"") + MDFe->infMDFe.Id
                          + QLatin1Char('"'));
    GerarIde();
    GerarEmit();
    GerarInfModal();
    GerarInfDoc();
    // The insurance group exists only in layout 3.00.
    if (Layout300())
        GerarSeg();
    GerarTot();
    GerarLacres();
    GerarAutXML();
    GerarInfAdic();
    if (Layout300())
        GerarInfRespTec();
    Gerador.EscreverGrupo(QStringLiteral("/infMDFe"));
    // Outside infMDFe but inside MDFe, and before the signature.
    GerarInfMDFeSupl();
    GerarAssinatura();
    Gerador.EscreverGrupo(QStringLiteral("/MDFe"));

    if (autorizado) {
        // The authority's receipt time carries an offset in layout 3.00,
        // which the protocol schema requires.
        const QDateTime recebimento = MDFe->procMDFe.dhRecbto;
        const QString fuso = Layout300()
                                 ? ObterFusoHorario(CodigoParaUF(MDFe->ide.cUF), recebimento)
                                 : QString();
        Gerador.InserirXML(MDFe->procMDFe.TextoProtocolo(versao, fuso));
        Gerador.EscreverGrupo(QStringLiteral("/mdfeProc"));
    }
    Gerador.FinalizarTXT(MDFe->infMDFe.Id);
    // The XML is complete either way; only the alerts decide the result.
    return Gerador.ListaDeAlertas.isEmpty();
}

void TMDFeW::GerarChave()
{
    const TIde &ide = MDFe->ide;
    // The emission type goes through its text form to get the digit the key carries.
    m_chave = GerarChaveAcesso(ide.cUF, ide.dhEmi.date(), MDFe->emit.CNPJCPF, ide.serie, ide.nMDF,
                               TipoEmissaoToStr(ide.tpEmis).toInt(), ide.cMDF, ide.mod.toInt());
    MDFe->infMDFe.Id = QStringLiteral("MDFe") + m_chave;
    // The check digit and numeric code are read back from the Id, so the model holds the values
    // the key used.
    MDFe->ide.cDV = ExtrairDigitoChave(MDFe->infMDFe.Id);
    MDFe->ide.cMDF = ExtrairCodigoNumericoChave(MDFe->infMDFe.Id);
}

void TMDFeW::GerarInfMDFeSupl()
{
    const QString qrCode = MDFe->infMDFeSupl.qrCodMDFe;
    // Without a QR text the whole group is left out.
    if (qrCode.isEmpty())
        return;
    // The QR text goes inside CDATA, which the field writer would escape:
    // the field writer only checks the size, and the element is put in as it is.
    const QString id = QStringLiteral("#196");
    const QString tag = QStringLiteral("qrCodMDFe");
    const QString conteudo = QStringLiteral("<![CDATA[") + qrCode + QStringLiteral("]]>");
    Gerador.EscreverGrupo(QStringLiteral("infMDFeSupl"));
    // In validate-only mode the field writer only checks sizes and records alerts, so the raw
    // element can be inserted unescaped.
    const bool somenteValidar = Gerador.Opcoes.SomenteValidar;
    Gerador.Opcoes.SomenteValidar = true;
    // The size limits apply to the wrapped text, which has 12 characters more than the QR text.
    Gerador.EscreverCampo(fcTexto, id, tag, 50, 1000, 1, conteudo,
                          QStringLiteral("Texto com o QR-Code impresso no DAMDFE"), false);
    Gerador.Opcoes.SomenteValidar = somenteValidar;
    // When the caller asked only for validation, nothing is written.
    if (!somenteValidar) {
        const ::TGeradorOpcoes &g = Gerador.Opcoes;
        // The indent is size times level spaces, 2 times 3 giving 6.
        const QString recuo = g.IdentarXML ? QString(g.TamanhoIdentacao * g.NivelIdentacao, QLatin1Char(' ')) : QString();
        const QString fim = g.IdentarXML ? QStringLiteral("\r\n") : QString();
        Gerador.InserirXML(recuo + QLatin1Char('<') + tag + QLatin1Char('>') + conteudo + QStringLiteral("</") + tag
                           + QLatin1Char('>') + fim);
    }
    Gerador.EscreverGrupo(QStringLiteral("/infMDFeSupl"));
}

void TMDFeW::GerarAssinatura()
{
    TSignature &assinatura = MDFe->signature;
    // A signature with only some of its parts is neither filled nor empty, so it is written only
    // under taSempre.
    const bool preenchida = !assinatura.DigestValue.isEmpty() && !assinatura.SignatureValue.isEmpty()
                            && !assinatura.X509Certificate.isEmpty();
    const bool vazia = assinatura.DigestValue.isEmpty() && assinatura.SignatureValue.isEmpty()
                       && assinatura.X509Certificate.isEmpty();
    bool gerar = false;
    switch (Opcoes.GerarTagAssinatura) {
    case TfscTagAssinatura::taSempre: gerar = true; break;
    case TfscTagAssinatura::taNunca: gerar = false; break;
    case TfscTagAssinatura::taSomenteSeAssinada: gerar = preenchida; break;
    case TfscTagAssinatura::taSomenteParaNaoAssinada: gerar = vazia; break;
    }
    if (!gerar)
        return;
    // The Id is "MDFe" followed by the key, so its digits are the 44-digit key.
    assinatura.URI = QStringLiteral("#MDFe") + SomenteNumeros(MDFe->infMDFe.Id);
    // The signature's generator takes this one's indentation so its inserted XML lines up.
    assinatura.Gerador.Opcoes.IdentarXML = Gerador.Opcoes.IdentarXML;
    assinatura.Gerador.Opcoes.TamanhoIdentacao = Gerador.Opcoes.TamanhoIdentacao;
    assinatura.Gerador.Opcoes.NivelIdentacao = Gerador.Opcoes.NivelIdentacao;
    assinatura.GerarXML();
    Gerador.InserirXML(assinatura.Gerador.ArquivoFormatoXML);
}

} // namespace mdfe
