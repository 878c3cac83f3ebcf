/*
 * Keeps the invoices of the NF-e component. Each NotaFiscal owns a TNFe model, with a writer and a
 * reader bound to it, and fills its defaults from the settings. It generates, signs (reusing a
 * signature for unchanged text), adds the NFC-e QR supplement, validates against the schema with a
 * cache of the last pass, saves, emails and prints. The texts it keeps are m_xmlOriginal (last
 * generated or loaded), m_xmlAssinado (last signed), m_xmlGeradoAssinado (the generated text that
 * was signed) and m_xmlValidado with m_esquemaValidado (the last successful validation).
 * TNotasFiscais owns the notes as unique_ptr, runs Assinar and Validar note by note, and loads
 * files or text by splitting them into documents.
 */
#include "fiscal/nfe/uNotasFiscais.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/DFeXmlSignSupport.h"
#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uLeitor.h"
#include "fiscal/dfe/uRespTecConf.h"
#include "fiscal/dfe/uTimeZoneConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uDANFeNFe.h"
#include "fiscal/nfe/uFiscalNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeR.h"
#include "fiscal/nfe/uNFeW.h"

#include "platform/base/Exception.h"
#include "platform/base/Win1252.h"

#include <QBuffer>
#include <QFile>
#include <QFileDevice>

namespace {

TFiscalNFe &ComponenteNFe(TFiscalComponent *AOwner)
{
    // A null owner, or one of another component type, yields null here and is refused.
    auto *fiscal = dynamic_cast<TFiscalNFe *>(AOwner);
    if (!fiscal)
        throw EFiscalNFeException(QStringLiteral("AOwner deve ser do tipo TFiscalNFe"));
    return *fiscal;
}

// The XML declaration and the NFe element of a text, nothing else.
QString DeclaracaoENFe(const QString &Xml)
{
    // For example, "<?xml ...?><nfeProc><NFe xmlns=...>...</NFe><protNFe>...</protNFe></nfeProc>"
    // gives the declaration followed by the NFe element, without the protocol; a text with no NFe
    // element comes back unchanged.
    QString declaracao;
    if (Xml.startsWith(QLatin1String("<?xml"))) {
        const qsizetype fim = Xml.indexOf(QLatin1String("?>"));
        declaracao = Xml.left(fim + 2);
    }
    const qsizetype inicio = Xml.indexOf(QLatin1String("<NFe xmlns"));
    const qsizetype fim = Xml.indexOf(QLatin1String("</NFe>"), inicio);
    if (inicio < 0 || fim < 0)
        return Xml;
    // 6 is the length of "</NFe>", so the closing tag is kept.
    return declaracao + Xml.mid(inicio, fim + 6 - inicio);
}

// True when the file holds an invoice with its protocol (nfeProc).
bool ArquivoProcessado(const QString &Caminho)
{
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return false;
    // Only the first 4096 bytes are checked, and a file that cannot be opened counts as not
    // processed.
    return arquivo.read(4096).contains("<nfeProc");
}

// Where the first document of a loaded text ends.
qsizetype FimDoPrimeiroDocumento(const QString &Texto)
{
    // Wrapper closers are tried before the bare "</NFe>", so a processed document keeps its
    // protocol; -1 comes back only when none of the three closers is found.
    for (const char *fechamento : {"</nfeProc>", "</procNFe>", "</NFe>"}) {
        const qsizetype p = Texto.indexOf(QLatin1String(fechamento));
        if (p >= 0)
            return p + qsizetype(std::strlen(fechamento));
    }
    return -1;
}

} // namespace

// m_nfeW and m_nfeR take *m_nfe, so the model must already exist when they are built.
NotaFiscal::NotaFiscal(TFiscalNFe &AOwner)
    : TDocumentoDFe(AOwner), m_owner(AOwner), m_nfe(std::make_unique<TNFe>()),
      m_nfeW(std::make_unique<TNFeW>(*m_nfe)), m_nfeR(std::make_unique<TNFeR>(*m_nfe))
{
    const TConfiguracoesNFe &conf = Configuracoes();
    TNFe &nfe = *m_nfe;
    nfe.ide.mod = conf.Geral().ModeloDFCodigo();
    nfe.infNFe.versao = VersaoDFToDbl(conf.Geral().VersaoDF());
    nfe.ide.tpNF = TfscTipoNFe::tnSaida;
    nfe.ide.indPag = TfscIndicadorPagamento::ipVista;
    nfe.ide.verProc = QStringLiteral("FiscalNFe");
    nfe.ide.tpAmb = conf.WebServices().Ambiente;
    nfe.ide.tpEmis = conf.Geral().FormaEmissao;
    // tpImp is set only when a DANFE component is attached; otherwise the model's own default
    // stays.
    if (TDANFeNFe *danfe = m_owner.DANFE())
        nfe.ide.tpImp = danfe->TipoDANFE();
    nfe.emit.enderEmit.xPais = QStringLiteral("BRASIL");
    nfe.emit.enderEmit.cPais = 1058;
    nfe.emit.enderEmit.nro = QStringLiteral("SEM NUMERO");
    nfe.dest.enderDest.xPais = QStringLiteral("BRASIL");
    nfe.dest.enderDest.cPais = 1058;
}

NotaFiscal::~NotaFiscal()
{
    // The writer and the reader go before the model they refer to.
    m_nfeW.reset();
    m_nfeR.reset();
    m_nfe.reset();
}

TConfiguracoesNFe &NotaFiscal::Configuracoes() const
{
    return m_owner.Configuracoes();
}

void NotaFiscal::SetXMLOriginal(const QString &AXML)
{
    // Text is Unicode in memory: the UTF-8 form is what files and sends get.
    m_xmlOriginal = AXML;
    // Only signed text replaces m_xmlAssinado, so loading an unsigned text keeps the previous
    // signed copy.
    if (XmlEstaAssinado(AXML))
        m_xmlAssinado = AXML;
}

QString NotaFiscal::GerarXML()
{
    const TConfiguracoesNFe &conf = Configuracoes();
    const TGeralConfNFe &geral = conf.Geral();
    TNFeW &w = *m_nfeW;
    // Settings are copied into the writer on every generation, so a changed setting applies to the
    // next XML.
    w.Gerador.Opcoes.FormatoAlerta = geral.FormatoAlerta();
    w.Gerador.Opcoes.RetirarAcentos = geral.RetirarAcentos;
    w.Gerador.Opcoes.RetirarEspacos = geral.RetirarEspacos;
    w.Gerador.Opcoes.IdentarXML = geral.IdentarXML;
    w.Opcoes.NormatizarMunicipios = conf.Arquivos().NormatizarMunicipios;
    w.Opcoes.PathArquivoMunicipios = conf.Arquivos().PathArquivoMunicipios;
    w.Opcoes.CamposFatObrigatorios = geral.CamposFatObrigatorios;
    w.Opcoes.ForcarGerarTagRejeicao938 = geral.ForcarGerarTagRejeicao938;
    w.Opcoes.GerarTXTSimultaneamente = false;
    // The time zone goes into global shared state, not only into this writer.
    TimeZoneConfGlobal().Assign(conf.WebServices().TimeZoneConf);
    w.IdCSRT = conf.RespTec().IdCSRT;
    w.CSRT = conf.RespTec().CSRT;

    // The previous text is kept so RenomearSeMudou gets both the old and the new text.
    const QString anterior = w.Gerador.ArquivoFormatoXML;
    w.GerarXml();
    SetXMLOriginal(w.Gerador.ArquivoFormatoXML);
    RenomearSeMudou(anterior, w.Gerador.ArquivoFormatoXML);
    // The alerts are kept for the validation error message.
    m_alertas = w.Gerador.ListaDeAlertas.join(kQuebraDFe);
    return m_xmlOriginal;
}

void NotaFiscal::Assinar()
{
    TDFeSSL &ssl = m_owner.SSL();
    TNFe &nfe = *m_nfe;
    if (!ssl.AntesDeAssinar)
        ssl.ValidarCNPJCertificado(nfe.emit.CNPJCPF);

    // A text generated again unchanged keeps its signature: the same text
    // signs to the same signature (RSA PKCS#1 v1.5), so sending an invoice
    // just signed does not sign it twice.
    const QString anterior = m_xmlAssinado;
    const QString gerado = GerarXML();
    // For example, the first signing has an empty anterior and signs. A later call whose generated
    // text equals m_xmlGeradoAssinado, or a text already signed as loaded, reuses anterior.
    const bool inalterado = !anterior.isEmpty() && (gerado == anterior || gerado == m_xmlGeradoAssinado);
    const QString assinado = inalterado ? anterior : ssl.Assinar(gerado, QStringLiteral("NFe"), QStringLiteral("infNFe"));
    if (!inalterado)
        m_xmlGeradoAssinado = gerado;
    m_xmlAssinado = assinado;
    m_xmlOriginal = assinado;

    // The signature values are read back into the model, so the QR code below gets the
    // DigestValue.
    nfe.signature.LerDoXML(assinado);

    if (nfe.ide.mod == 65) {
        // The foreign id is used when present, else the CNPJ or CPF.
        const QString destinatario = nfe.dest.idEstrangeiro.isEmpty() ? nfe.dest.CNPJCPF : nfe.dest.idEstrangeiro;
        const double versao = nfe.infNFe.VersaoDocumento();
        nfe.infNFeSupl.qrCode = m_owner.GetURLQRCode(nfe.ide.cUF, nfe.ide.tpAmb, NumID(), destinatario, nfe.ide.dEmi,
                                                    nfe.total.ICMSTot.vNF, nfe.total.ICMSTot.vICMS,
                                                    nfe.signature.DigestValue, versao);
        // urlChave is filled only from version 4.00 on.
        if (versao >= 4.0)
            nfe.infNFeSupl.urlChave = m_owner.GetURLConsultaNFCe(nfe.ide.cUF, nfe.ide.tpAmb, versao);
        // The supplement stands outside the signed infNFe: writing the
        // document again keeps its signature.
        GerarXML();
    }

    const TArquivosConfNFe &arquivos = Configuracoes().Arquivos();
    // Nothing is saved when saving is off or when only processed invoices are saved.
    if (!arquivos.Salvar || arquivos.SalvarApenasNFeProcessadas)
        return;
    // NomeArq, set when an invoice is loaded from a file, takes priority over the computed name.
    const QString arquivo = NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq;
    // The file of an invoice the authority already processed holds its
    // protocol: a signed copy never takes its place.
    if (ArquivoProcessado(arquivo)) {
        bool tratado = false;
        m_owner.FazerLog(QStringLiteral("O arquivo %1 já contém a NF-e processada e não foi substituído.").arg(arquivo),
                         tratado);
        return;
    }
    m_owner.SalvarXML(arquivo, m_xmlAssinado);
}

void NotaFiscal::Validar()
{
    const TNFe &nfe = *m_nfe;
    // The signed text is preferred, reduced to the NFe element so a processed wrapper does not
    // reach the schema.
    const QString xml = DeclaracaoENFe(m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado);
    const double versao = nfe.infNFe.VersaoDocumento();
    bool ok = false;
    const TfscVersaoDF versaoDF = VersaoDFFromNumero(ok, versao);
    // The schema follows the same authorisation rule that picks the service layout.
    const TLayOut layout = m_owner.EhAutorizacao(versaoDF, nfe.ide.mod, nfe.ide.cUF) ? TLayOut::LayNfeAutorizacao
                                                                                   : TLayOut::LayNfeRecepcao;
    const QString esquema = m_owner.GerarNomeArqSchema(layout, versao);
    // The same text against the same schema gives the same answer.
    if (xml == m_xmlValidado && esquema == m_esquemaValidado)
        return;
    QString erro;
    // The cache is updated only on success, so a failing text is checked again at the next call.
    if (m_owner.SSL().Validar(xml, esquema, erro)) {
        m_xmlValidado = xml;
        m_esquemaValidado = esquema;
        return;
    }
    // The short message holds the invoice number and the generation alerts; the full one adds the
    // validator's error, and ExibirErroSchema chooses which one is thrown.
    m_erroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") + QString::number(nfe.ide.nNF)
                      + kQuebraDFe + m_alertas;
    m_erroValidacaoCompleto = m_erroValidacao + kQuebraDFe + erro;
    throw EFiscalNFeException(Configuracoes().Geral().ExibirErroSchema ? m_erroValidacaoCompleto : m_erroValidacao);
}

bool NotaFiscal::LerXML(const QString &AXML)
{
    SetXMLOriginal(AXML);
    // The declaration and the NFe namespace attribute are removed before the reader parses the
    // text.
    QString texto = DFeXml::SemDeclaracao(AXML);
    texto.remove(QLatin1Char(' ') + AtributoNamespaceNFe());
    m_nfeR->Leitor.Arquivo = texto;
    m_nfeR->LerXml();
    return true;
}

void NotaFiscal::GravarStream(QIODevice &AStream)
{
    // An invoice with no text yet is generated first.
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    // A buffer is emptied and rewound and a file is truncated, so the stream holds only this XML;
    // any other device is written at its current position.
    if (auto *buffer = qobject_cast<QBuffer *>(&AStream)) {
        buffer->buffer().clear();
        buffer->seek(0);
    } else if (auto *arquivo = qobject_cast<QFileDevice *>(&AStream)) {
        arquivo->resize(0);
    }
    AStream.write(m_xmlOriginal.toUtf8());
}

void NotaFiscal::EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem, bool EnviaPDF,
                             const QStringList &sCC, const QStringList &Anexos)
{
    if (!m_owner.MAIL())
        throw EFiscalNFeException(QStringLiteral("Componente FiscalMail não associado"));
    // A copy, so the caller's list does not get the PDF path.
    QStringList anexos = Anexos;
    QBuffer xml;
    xml.open(QIODevice::ReadWrite);
    GravarStream(xml);
    // Rewound so the mail component reads the XML from its start.
    xml.seek(0);
    if (EnviaPDF) {
        if (TDANFeNFe *danfe = m_owner.DANFE()) {
            danfe->ImprimirDANFEPDF(m_nfe.get());
            // The attachment path is built as PathPDF plus the key plus "-nfe.pdf", the name this
            // code expects the PDF to have.
            anexos.append(danfe->PathPDF() + NumID() + QStringLiteral("-nfe.pdf"));
        }
    }
    m_owner.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml, NumID() + QStringLiteral("-nfe.xml"));
}

void NotaFiscal::Imprimir()
{
    TDANFeNFe *danfe = m_owner.DANFE();
    if (!danfe)
        throw EFiscalNFeException(QStringLiteral("Componente DA") + (m_nfe->ide.mod == 65 ? QStringLiteral("NFCe")
                                                                                           : QStringLiteral("NFe"))
                                  + QStringLiteral(" não associado."));
    danfe->ImprimirDANFE(m_nfe.get());
}

QString NotaFiscal::CalcularNomeArquivo() const
{
    const QString chave = NumID();
    // An invoice with no digits in its Id cannot be named, so it throws.
    if (chave.isEmpty())
        throw EFiscalNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return chave + QStringLiteral("-nfe.xml");
}

QString NotaFiscal::CalcularPathArquivo() const
{
    TArquivosConfNFe &arquivos = Configuracoes().Arquivos();
    // With EmissaoPathNFe the folder follows the issue date, otherwise the current time.
    const QDateTime data = arquivos.EmissaoPathNFe ? m_nfe->ide.dEmi : QDateTime::currentDateTime();
    return PathComBarra(arquivos.GetPathNFe(data, m_nfe->emit.CNPJCPF, m_nfe->ide.mod));
}

int NotaFiscal::cStat() const
{
    return m_nfe->procNFe.cStat;
}

bool NotaFiscal::Confirmada() const
{
    return TFiscalNFe::cStatConfirmada(cStat());
}

bool NotaFiscal::Processada() const
{
    return TFiscalNFe::cStatProcessado(cStat());
}

QString NotaFiscal::Msg() const
{
    return m_nfe->procNFe.xMotivo;
}

QString NotaFiscal::NumID() const
{
    return SomenteNumeros(m_nfe->infNFe.Id);
}

TNotasFiscais::TNotasFiscais(TFiscalComponent *AOwner) : m_owner(ComponenteNFe(AOwner)) {}

TNotasFiscais::~TNotasFiscais() = default;

NotaFiscal &TNotasFiscais::Add()
{
    // Each new note is bound to this collection's component.
    m_itens.push_back(std::make_unique<NotaFiscal>(m_owner));
    return *m_itens.back();
}

void TNotasFiscais::Assinar()
{
    // The loop stops at the first exception; notes before it stay signed.
    for (auto &nota : m_itens)
        nota->Assinar();
}

void TNotasFiscais::Validar()
{
    for (auto &nota : m_itens)
        nota->Validar();
}

void TNotasFiscais::VerificarDANFE() const
{
    if (!m_owner.DANFE())
        throw EFiscalNFeException(QStringLiteral("Componente DANFE não associado."));
}

void TNotasFiscais::Imprimir()
{
    VerificarDANFE();
    // nullptr is passed rather than any one invoice.
    m_owner.DANFE()->ImprimirDANFE(nullptr);
}

bool TNotasFiscais::CarregarArquivo(const QString &CaminhoArquivo, bool AGerarNFe)
{
    QFile arquivo(CaminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(CaminhoArquivo, arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    // Only the first 50 bytes are checked. For example, 'encoding="UTF-8"' selects UTF-8, while no
    // declaration, or another encoding, selects Windows-1252.
    const QString inicio = QString::fromLatin1(bytes.left(50)).toLower();
    const qsizetype encoding = inicio.indexOf(QLatin1String("encoding"));
    const bool utf8 = encoding >= 0 && inicio.indexOf(QLatin1String("utf-8"), encoding) > encoding;
    const QString texto = utf8 ? QString::fromUtf8(bytes) : Win1252::decode(bytes);

    // Only the notes this load adds get the file path as NomeArq.
    const int antes = Count();
    const bool resultado = CarregarTexto(texto, AGerarNFe);
    for (int i = antes; i < Count(); ++i)
        Items(i).NomeArq = CaminhoArquivo;
    return resultado;
}

bool TNotasFiscais::CarregarTexto(const QString &AXML, bool AGerarNFe)
{
    QString resto = AXML;
    // The loop runs while a closing NFe remains; each slice runs up to the end of the first
    // document, and any leading text goes into that slice.
    while (resto.contains(QLatin1String("</NFe>"))) {
        const qsizetype fim = FimDoPrimeiroDocumento(resto);
        NotaFiscal &nota = Add();
        nota.LerXML(resto.left(fim));
        // The rest is trimmed, so whitespace between documents does not start the next slice.
        resto = resto.mid(fim).trimmed();
        if (AGerarNFe)
            nota.GerarXML();
    }
    // True whenever the collection has any note, including notes from earlier loads.
    return Count() > 0;
}
