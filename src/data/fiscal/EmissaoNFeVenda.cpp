// The NF-e of a sale from the sale to the authority and back: emission with
// the recovery of a lost answer, consultation, cancellation, correction
// letter, voiding and mail, each recorded on the sale.

#include "data/fiscal/EmissaoNFeVenda.h"

#include "core/FuncoesTexto.h"
#include "core/uAppVerInfo.h"
#include "core/udtmSistema.h"
#include "data/fiscal/LeituraVendaNFe.h"
#include "data/fiscal/NFeNaoEnviadas.h"
#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeConsulta.h"
#include "fiscal/nfe/uNFeEnvEvento.h"
#include "fiscal/nfe/uNFeInutilizacao.h"
#include "fiscal/nfe/uNFeRetRecepcao.h"
#include "fiscal/nfe/uNFeStatusServico.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uWebServices.h"
#include "platform/base/Exception.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace {

// What the status window says for each status of the NF-e component (1 to 9).
QString TextoStatusNFe(TStatusFiscalNFe Status)
{
    // Statuses outside these nine give an empty text, which StatusMudou ignores.
    switch (Status) {
    case TStatusFiscalNFe::stNFeStatusServico: return QStringLiteral("Verificando Status do servico...");
    case TStatusFiscalNFe::stNFeRecepcao: return QStringLiteral("Enviando dados da NFe...");
    case TStatusFiscalNFe::stNfeRetRecepcao: return QStringLiteral("Recebendo dados da NFe...");
    case TStatusFiscalNFe::stNfeConsulta: return QStringLiteral("Consultando NFe...");
    case TStatusFiscalNFe::stNfeCancelamento: return QStringLiteral("Enviando cancelamento de NFe...");
    case TStatusFiscalNFe::stNfeInutilizacao: return QStringLiteral("Enviando pedido de Inutilização...");
    case TStatusFiscalNFe::stNFeRecibo: return QStringLiteral("Consultando Recibo de Lote...");
    case TStatusFiscalNFe::stNFeCadastro: return QStringLiteral("Consultando Cadastro...");
    case TStatusFiscalNFe::stNFeEmail: return QStringLiteral("Enviando Email...");
    default: return QString();
    }
}

// The batch id of a correction letter: the seconds since 2020 fit the
// integer that EnviarEvento takes for the next sixty years and grow with
// every batch.
int IdLoteCartaCorrecao()
{
    const qint64 desde2020 = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC).secsTo(QDateTime::currentDateTimeUtc());
    // The remainder keeps the result below 2,000,000,000 instead of overflowing int; one year
    // after 2020 gives about 31,536,000.
    return int(desde2020 % 2000000000);
}

QDateTime AgoraFiscalNFe()
{
    // Current local date and time, passed to DataHoraFiscal for the event timestamp.
    return DataHoraFiscal(QDate::currentDate(), QTime::currentTime());
}

bool EventoRegistrado(int cStat, bool AceitaForaDoPrazo)
{
    // Cancelar also accepts 155 as registered; the correction letter accepts only 135 and 136.
    return cStat == 135 || cStat == 136 || (AceitaForaDoPrazo && cStat == 155);
}

} // namespace

// One call to the authority: AoChamar names it until it ends, whatever way
// it ends.
class EmissaoNFeVenda::Chamada {
public:
    // Scoped guard: while it lives, m_emChamada lets StatusMudou forward the component's status
    // texts. The destructor clears the flag and sends an empty text even when the call throws.
    Chamada(EmissaoNFeVenda &Emissao, const QString &Texto) : m_emissao(Emissao)
    {
        m_emissao.m_emChamada = true;
        if (m_emissao.AoChamar)
            m_emissao.AoChamar(Texto);
    }
    ~Chamada()
    {
        m_emissao.m_emChamada = false;
        if (m_emissao.AoChamar)
            m_emissao.AoChamar(QString());
    }
    Chamada(const Chamada &) = delete;
    Chamada &operator=(const Chamada &) = delete;

private:
    EmissaoNFeVenda &m_emissao;
};

// One operation of the window: its output starts empty.
class EmissaoNFeVenda::Operacao {
public:
    // Each public operation builds one first, so m_saida holds only that operation's lines.
    explicit Operacao(EmissaoNFeVenda &Emissao) { Emissao.m_saida.clear(); }
};

EmissaoNFeVenda::EmissaoNFeVenda(int IdVenda) : m_idVenda(IdVenda)
{
    // The hook stays for the object's whole life; the destructor resets it before the component
    // goes.
    FiscalNFe.OnStatusChange = [this] { StatusMudou(); };
    Configurar();
}

EmissaoNFeVenda::~EmissaoNFeVenda()
{
    FiscalNFe.OnStatusChange = nullptr;
    // Detached in the destructor body, before any member is destroyed, so FiscalNFe keeps no
    // pointer to the DANFE or mail members.
    FiscalNFe.SetDANFE(nullptr);
    FiscalNFe.SetMAIL(nullptr);
}

Connection &EmissaoNFeVenda::Conexao() const
{
    return dtmSistema()->IBODatabase;
}

void EmissaoNFeVenda::Configurar()
{
    Connection &conexao = Conexao();
    const QString programa = dtmSistema()->CaminhoSistema;
    // The issuer follows the series of this sale, so one object serves only that sale's company.
    m_emitente = LerEmitenteFiscal(conexao, LerNFeDaVenda(conexao, m_idVenda).IdSerie);
    m_pastaNFe = ::PastaNFe(conexao, programa);
    // A PDF folder already set is kept; otherwise PDFs go to the PDF subfolder of the NF-e folder.
    if (PastaPDF.isEmpty())
        PastaPDF = m_pastaNFe + QStringLiteral("PDF");

    TConfiguracoesNFe &conf = FiscalNFe.Configuracoes();
    conf.Geral().SetFormatoAlerta(TGeralConf::FormatoAlertaPadrao());
    conf.Geral().Salvar = false;
    conf.Geral().ValidarDigest = false;
    conf.Geral().SetVersaoDF(TfscVersaoDF::ve400);
    conf.Geral().SetModeloDF(TfscModeloDF::moNFe);
    conf.Geral().SetSSLCryptLib(cryWinCrypt);
    conf.Geral().SetSSLHttpLib(httpWinHttp);
    conf.Geral().SetSSLXmlSignLib(xsMsXml);
    conf.WebServices().AguardarConsultaRet = 0;
    conf.WebServices().QuebradeLinha = QStringLiteral("|");
    TArquivosConfNFe &arquivos = conf.Arquivos();
    arquivos.Salvar = true;
    // The signed invoice is written once by the emission itself, after it
    // validated and before its key is recorded; the component saves the
    // processed one (nfeProc) in its place.
    arquivos.SalvarApenasNFeProcessadas = true;
    arquivos.SetSepararPorMes(true);
    arquivos.SepararPorCNPJ = m_emitente.MultiEmpresa;
    arquivos.SalvarEvento = true;
    arquivos.SetPathSalvar(m_pastaNFe);
    // Subfolders are built on the save path as read back after SetPathSalvar.
    const QString salvar = arquivos.PathSalvar();
    arquivos.PathInu = salvar + QStringLiteral("Inutilizadas");
    arquivos.PathNFe = salvar + QStringLiteral("Emitidas");
    arquivos.PathEvento = salvar + QStringLiteral("Eventos");
    arquivos.SetPathSchemas(programa + QStringLiteral("Schemas"));

    conf.Certificados().SetNumeroSerie(m_emitente.Certificado);
    const QString uf = m_emitente.UFWebServices();
    // When the issuer gives no web-service state, the component keeps the state it already had.
    if (!uf.isEmpty())
        conf.WebServices().SetUF(uf);
    conf.WebServices().Ambiente = m_emitente.TipoAmbiente();

    FiscalNFeDANFeRL.MargemSuperior = FiscalNFeDANFeRL.MargemInferior = 0.7;
    FiscalNFeDANFeRL.MargemEsquerda = FiscalNFeDANFeRL.MargemDireita = 0.7;
    FiscalNFeDANFeRL.CasasDecimais().SetqCom(2);
    FiscalNFeDANFeRL.CasasDecimais().SetvUnCom(2);
    FiscalNFeDANFeRL.SetTipoDANFE(TfscTipoImpressao::tiRetrato);
    FiscalNFeDANFeRL.MostraPreview = false;
    FiscalNFeDANFeRL.SetPathPDF(PastaPDF);
    FiscalNFeDANFeRL.Logo = QFile::exists(programa + QStringLiteral("logo.bmp")) ? programa + QStringLiteral("logo.bmp")
                                                                                 : QString();
    if (TAppVerInfo *versao = dtmSistema()->AppVerInfo)
        FiscalNFeDANFeRL.Sistema = versao->CompanyName() + u' ' + versao->OriginalFilename();
    FiscalNFe.SetDANFE(&FiscalNFeDANFeRL);

    const TEmailUsuario email = LerEmailUsuario(conexao, dtmSistema()->IdUsuario);
    FiscalMail.Host = email.Smtp;
    // A stored port above zero wins; otherwise SSL gives 465 and no SSL gives 587, e.g. Porta 0
    // with SSL off uses 587.
    FiscalMail.Port = email.Porta > 0 ? email.Porta : (email.SSL ? 465 : 587);
    // SSL selects implicit TLS; anything else uses STARTTLS.
    FiscalMail.Seguranca = email.SSL ? SmtpClient::Security::ImplicitTls : SmtpClient::Security::StartTls;
    FiscalMail.Username = email.Usuario;
    FiscalMail.From = email.Usuario;
    FiscalMail.Password = email.Senha;
    FiscalMail.FromName = email.Nome;
    FiscalNFe.SetMAIL(&FiscalMail);
}

void EmissaoNFeVenda::Escrever(const QStringList &Linhas)
{
    // Lines are kept for the operation and also passed to AoEscrever, when it is set, as they
    // arrive.
    m_saida += Linhas;
    if (AoEscrever)
        AoEscrever(Linhas);
}

void EmissaoNFeVenda::Substituir(const QString &Texto)
{
    // The whole output becomes this one text, e.g. an event's raw response XML.
    m_saida = QStringList{Texto};
    if (AoSubstituir)
        AoSubstituir(Texto);
}

// Every reason text (xMotivo) of an answer, in document order, read in memory.
void EmissaoNFeVenda::MostrarMotivos(const QString &RespostaXml)
{
    QXmlStreamReader leitor(RespostaXml);
    // Streams the XML without building a tree; each xMotivo element, children included, becomes
    // one line with its whitespace collapsed.
    while (!leitor.atEnd()) {
        if (leitor.readNext() == QXmlStreamReader::StartElement && leitor.name() == QLatin1String("xMotivo"))
            Escrever({leitor.readElementText(QXmlStreamReader::IncludeChildElements).simplified()});
    }
}

void EmissaoNFeVenda::MudarFase(Fase F)
{
    if (AoMudarFase)
        AoMudarFase(F);
}

void EmissaoNFeVenda::StatusMudou()
{
    const QString texto = TextoStatusNFe(FiscalNFe.Status());
    // Only texts that arrive during a Chamada reach the window; other status changes are dropped.
    if (m_emChamada && !texto.isEmpty() && AoChamar)
        AoChamar(texto);
}

QStringList EmissaoNFeVenda::AvisosAbertura()
{
    const TDadosVendaNFe venda = LerDadosVendaNFe(Conexao(), m_idVenda);
    // The country is trimmed and upper-cased, so " brasil " counts as domestic, while "Argentina"
    // gives the export warning plus a blank line.
    if (venda.Cliente.Pais.trimmed().toUpper() != u"BRASIL")
        return {QStringLiteral("Nota Fiscal EXPORTAÇÃO"), QString()};
    return {};
}

NotaFiscal &EmissaoNFeVenda::Preencher(const TDadosVendaNFe &Venda, const TOpcoesNFeVenda &Opcoes)
{
    // The caller's options are copied, but the environment and program version always come from
    // this object, and SCAN chooses the emission form.
    TOpcoesNFeVenda opcoes = Opcoes;
    opcoes.Ambiente = FiscalNFe.Configuracoes().WebServices().Ambiente;
    opcoes.VersaoPrograma = dtmSistema()->AppVerInfo ? dtmSistema()->AppVerInfo->FileVersion() : QString();
    FiscalNFe.Configuracoes().Geral().FormaEmissao = opcoes.SCAN ? TfscTipoEmissao::teSCAN : TfscTipoEmissao::teNormal;
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    // Cleared so the new invoice is the only one, at index 0, which the send and retry paths read.
    notas.Clear();
    NotaFiscal &nota = notas.Add();
    Escrever(PreencherNFeVenda(Venda, m_emitente, opcoes, nota.NFe()));
    return nota;
}

void EmissaoNFeVenda::Emitir(const TOpcoesNFeVenda &Opcoes)
{
    Operacao operacao(*this);
    Connection &conexao = Conexao();
    MudarFase(Fase::LerVenda);
    const TNFeDaVenda gravada = LerNFeDaVenda(conexao, m_idVenda);
    // Any sign of a finished NF-e (confirmed cStat, a protocol, situation X or I) goes to
    // RecusarProcessada, which always throws.
    if (TFiscalNFe::cStatConfirmada(gravada.cStat) || !gravada.Protocolo.isEmpty() || gravada.Situacao == u"X"
        || gravada.Situacao == u"I")
        RecusarProcessada(gravada);
    // A key recorded without an answer: the authority is asked first.
    if (!gravada.Chave.isEmpty()) {
        // True means the authority had the invoice and it is now recorded; false (217) means the
        // loaded signed file is sent again unchanged.
        if (!ConsultarChaveGravada(gravada.ArquivoXml))
            EnviarNota(FiscalNFe.NotasFiscais()[0]);
        MudarFase(Fase::Fim);
        return;
    }
    // Only a sale with no recorded key reaches a fresh fill.
    const TDadosVendaNFe venda = LerDadosVendaNFe(conexao, m_idVenda);
    if (!venda.Encontrada)
        throw Exception(QStringLiteral("Venda não encontrada."));

    MudarFase(Fase::Preencher);
    AssinarEEnviar(Preencher(venda, Opcoes));
    MudarFase(Fase::Fim);
}

void EmissaoNFeVenda::RecusarProcessada(const TNFeDaVenda &Gravada)
{
    // A crash between the record and the DANFE left an authorised sale
    // without its PDF: it is written from the recorded nfeProc.
    const QString arquivo = ArquivoNaPastaNFe(m_pastaNFe, Gravada.ArquivoXml);
    // Authorised means a confirmed cStat or any protocol.
    const bool autorizada = TFiscalNFe::cStatConfirmada(Gravada.cStat) || !Gravada.Protocolo.isEmpty();
    // The PDF is rebuilt only for situation E with a key, no PDF of that key yet, and the recorded
    // XML still present.
    if (Gravada.Situacao == u"E" && autorizada && !Gravada.Chave.isEmpty()
        && !QFile::exists(ArquivoDANFE(Gravada.Chave)) && !arquivo.isEmpty() && QFile::exists(arquivo)) {
        TNotasFiscais &notas = FiscalNFe.NotasFiscais();
        notas.Clear();
        notas.CarregarArquivo(arquivo);
        // The loaded file's key must match the recorded key before anything is printed.
        if (notas.Count() > 0 && notas[0].NumID() == Gravada.Chave)
            ImprimirPDF(notas[0]);
    }
    // Reached in every case, after any reprint.
    throw Exception(QStringLiteral("A NFe desta venda já foi processada (protocolo %1).").arg(Gravada.Protocolo));
}

void EmissaoNFeVenda::AssinarEEnviar(NotaFiscal &Nota)
{
    // Order matters: sign, validate, write the file, record the key, set aside stale files, then
    // send. Recording the key before sending is what lets Emitir resume later through
    // ConsultarChaveGravada.
    MudarFase(Fase::Assinar);
    Nota.Assinar();
    MudarFase(Fase::Validar);
    Nota.Validar();
    // The signed invoice is kept before its key is recorded: an answer lost
    // on the way is recovered by asking the authority about this key and
    // sending this file again.
    MudarFase(Fase::Gravar);
    const QString arquivo = Nota.CalcularNomeArquivoCompleto();
    FiscalNFe.SalvarXML(arquivo, Nota.XMLAssinadoAtual());
    // NomeArq now points the invoice at the file just written.
    Nota.NomeArq = arquivo;
    MudarFase(Fase::RegistrarChave);
    TAutorizacaoVenda pendente;
    pendente.Chave = Nota.NumID();
    // Stored relative to the NF-e folder and resolved again by ArquivoNaPastaNFe when read back.
    pendente.ArquivoXml = RelativoAPastaNFe(m_pastaNFe, arquivo);
    RegistrarChaveEnviada(Conexao(), m_idVenda, pendente);
    // A signed file of the same number that an earlier try never sent
    // (stopped before its key was recorded) is set aside.
    SepararNFeNaoEnviadas(Conexao(), arquivo);
    EnviarNota(Nota);
}

void EmissaoNFeVenda::EnviarNota(NotaFiscal &Nota)
{
    // Any exception from Enviar is kept as text instead of thrown, so the invoice's state can
    // still be checked.
    MudarFase(Fase::Enviar);
    TDocumentosNaoConfirmados pendentes;
    QString falha;
    try {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNFeRecepcao));
        FiscalNFe.Enviar(0, false, false, false, &pendentes);
    } catch (const std::exception &erro) {
        falha = QString::fromUtf8(erro.what());
    }
    TNFeRetRecepcao &retorno = FiscalNFe.WebServices().ServicoRetorno();
    // Failure without confirmation leads to a consultation; otherwise protocol and receipt are
    // shown. Either way, an invoice still unconfirmed ends in an exception below.
    if (!falha.isEmpty() && !Nota.Confirmada()) {
        // No answer about the invoice (connection dropped, deadline passed):
        // only the authority can say what became of it.
        Escrever({QString(), QStringLiteral("Sem resposta do envio (") + falha + QStringLiteral("); consultando a NFe...")});
        {
            Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeConsulta));
            FiscalNFe.Consultar();
        }
        MostrarMotivos(FiscalNFe.WebServices().ServicoConsulta().RespostaXml);
        if (!Nota.Confirmada()) {
            const TNFeConsulta &consulta = FiscalNFe.WebServices().ServicoConsulta();
            // 217 from the consultation reports the original send failure; any other unconfirmed
            // state reports the authority's reason.
            if (consulta.cStat == 217)
                throw Exception(QStringLiteral("A NFe não foi recebida pela SEFAZ: ") + falha);
            throw Exception(QStringLiteral("Situação da NFe: ") + consulta.xMotivo);
        }
    } else {
        Escrever({QStringLiteral("Protocolo: ") + Nota.NFe().procNFe.nProt, QStringLiteral("Recibo: ") + retorno.nRec()});
        MostrarMotivos(retorno.RespostaXml);
    }
    // With no exception the message carries cStat and the authority's message; after an exception
    // it carries that exception's text.
    if (!Nota.Confirmada())
        throw Exception(falha.isEmpty() ? QStringLiteral("NFe não autorizada: %1 - %2").arg(Nota.cStat()).arg(Nota.Msg())
                                        : falha);
    // Recorded before the PDF, so a printing failure cannot lose the authorisation.
    RegistrarAutorizacao(Nota, retorno.nRec());
    ImprimirPDF(Nota);
}

void EmissaoNFeVenda::RegistrarAutorizacao(NotaFiscal &Nota, const QString &Recibo)
{
    MudarFase(Fase::Registrar);
    TAutorizacaoVenda autorizacao;
    autorizacao.Chave = Nota.NumID();
    autorizacao.Protocolo = Nota.NFe().procNFe.nProt;
    autorizacao.Recibo = Recibo;
    // The file name is computed again from the invoice, not taken from NomeArq.
    autorizacao.ArquivoXml = RelativoAPastaNFe(m_pastaNFe, Nota.CalcularNomeArquivoCompleto());
    autorizacao.cStat = Nota.cStat();
    RegistrarAutorizacaoVenda(Conexao(), m_idVenda, autorizacao);
}

QString EmissaoNFeVenda::ArquivoDANFE(const QString &Chave)
{
    // The path is set first so the name follows the current PastaPDF: key K gives PathPDF() + K +
    // "-nfe.pdf".
    FiscalNFeDANFeRL.SetPathPDF(PastaPDF);
    return FiscalNFeDANFeRL.PathPDF() + Chave + QStringLiteral("-nfe.pdf");
}

void EmissaoNFeVenda::ImprimirPDF(NotaFiscal &Nota)
{
    MudarFase(Fase::DANFE);
    // What follows the recorded authorisation fails on its own: the sale
    // keeps what the authority answered.
    try {
        // The folder is created if missing. Exceptions are caught and written as a line, so
        // callers past the authorisation never see them.
        QDir().mkpath(PastaPDF);
        FiscalNFeDANFeRL.SetPathPDF(PastaPDF);
        FiscalNFeDANFeRL.ImprimirDANFEPDF(&Nota.NFe());
        Escrever({QStringLiteral("DANFE: ") + FiscalNFeDANFeRL.ArquivoPDF()});
        // Paper printing happens only when ImprimirAposAutorizar is set, and only after the PDF.
        if (ImprimirAposAutorizar)
            FiscalNFeDANFeRL.ImprimirDANFE(&Nota.NFe());
    } catch (const std::exception &erro) {
        Escrever({QString(), QStringLiteral("A NFe foi autorizada e registrada na venda, mas a impressão do DANFE "
                                            "falhou: ")
                                 + QString::fromUtf8(erro.what())});
    }
}

bool EmissaoNFeVenda::ConsultarChaveGravada(const QString &ArquivoXml)
{
    // Cleared first, so a missing file leaves no earlier invoice in the list.
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    notas.Clear();
    const QString arquivo = ArquivoNaPastaNFe(m_pastaNFe, ArquivoXml);
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        throw Exception(QStringLiteral("A venda já tem a chave de uma NFe, mas o arquivo dela não foi encontrado: ")
                        + arquivo);
    notas.CarregarArquivo(arquivo);
    // A stop right after the key was recorded may have left the unsent
    // files of the number where they were.
    SepararNFeNaoEnviadas(Conexao(), arquivo);
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeConsulta));
        FiscalNFe.Consultar();
    }
    TNFeConsulta &consulta = FiscalNFe.WebServices().ServicoConsulta();
    Escrever({QString(), QStringLiteral("Consulta da chave ") + notas[0].NumID()});
    MostrarMotivos(consulta.RespostaXml);
    NotaFiscal &nota = notas[0];
    if (nota.Confirmada()) {
        // No receipt is known on this path, so an empty one is recorded.
        RegistrarAutorizacao(nota, QString());
        Escrever({QStringLiteral("Protocolo: ") + nota.NFe().procNFe.nProt});
        ImprimirPDF(nota);
        return true;
    }
    // 217: the authority has no invoice of that key; it may be sent.
    if (consulta.cStat == 217)
        return false;
    throw Exception(QStringLiteral("A NFe desta venda não pode ser enviada novamente: ") + consulta.xMotivo);
}

// Fills without signing or sending; the preview is switched on only for this call and off again
// whether printing throws or not.
void EmissaoNFeVenda::Visualizar(const TOpcoesNFeVenda &Opcoes)
{
    Operacao operacao(*this);
    const TDadosVendaNFe venda = LerDadosVendaNFe(Conexao(), m_idVenda);
    if (!venda.Encontrada)
        throw Exception(QStringLiteral("Venda não encontrada."));
    NotaFiscal &nota = Preencher(venda, Opcoes);
    FiscalNFeDANFeRL.MostraPreview = true;
    try {
        FiscalNFeDANFeRL.ImprimirDANFE(&nota.NFe());
    } catch (...) {
        FiscalNFeDANFeRL.MostraPreview = false;
        throw;
    }
    FiscalNFeDANFeRL.MostraPreview = false;
}

void EmissaoNFeVenda::VerificarConexao()
{
    Operacao operacao(*this);
    TNFeStatusServico &status = FiscalNFe.WebServices().ServicoStatus();
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNFeStatusServico));
        // Only asks the service status; nothing about the sale is read or written.
        status.Executar();
    }
    Escrever({QString(), QStringLiteral("Verificação de Conexão: ")});
    MostrarMotivos(status.RespostaXml);
}

QString EmissaoNFeVenda::ArquivoNFeDaVenda()
{
    // Resolves the recorded relative XML name against the NF-e folder.
    return ArquivoNaPastaNFe(m_pastaNFe, LerNFeDaVenda(Conexao(), m_idVenda).ArquivoXml);
}

void EmissaoNFeVenda::CarregarNFe(const QString &Arquivo)
{
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    // Cleared first, so after a missing file the list is empty and the exception names the path.
    notas.Clear();
    if (!QFile::exists(Arquivo))
        throw Exception(QStringLiteral("Arquivo da NFe não encontrado: ") + Arquivo);
    notas.CarregarArquivo(Arquivo);
}

void EmissaoNFeVenda::ConsultarNFe()
{
    // Consults whatever the list holds, e.g. the invoice loaded by CarregarNFe; nothing is
    // recorded on the sale.
    Operacao operacao(*this);
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeConsulta));
        FiscalNFe.Consultar();
    }
    TNFeConsulta &consulta = FiscalNFe.WebServices().ServicoConsulta();
    Escrever({QStringLiteral("Protocolo: ") + consulta.nProt});
    MostrarMotivos(consulta.RespostaXml);
}

void EmissaoNFeVenda::ReimprimirNFe()
{
    ConsultarNFe();
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    // Each invoice in the list gets its PDF, and each print failure is reported on its own.
    for (int i = 0; i < notas.Count(); ++i)
        ImprimirPDF(notas[i]);
}

// The caller supplies the batch id, and the justification is trimmed before it is sent.
bool EmissaoNFeVenda::Cancelar(int IdLote, const QString &Justificativa)
{
    Operacao operacao(*this);
    TEventoNFe &eventos = FiscalNFe.EventoNFe();
    eventos.Evento.Clear();
    TInfEventoCollectionItem &evento = eventos.Evento.Add();
    evento.InfEvento.dhEvento = AgoraFiscalNFe();
    evento.InfEvento.tpEvento = TfscTpEvento::teCancelamento;
    evento.InfEvento.detEvento.xJust = Justificativa.trimmed();
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeCancelamento));
        FiscalNFe.EnviarEvento(IdLote);
    }
    // The raw answer replaces the output before the verdict lines are added.
    Substituir(FiscalNFe.WebServices().ServicoEvento().RespostaXml);
    const TRetInfEvento &resposta = eventos.Evento[0].RetInfEvento;
    if (!EventoRegistrado(resposta.cStat, true)) {
        Escrever({QString(), QStringLiteral("Cancelamento não registrado: %1 - %2").arg(resposta.cStat).arg(resposta.xMotivo)});
        return false;
    }
    // The sale is cancelled only after a registered event; the returned lines name the paid
    // receipts it kept.
    const QStringList quitadas = CancelarVendaComNFe(Conexao(), m_idVenda);
    Escrever({QString(), QStringLiteral("NFe cancelada: protocolo ") + resposta.nProt});
    if (!quitadas.isEmpty())
        Escrever(QStringList{QStringLiteral("Recebimentos quitados mantidos:")} + quitadas);
    try {
        // A failed event PDF is only reported; the cancellation stays recorded.
        ImprimirEvento(false);
    } catch (const std::exception &erro) {
        Escrever({QStringLiteral("A impressão do evento falhou: ") + QString::fromUtf8(erro.what())});
    }
    return true;
}

QString EmissaoNFeVenda::RecusaInutilizacao()
{
    const TNFeDaVenda nfe = LerNFeDaVenda(Conexao(), m_idVenda);
    // Refuses when cStat is confirmed, or when there is a protocol and the situation is E; an
    // empty text lets voiding go on.
    if (TFiscalNFe::cStatConfirmada(nfe.cStat) || (!nfe.Protocolo.isEmpty() && nfe.Situacao == u"E"))
        return QStringLiteral("Esta venda tem uma NFe autorizada (chave %1): o número não pode ser inutilizado. "
                              "Cancele a NFe.")
            .arg(nfe.Chave);
    return QString();
}

void EmissaoNFeVenda::Inutilizar(const QString &Justificativa)
{
    Operacao operacao(*this);
    Connection &conexao = Conexao();
    const TDadosVendaNFe venda = LerDadosVendaNFe(conexao, m_idVenda);
    // The trimmed sale code is the invoice number, and a non-numeric code gives 0. Start and end
    // are the same number, so exactly one number is voided.
    const int numero = venda.Codigo.trimmed().toInt();
    TNFeInutilizacao &servico = FiscalNFe.WebServices().ServicoInutilizacao();
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeInutilizacao));
        FiscalNFe.WebServices().Inutiliza(SomenteNumeros(m_emitente.CNPJ), Justificativa.trimmed(),
                                          QDate::currentDate().year(), 55, SerieFiscalDaVenda(conexao, m_idVenda),
                                          numero, numero);
    }
    // Marked only when Inutiliza returned without throwing; the answer's reasons are shown
    // afterwards.
    MarcarVendaInutilizada(conexao, m_idVenda);
    MostrarMotivos(servico.RespostaXml);
    try {
        ImprimirEvento(true);
    } catch (const std::exception &erro) {
        Escrever({QStringLiteral("A impressão da inutilização falhou: ") + QString::fromUtf8(erro.what())});
    }
}

void EmissaoNFeVenda::ImprimirEvento(bool Inutilizacao)
{
    QDir().mkpath(PastaPDF);
    FiscalNFeDANFeRL.SetPathPDF(PastaPDF);
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    // Null when no invoice is loaded, e.g. a voiding done with an empty list.
    const TNFe *nfe = notas.Count() > 0 ? &notas[0].NFe() : nullptr;
    if (Inutilizacao)
        FiscalNFeDANFeRL.ImprimirINUTILIZACAOPDF(nfe);
    else
        FiscalNFeDANFeRL.ImprimirEVENTOPDF(nfe);
    Escrever({QStringLiteral("PDF: ") + FiscalNFeDANFeRL.ArquivoPDF()});
}

QString EmissaoNFeVenda::RecusaCartaCorrecao(const QString &Correcao)
{
    const TNFeDaVenda nfe = LerNFeDaVenda(Conexao(), m_idVenda);
    if (nfe.Chave.isEmpty() || !TFiscalNFe::cStatConfirmada(nfe.cStat))
        return QStringLiteral("Esta venda não tem uma NFe autorizada.");
    // Length is counted after trimming: 14 characters plus spaces are refused, and 15 pass.
    if (Correcao.trimmed().size() < 15)
        return QStringLiteral("A correção deve ter no mínimo 15 caracteres.");
    return QString();
}

QString EmissaoNFeVenda::EnviarCartaCorrecao(const QString &Correcao)
{
    Operacao operacao(*this);
    Connection &conexao = Conexao();
    const TNFeDaVenda nfe = LerNFeDaVenda(conexao, m_idVenda);
    FiscalNFe.NotasFiscais().Clear();
    TEventoNFe &eventos = FiscalNFe.EventoNFe();
    eventos.Evento.Clear();
    TInfEventoCollectionItem &evento = eventos.Evento.Add();
    TInfEvento &info = evento.InfEvento;
    // The key's first two digits give cOrgao below, e.g. a key starting 35 gives 35.
    info.chNFe = nfe.Chave;
    // The authority of the invoice's state, and the issuer that issued it.
    info.cOrgao = nfe.Chave.left(2).toInt();
    info.CNPJ = SomenteNumeros(m_emitente.CNPJ);
    info.dhEvento = AgoraFiscalNFe();
    info.tpEvento = TfscTpEvento::teCCe;
    // Always sequence 1, so every letter is sent as the first of its invoice.
    info.nSeqEvento = 1;
    info.versaoEvento = QStringLiteral("1.00");
    info.detEvento.descEvento = QStringLiteral("Carta de Correcao");
    info.detEvento.xCorrecao = Correcao.trimmed();
    info.detEvento.SetxCondUso(QString());
    {
        Chamada chamada(*this, QStringLiteral("Enviando Carta de Correção..."));
        // The batch id comes from the seconds since 2020, so later letters get larger ids.
        FiscalNFe.EnviarEvento(IdLoteCartaCorrecao());
    }
    Substituir(FiscalNFe.WebServices().ServicoEvento().RespostaXml);
    const TRetInfEvento &resposta = evento.RetInfEvento;
    // Success needs a registered code and the event file on disk, because that file's path is what
    // the sale records and what is returned.
    if (!EventoRegistrado(resposta.cStat, false) || !QFile::exists(resposta.NomeArquivo)) {
        Escrever({QString(), QStringLiteral("Carta de Correção não registrada: %1 - %2").arg(resposta.cStat).arg(resposta.xMotivo)});
        // An empty return means not registered; the reasons are already in the output.
        return QString();
    }
    RegistrarCartaCorrecaoVenda(conexao, m_idVenda, RelativoAPastaNFe(m_pastaNFe, resposta.NomeArquivo));
    return resposta.NomeArquivo;
}

EmissaoNFeVenda::ArquivosCartaCorrecao EmissaoNFeVenda::CartaCorrecaoDaVenda()
{
    const TNFeDaVenda nfe = LerNFeDaVenda(Conexao(), m_idVenda);
    // Both paths are resolved against the NF-e folder: the invoice XML and the correction letter.
    return {ArquivoNaPastaNFe(m_pastaNFe, nfe.ArquivoXml), ArquivoNaPastaNFe(m_pastaNFe, nfe.ArquivoCartaCorrecao)};
}

QString EmissaoNFeVenda::RecusaEmail()
{
    Connection &conexao = Conexao();
    // The user's account is checked before the client's address, so the first missing one is what
    // gets reported.
    if (LerEmailUsuario(conexao, dtmSistema()->IdUsuario).Conta.isEmpty())
        return QStringLiteral("Não existem uma conta de e-mail configurada para este USUÁRIO.");
    if (LerDadosVendaNFe(conexao, m_idVenda).Cliente.Email.trimmed().isEmpty())
        return QStringLiteral("Não existem uma conta de e-mail configurada para este CLIENTE.");
    return QString();
}

bool EmissaoNFeVenda::TemNFeParaEmail()
{
    Operacao operacao(*this);
    // Only the recorded key is checked, not the file.
    if (!LerNFeDaVenda(Conexao(), m_idVenda).Chave.isEmpty())
        return true;
    Escrever({QString(), QStringLiteral("Não foi possível localizar o XML para o envio"), QString()});
    return false;
}

void EmissaoNFeVenda::EnviarEmail()
{
    Operacao operacao(*this);
    Connection &conexao = Conexao();
    const TEmailUsuario usuario = LerEmailUsuario(conexao, dtmSistema()->IdUsuario);
    const TDadosVendaNFe venda = LerDadosVendaNFe(conexao, m_idVenda);
    const QString para = venda.Cliente.Email.trimmed();
    QDir().mkpath(PastaPDF);
    FiscalNFeDANFeRL.SetPathPDF(PastaPDF);
    // The body lines are separated by pairs of carriage returns and end with the company name.
    const QStringList mensagem{QStringLiteral("Segue em anexo a NFe emitida.\r\r") + QStringLiteral("Atenciosamente, \r\r")
                               + NomeEmpresaNFe(conexao)};
    // A copy goes to the user's copy address only when one is set.
    const QStringList copia = usuario.Copia.isEmpty() ? QStringList() : QStringList{usuario.Copia};
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNFeEmail));
        // Sends the first invoice in the component's list, so one must be loaded, e.g. by
        // CarregarNFe, before this call.
        FiscalNFe.NotasFiscais()[0].EnviarEmail(para, QStringLiteral("NFe ") + venda.Codigo, mensagem, true, copia);
    }
    Escrever({QString(), QStringLiteral("A NFe em PDF e o XML foram enviados para o e-mail ") + para, QString()});
}
