/*
 * Implements the base of the fiscal document components. It builds the settings and the SSL layer
 * lazily, reads the service table to find each service's URL, WSDL name, SOAP action and version,
 * and finds schema files by name and version. It also saves XML files in UTF-8, sends mail through
 * a linked mail component, and turns errors into log lines or exceptions. Configuracoes, SSL and
 * TabelaServicos each prepare what they return, so callers need no separate set-up call.
 */
#include "fiscal/dfe/uFiscalDFe.h"
#include "fiscal/dfe/fscTexto.h"

#include "fiscal/dfe/DFeEnderecoHttps.h"
#include "fiscal/dfe/EFiscalDFeException.h"
#include "fiscal/dfe/uArquivosConf.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uConfiguracoes.h"
#include "fiscal/dfe/uFiscalIntegrador.h"
#include "fiscal/dfe/uFiscalMail.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uWebServicesConf.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/IniFile.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>

#include <sys/stat.h>

namespace {

const QString kDeclaracaoUTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The text with a UTF-8 declaration in front: one that declares another
// encoding is replaced, since the file is written in UTF-8.
QString ComDeclaracaoUTF8(const QString &xml)
{
    // A text that starts with "<?xml encoding=ISO-8859-1 ... ?><a/>" becomes the UTF-8 declaration
    // + "<a/>". A text with no declaration, or one whose "?>" is missing, gets the declaration put
    // in front.
    if (DeclaraUTF8(xml))
        return xml;
    if (xml.startsWith(QLatin1String("<?xml"))) {
        const qsizetype fim = xml.indexOf(QLatin1String("?>"));
        if (fim >= 0)
            return kDeclaracaoUTF8 + xml.mid(fim + 2);
    }
    return kDeclaracaoUTF8 + xml;
}

// The schema files of the folder and of its sub-folders (the official
// packages keep the event and distribution schemas apart), as paths relative
// to the folder: the folder's own first, then by sub-folder, each by name.
// The folders walked go to Pastas.
QStringList ListarSchemasDaPasta(const QString &Pasta, QStringList &Pastas)
{
    Pastas.append(Pasta);
    // Only *.xsd files are taken at this level; sub-folders are listed apart, in name order, and
    // walked into.
    QStringList lista = QDir(Pasta).entryList({QStringLiteral("*.xsd")}, QDir::Files, QDir::Name);
    const QStringList subpastas = QDir(Pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &subpasta : subpastas) {
        // Each level adds its sub-folder in front: x.xsd in Pasta/evt/v1 comes back from the inner
        // calls as "v1/x.xsd", then as "evt/v1/x.xsd".
        for (const QString &arquivo : ListarSchemasDaPasta(PathComBarra(Pasta) + subpasta, Pastas))
            lista.append(subpasta + u'/' + arquivo);
    }
    return lista;
}

// A folder's last change (ns since the epoch); -1 when it is gone.
qint64 MudancaDaPasta(const QString &Pasta)
{
    struct stat estado{};
    // A folder that cannot be read gives -1, which matches a stored time only if the folder was
    // also unreadable when it was listed.
    if (::stat(QFile::encodeName(Pasta).constData(), &estado) != 0)
        return -1;
    // Seconds and nanoseconds of st_mtim are combined, so two changes within the same second still
    // give different values.
    return qint64(estado.st_mtim.tv_sec) * 1000000000 + estado.st_mtim.tv_nsec;
}

// The schema files of a folder, listed once per process (the components of
// every window share the list) and again when a file or sub-folder is added
// to or removed from any of its folders, which changes that folder's time.
QStringList SchemasDaPasta(const QString &Pasta)
{
    struct Lista {
        QStringList arquivos;
        QList<QPair<QString, qint64>> pastas;
    };
    // One list per root folder for the whole process, guarded by the mutex. The lock is released
    // while the disk is walked, so two threads may list the same folder at once, and the last
    // insert is the one kept.
    static QMutex trava;
    static QHash<QString, Lista> listas;
    {
        QMutexLocker guarda(&trava);
        const auto achada = listas.constFind(Pasta);
        // The cached list is reused only while every folder walked for it, the root included,
        // still has its recorded change time.
        if (achada != listas.constEnd()
            && std::all_of(achada->pastas.cbegin(), achada->pastas.cend(),
                           [](const QPair<QString, qint64> &p) { return MudancaDaPasta(p.first) == p.second; }))
            return achada->arquivos;
    }
    Lista lista;
    QStringList pastas;
    lista.arquivos = ListarSchemasDaPasta(Pasta, pastas);
    // The times are taken after the listing; a change that falls between the listing and the stat
    // calls is caught by the second walk below.
    for (const QString &pasta : std::as_const(pastas))
        lista.pastas.append({pasta, MudancaDaPasta(pasta)});
    // A folder changed while it was read: the list is not kept.
    QStringList releitura;
    // When the two walks disagree, the first list still goes to the caller but is not cached, so
    // the next call walks the disk again.
    if (ListarSchemasDaPasta(Pasta, releitura) != lista.arquivos)
        return lista.arquivos;
    QMutexLocker guarda(&trava);
    listas.insert(Pasta, lista);
    return lista.arquivos;
}

QString NomeDoArquivoDeSchema(const QString &Caminho)
{
    // lastIndexOf gives -1 when there is no '/', so the whole path is kept; "evt/x.xsd" gives
    // "x.xsd".
    return Caminho.mid(Caminho.lastIndexOf(u'/') + 1);
}

// The entry is that file (a relative path, or one ending in it), in any case.
bool SchemaDeNome(const QString &Entrada, const QString &Nome)
{
    // The match ignores case and must end on a whole path part: "evt/a_v1.00.xsd" matches
    // "A_V1.00.xsd", but "ba_v1.00.xsd" does not.
    const qsizetype antes = Entrada.size() - Nome.size();
    return Entrada.endsWith(Nome, Qt::CaseInsensitive) && (antes == 0 || (antes > 0 && Entrada.at(antes - 1) == u'/'));
}

} // namespace

TFiscalDFe::TFiscalDFe() : m_ssl(std::make_unique<TDFeSSL>())
{
}

TFiscalDFe::~TFiscalDFe()
{
    // Unlinking here takes this component out of both components' lists before the base destructor
    // runs, so neither of them is notified about it.
    SetMAIL(nullptr);
    SetIntegrador(nullptr);
}

void TFiscalDFe::Preparar()
{
    // m_preparando makes a call that comes back in while the settings are being built return at
    // once, instead of building them a second time.
    if (m_configuracoes || m_preparando)
        return;
    m_preparando = true;
    m_configuracoes = CreateConfiguracoes();
    m_configuracoes->Name = QStringLiteral("Configuracoes");
    const TConfiguracoes &conf = *m_configuracoes;
    TDFeSSL &ssl = *m_ssl;
    // The certificate, proxy, time-outs, size limits and library choices are copied from the
    // settings into the SSL layer only on this first preparation; a setting changed later is not
    // copied here again.
    ssl.SetArquivoPFX(conf.Certificados().ArquivoPFX());
    // The PFX data and the serial number are passed only when they are given, so an empty value
    // leaves whatever the SSL layer already holds.
    if (!conf.Certificados().DadosPFX().isEmpty())
        ssl.SetDadosPFX(conf.Certificados().DadosPFX());
    // The namespace comes from the virtual GetNameSpaceURI, which gives empty in this base class.
    ssl.SetNameSpaceURI(GetNameSpaceURI());
    if (!conf.Certificados().NumeroSerie().isEmpty())
        ssl.SetNumeroSerie(conf.Certificados().NumeroSerie());
    ssl.SetSenha(conf.Certificados().Senha());
    ssl.SetProxyHost(conf.WebServices().ProxyHost());
    ssl.SetProxyPort(conf.WebServices().ProxyPort());
    ssl.SetProxyUser(conf.WebServices().ProxyUser());
    ssl.SetProxyPass(conf.WebServices().ProxyPass());
    ssl.SetTimeOut(conf.WebServices().TimeOut());
    ssl.SetTimeOutDownload(conf.WebServices().TimeOutDownload());
    ssl.SetTamanhoMaximoResposta(conf.WebServices().TamanhoMaximoResposta());
    ssl.SetTamanhoMaximoXML(conf.Geral().TamanhoMaximoXML());
    ssl.SetTimeOutPorThread(conf.WebServices().TimeOutPorThread());
    ssl.SetSSLCryptLib(conf.Geral().SSLCryptLib());
    ssl.SetSSLHttpLib(conf.Geral().SSLHttpLib());
    ssl.SetSSLXmlSignLib(conf.Geral().SSLXmlSignLib());
    m_preparando = false;
}

TConfiguracoes &TFiscalDFe::Configuracoes()
{
    Preparar();
    return *m_configuracoes;
}

TDFeSSL &TFiscalDFe::SSL()
{
    Preparar();
    return *m_ssl;
}

std::unique_ptr<TConfiguracoes> TFiscalDFe::CreateConfiguracoes()
{
    return std::make_unique<TConfiguracoes>(this);
}

void TFiscalDFe::SetMAIL(TFiscalMail *AValue)
{
    // Setting the same component again does nothing. Otherwise the old link is removed before the
    // new one is made, so only the current mail component stays linked to this one.
    if (AValue == m_mail)
        return;
    if (m_mail)
        m_mail->RemoveFreeNotification(this);
    m_mail = AValue;
    if (m_mail)
        m_mail->FreeNotification(this);
}

void TFiscalDFe::SetIntegrador(TFiscalIntegrador *AValue)
{
    if (AValue == m_integrador)
        return;
    if (m_integrador)
        m_integrador->RemoveFreeNotification(this);
    m_integrador = AValue;
    if (m_integrador)
        m_integrador->FreeNotification(this);
}

// Only a removal matters here: whichever pointer matches the removed address is cleared, so later
// calls such as EnviarEmail see no link.
void TFiscalDFe::Notification(TFiscalComponent *AComponent, TOperation Operation)
{
    TFiscalComponent::Notification(AComponent, Operation);
    if (Operation != TOperation::opRemove)
        return;
    // The removed component's own destructor has run: compare addresses.
    if (m_mail && AComponent == static_cast<TFiscalComponent *>(m_mail))
        m_mail = nullptr;
    else if (m_integrador && AComponent == static_cast<TFiscalComponent *>(m_integrador))
        m_integrador = nullptr;
}

TDFeSSLAntesDeAssinar TFiscalDFe::OnAntesDeAssinar() const
{
    return m_ssl->AntesDeAssinar;
}

void TFiscalDFe::SetOnAntesDeAssinar(const TDFeSSLAntesDeAssinar &AValue)
{
    m_ssl->AntesDeAssinar = AValue;
}

IniFile &TFiscalDFe::TabelaServicos()
{
    // The table is parsed only once; LerParamsIni(false) rebuilds it from the current parameters.
    LerParamsIni(true);
    return *m_servicos;
}

void TFiscalDFe::LerParamsIni(bool ApenasSeNaoLido)
{
    if (ApenasSeNaoLido && m_servicosLidos)
        return;
    TWebServicesConf &webServices = Configuracoes().WebServices();
    // The parameters are loaded from their source only when none are held; the lines are then
    // joined into one text and parsed as INI.
    if (webServices.Params().isEmpty())
        webServices.CarregarParams();
    m_servicos = std::make_unique<IniFile>(IniFile::fromText(webServices.Params().join(u'\n')));
    m_servicosLidos = true;
}

QString TFiscalDFe::GetNomeSchema(const QString &)
{
    return QString();
}

QString TFiscalDFe::VersaoDoNomeSchema(const QString &NomeArquivo)
{
    // The version is the text between the last "_v" and ".xsd": "a_v1.00.xsd" gives "1.00", "a_v2"
    // gives "2", and a name without "_v" gives empty.
    const qsizetype inicio = NomeArquivo.lastIndexOf(QLatin1String("_v"));
    if (inicio < 0)
        return QString();
    const qsizetype fim = NomeArquivo.indexOf(QLatin1String(".xsd"), inicio + 2, Qt::CaseInsensitive);
    return NomeArquivo.mid(inicio + 2, fim < 0 ? -1 : fim - inicio - 2);
}

QString TFiscalDFe::FormatarVersao(double Versao)
{
    // Zero or less means no version and gives an empty text; otherwise the value is written with
    // two decimals and a dot, so 4 gives "4.00".
    if (Versao <= 0)
        return QString();
    return QString::number(Versao, 'f', 2);
}

double TFiscalDFe::StrToVersao(const QString &Versao)
{
    QString texto = Versao.trimmed();
    // A decimal comma is accepted, so "1,10" reads as 1.1. A text that is not a number reads as 0,
    // which the callers treat as no version.
    texto.replace(u',', u'.');
    bool ok = false;
    const double valor = texto.toDouble(&ok);
    return ok ? valor : 0;
}

QString TFiscalDFe::LocalizarSchema(const QString &NomeSchema, double &Versao)
{
    if (NomeSchema.isEmpty())
        return QString();
    const QString pasta = Configuracoes().Arquivos().PathSchemas();
    const QStringList listaSchemas = SchemasDaPasta(pasta);
    // A folder with no schema at all raises an error, while a schema not found in a non-empty
    // folder just gives empty.
    if (listaSchemas.isEmpty())
        throw EFiscalDFeException(QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: ") + kQuebraDFe + pasta);

    QString resultado;
    double encontrada = 0;
    // Versao 0 asks for the file without a version, "a.xsd"; otherwise the name is built with the
    // version, so "a" at 1.1 gives "a_v1.10.xsd".
    const QString desejado = Versao != 0 ? NomeSchema + QStringLiteral("_v") + FormatarVersao(Versao) + QStringLiteral(".xsd")
                                         : NomeSchema + QStringLiteral(".xsd");
    const auto exato = std::find_if(listaSchemas.cbegin(), listaSchemas.cend(),
                                    [&](const QString &entrada) { return SchemaDeNome(entrada, desejado); });
    if (exato != listaSchemas.cend()) {
        resultado = *exato;
        encontrada = Versao;
    } else if (Versao > 0) {
        const QString prefixo = NomeSchema + QStringLiteral("_v");
        for (const QString &entrada : listaSchemas) {
            if (!NomeDoArquivoDeSchema(entrada).startsWith(prefixo, Qt::CaseInsensitive))
                continue;
            const double v = StrToVersao(VersaoDoNomeSchema(NomeDoArquivoDeSchema(entrada)));
            if (v > 0 && v > encontrada && v <= Versao) {
                resultado = entrada;
                encontrada = v;
            }
        }
    }
    // Versao comes back as the version found, 0 when nothing matched; the path returned is the
    // folder + the relative entry.
    Versao = encontrada;
    return resultado.isEmpty() ? QString() : pasta + resultado;
}

QString TFiscalDFe::GetNomeModeloDFe()
{
    return QString();
}

QString TFiscalDFe::GetNameSpaceURI()
{
    return QString();
}

QString TFiscalDFe::LerServicoChave(const QString &ASecao, const QString &AChave, double &Versao)
{
    // Keys are the service name in capitals, an underscore and a version. The exact version is
    // tried first: service "svc" at 4 looks for "SVC_4.00".
    const double desejada = Versao;
    double encontrada = 0;
    IniFile &tabela = TabelaServicos();
    if (!tabela.SectionExists(ASecao))
        return QString();

    const QString prefixo = AChave.toUpper() + u'_';
    QString exata = prefixo + FormatarVersao(desejada);
    if (!tabela.ReadString(ASecao, exata, QString()).isEmpty())
        encontrada = desejada;
    if (encontrada == 0) {
        // Otherwise the highest key version not above the one wanted is used: SVC_3.00 and
        // SVC_4.00 with 3.5 give SVC_3.00. With a wanted version of 0, no key qualifies.
        for (const QString &chave : tabela.ReadSection(ASecao)) {
            const QString maiuscula = chave.toUpper();
            if (!maiuscula.startsWith(prefixo))
                continue;
            const double v = StrToVersao(maiuscula.mid(prefixo.size()));
            if (v > encontrada && v <= desejada) {
                encontrada = v;
                exata = chave;
            }
        }
    }
    Versao = encontrada;
    // With no versioned key found, the bare service name is read and Versao becomes 0.
    return tabela.ReadString(ASecao, encontrada > 0 ? exata : AChave, QString());
}

QString TFiscalDFe::LerServicoDeSecao(const QString &ASecao, const QString &AChave, double &Versao)
{
    // ASecao here is the value of a WSDL or SoapAction entry, used as a section name and searched
    // with the same versioned lookup.
    return LerServicoChave(ASecao, AChave, Versao);
}

void TFiscalDFe::LerServicoDeParams(const QString &ModeloDFe, const QString &UF, TfscTipoAmbiente TipoAmbiente,
                                    const QString &NomeServico, double &Versao, QString &URL)
{
    QString servico;
    QString soapAction;
    LerServicoDeParamsCompleto(ModeloDFe, UF, TipoAmbiente, NomeServico, Versao, URL, servico, soapAction);
}

void TFiscalDFe::LerServicoDeParamsCompleto(const QString &ModeloDFe, const QString &UF, TfscTipoAmbiente TipoAmbiente,
                                            const QString &NomeServico, double &Versao, QString &URL,
                                            QString &Servico, QString &SoapAction)
{
    if (ModeloDFe.isEmpty())
        throw EFiscalDFeException(QStringLiteral("ModeloDFe não pode ser vazio"));
    if (UF.isEmpty())
        throw EFiscalDFeException(QStringLiteral("UF não pode ser vazia"));

    IniFile &tabela = TabelaServicos();
    const QString recurso = Configuracoes().WebServices().NomeRecurso;
    // The section is model_UF_P for production and model_UF_H for any other environment, so model
    // "X", UF "Y" in test reads "X_Y_H".
    QString secao = ModeloDFe + u'_' + UF + u'_'
        + (TipoAmbiente == TfscTipoAmbiente::taProducao ? QStringLiteral("P") : QStringLiteral("H"));

    double v = 0;
    // One pass over a section: the URL comes from the section itself. The service and SOAP action
    // come from the sections named by its WSDL and SoapAction entries, each asked at the version
    // that the URL lookup found. v keeps that version for the end of the method.
    auto lerSecao = [&] {
        v = Versao;
        URL = LerServicoChave(secao, NomeServico, v);
        double versaoSecao = v;
        Servico = LerServicoDeSecao(tabela.ReadString(secao, QStringLiteral("WSDL"), QString()), NomeServico, versaoSecao);
        versaoSecao = v;
        SoapAction =
            LerServicoDeSecao(tabela.ReadString(secao, QStringLiteral("SoapAction"), QString()), NomeServico, versaoSecao);
    };
    lerSecao();

    QStringList visitadas;
    // A section with no URL names another section in "Usar", and the chain is followed until a URL
    // turns up. It fails on a missing section, on a section without "Usar", or on a section met
    // twice, compared without case.
    while (URL.isEmpty()) {
        if (!secao.isEmpty()) {
            if (visitadas.contains(secao, Qt::CaseInsensitive))
                throw EFiscalDFeException(
                    QStringLiteral("Redirecionamento circular detectado: Sessão \"%1\" no arquivo \"%2\"").arg(secao, recurso));
            visitadas.append(secao);
        }
        if (!tabela.SectionExists(secao))
            throw EFiscalDFeException(QStringLiteral("Sessão \"%1\", não encontrada no arquivo \"%2\"").arg(secao, recurso));
        const QString destino = tabela.ReadString(secao, QStringLiteral("Usar"), QString());
        if (destino.isEmpty())
            throw EFiscalDFeException(QStringLiteral("URL para o serviço \"%1\" não encontrada na sessão \"%2\" no arquivo \"%3\"")
                                          .arg(NomeServico, secao, recurso));
        secao = destino;
        lerSecao();
    }

    // The addresses the program calls; the "URL-" keys are consultation
    // pages printed for the consumer (NFC-e), never called.
    if (!NomeServico.startsWith(QLatin1String("URL-"), Qt::CaseInsensitive))
        ConferirEnderecoHttps(NomeServico, URL);

    // When the service has a schema name, the version of the matching schema on disk replaces the
    // table's. A search that finds no file keeps the table's version, and a folder without schemas
    // raises from LocalizarSchema.
    const QString schema = GetNomeSchema(NomeServico);
    if (!schema.isEmpty()) {
        double versaoSchema = Versao;
        LocalizarSchema(schema, versaoSchema);
        if (versaoSchema > 0)
            v = versaoSchema;
    }
    // Versao stays as the caller gave it when neither the table nor the schemas yield a version.
    if (v > 0)
        Versao = v;
}

double TFiscalDFe::VersaoServico(const QString &AModeloDFe, const QString &AUF, TfscTipoAmbiente ATipoAmbiente,
                                 const QString &ANomeServico, double AVersaoBase)
{
    QString url;
    // Runs the full lookup, redirections and address check included, and keeps only the version;
    // URLServico keeps only the URL.
    LerServicoDeParams(AModeloDFe, AUF, ATipoAmbiente, ANomeServico, AVersaoBase, url);
    return AVersaoBase;
}

QString TFiscalDFe::URLServico(const QString &AModeloDFe, const QString &AUF, TfscTipoAmbiente ATipoAmbiente,
                               const QString &ANomeServico, double AVersaoBase)
{
    QString url;
    LerServicoDeParams(AModeloDFe, AUF, ATipoAmbiente, ANomeServico, AVersaoBase, url);
    return url;
}

bool TFiscalDFe::SalvarXML(const QString &NomeArquivo, const QString &ConteudoXML, bool JaEstaEmUTF8,
                           const QString &Pasta)
{
    // Text is Unicode in memory and always written as UTF-8, so whether the
    // caller's text was already UTF-8 changes nothing here.
    (void)JaEstaEmUTF8;
    try {
        const qsizetype barra = NomeArquivo.lastIndexOf(u'/');
        // "/x/y/a.xml" splits into the folder "/x/y/" and the file "a.xml"; a name ending in '/'
        // has no file part and is refused.
        const QString nome = NomeArquivo.mid(barra + 1);
        if (nome.isEmpty())
            throw EFiscalDFeException(QStringLiteral("Nome de arquivo não informado"));
        QString pasta = barra >= 0 ? NomeArquivo.left(barra + 1) : QString();
        // The folder is chosen in this order: the one in the name, then Pasta, then the settings'
        // save folder.
        if (pasta.isEmpty())
            pasta = Pasta;
        if (pasta.isEmpty())
            pasta = Configuracoes().Arquivos().PathSalvar();
        pasta = PathComBarra(pasta);

        QString xml = ConteudoXML;
        // Every "<-><->" marker is removed before the declaration is fixed and the text is
        // encoded.
        xml.remove(QStringLiteral("<-><->"));
        writeFileAtomically(pasta + nome, ComDeclaracaoUTF8(xml).toUtf8());
        return true;
    } catch (const std::exception &e) {
        // Any failure, the missing name included, goes to GerarException. The call gives false
        // only when a log handler took the error; otherwise it raises.
        GerarException(QStringLiteral("Erro ao salvar."), &e);
        return false;
    }
}

void TFiscalDFe::EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                             const QStringList &sCC, const QStringList &Anexos, QIODevice *StreamAnexo,
                             const QString &NomeAnexo, const QStringList &sReplyTo)
{
    // A mail component must be linked through SetMAIL first.
    if (!m_mail)
        throw EFiscalDFeException(QStringLiteral("Componente FiscalMail não associado"));
    m_mail->Clear();
    m_mail->AddAddress(sPara);
    m_mail->Subject = sAssunto;
    // The lines are joined with the DF-e line break, and the plain-text alternative is that body
    // with its markup removed. With no lines, the body is left as Clear left it.
    if (!sMensagem.isEmpty()) {
        m_mail->Body = sMensagem.join(kQuebraDFe);
        m_mail->AltBody = TFiscalMail::RemoverMarcacao(m_mail->Body);
    }
    m_mail->ClearAttachments();
    // The stream attachment goes first, then the files in the given order, then the copies and
    // reply-to addresses.
    if (StreamAnexo)
        m_mail->AddAttachment(StreamAnexo, NomeAnexo);
    for (const QString &anexo : Anexos)
        m_mail->AddAttachment(anexo);
    for (const QString &copia : sCC)
        m_mail->AddCC(copia);
    for (const QString &resposta : sReplyTo)
        m_mail->AddReplyTo(resposta);
    m_mail->Send();
}

void TFiscalDFe::FazerLog(const QString &Msg, bool &Tratado)
{
    // Tratado starts false and stays false for an empty message or when no handler is set.
    Tratado = false;
    if (!Msg.isEmpty() && OnGerarLog)
        OnGerarLog(Msg, Tratado);
}

void TFiscalDFe::GerarException(const QString &Msg, const std::exception *E)
{
    QString texto = Msg;
    if (E)
        texto += kQuebraDFe + TextoDaExcecao(*E);
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    // A handler that sets Tratado swallows the error. Otherwise it is raised as
    // EFiscalDFeException, with the cause's text on a new line after Msg.
    if (!tratado)
        throw EFiscalDFeException(texto);
}

QString TFiscalDFe::TextoDaExcecao(const std::exception &E)
{
    // The platform's Exception gives its own message; any other std::exception gives its what()
    // text, read as UTF-8.
    if (const auto *propria = dynamic_cast<const Exception *>(&E))
        return propria->message();
    return QString::fromUtf8(E.what());
}
