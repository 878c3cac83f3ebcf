/*
 * Implements the NF-e component's operations on top of its owned invoice list, event request,
 * voiding request and web services. Consultar, Enviar and EnviarEvento each first build a
 * TChamada, which claims the atomic m_emChamada flag, throws if another call holds it, and
 * releases it when destroyed. Enviar and EnviarEvento clear the unconfirmed list and run
 * ExecutarEnvio or ExecutarEnvioEvento. They then copy the web service's unconfirmed list into
 * m_naoConfirmadas and into the caller's pointer, whether the run returns or throws. The remaining
 * methods answer the framework: schema names, endpoints, status sets and the DANFE link.
 */
#include "fiscal/nfe/uFiscalNFe.h"

#include "fiscal/dfe/fscTexto.h"
#include "fiscal/dfe/uStatusDuranteChamada.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/EFiscalNFeException.h"
#include "fiscal/nfe/NFeConstantes.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uDANFeNFe.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uInutNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeConsulta.h"
#include "fiscal/nfe/uNFeEnvEvento.h"
#include "fiscal/nfe/uNFeRecepcao.h"
#include "fiscal/nfe/uNFeRetRecepcao.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uWebServices.h"

namespace {

// Batch limits checked before anything is sent; an empty batch is also refused.
constexpr int kMaximoNotasPorLote = 50;
constexpr int kMaximoEventosPorLote = 20;

bool EntreCodigos(int Valor, std::initializer_list<int> Codigos)
{
    return std::find(Codigos.begin(), Codigos.end(), Valor) != Codigos.end();
}

} // namespace

// The correction letter owns its own event request, apart from m_eventoNFe.
TCartaCorrecao::TCartaCorrecao() : m_evento(std::make_unique<TEventoNFe>()) {}

TCartaCorrecao::~TCartaCorrecao() = default;

TFiscalNFe::TChamada::TChamada(TFiscalNFe &AFiscalNFe) : m_fiscal(AFiscalNFe)
{
    bool livre = false;
    // The exchange sets the flag only if it was false, so of two concurrent callers just one gets
    // through. The constructor throws on failure, so no destructor runs and the flag stays with
    // the call that holds it.
    if (!m_fiscal.m_emChamada.compare_exchange_strong(livre, true)) {
        const QString texto = QStringLiteral("Já existe uma operação do componente NF-e em andamento. "
                                             "Aguarde o seu término e tente novamente.");
        bool tratado = false;
        m_fiscal.FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
        // Never run on objects another call is using, whatever the log says.
        throw EFiscalNFeException(texto);
    }
}

TFiscalNFe::TChamada::~TChamada()
{
    // The destructor runs also when the operation throws, so the component is freed on every exit.
    m_fiscal.m_emChamada = false;
}

// The invoice list gets this pointer and the web services get this object. The destructor detaches
// the printout first, then releases the members in the reverse order of creation.
TFiscalNFe::TFiscalNFe() : TFiscalDFeStatus(TStatusFiscalNFe::stIdle)
{
    m_notasFiscais = std::make_unique<TNotasFiscais>(this);
    m_cartaCorrecao = std::make_unique<TCartaCorrecao>();
    m_eventoNFe = std::make_unique<TEventoNFe>();
    m_inutNFe = std::make_unique<TinutNFe>();
    m_webServices = std::make_unique<TWebServices>(*this);
}

TFiscalNFe::~TFiscalNFe()
{
    SetDANFE(nullptr);
    m_webServices.reset();
    m_inutNFe.reset();
    m_eventoNFe.reset();
    m_cartaCorrecao.reset();
    m_notasFiscais.reset();
}

TConfiguracoesNFe &TFiscalNFe::Configuracoes()
{
    return static_cast<TConfiguracoesNFe &>(TFiscalDFe::Configuracoes());
}

std::unique_ptr<TConfiguracoes> TFiscalNFe::CreateConfiguracoes()
{
    return std::make_unique<TConfiguracoesNFe>(this);
}

void TFiscalNFe::SetDANFE(TDANFeNFe *AValue)
{
    // Setting the same printout again does nothing.
    if (AValue == m_danfe)
        return;
    if (m_danfe) {
        // Both pointers are cleared before the old printout is told to drop the link. A call that
        // comes back into SetDANFE(nullptr) then finds nothing left to detach.
        TDANFeNFe *anterior = m_danfe;
        m_danfeComponente->RemoveFreeNotification(this);
        m_danfe = nullptr;
        m_danfeComponente = nullptr;
        anterior->SetFiscalNFe(nullptr);
    }
    if (AValue) {
        m_danfe = AValue;
        m_danfeComponente = &AValue->ComponenteDANFe();
        m_danfeComponente->FreeNotification(this);
        AValue->SetFiscalNFe(this);
    }
}

void TFiscalNFe::Notification(TFiscalComponent *AComponent, TOperation Operation)
{
    TFiscalDFe::Notification(AComponent, Operation);
    // Only the pointers are cleared here. The printout itself is not called, since its destructor
    // has already run.
    if (Operation == TOperation::opRemove && m_danfeComponente && AComponent == m_danfeComponente) {
        m_danfe = nullptr;
        m_danfeComponente = nullptr;
    }
}

QString TFiscalNFe::GetNomeSchema(const QString &NomeServico)
{
    bool ok = false;
    const TLayOut layout = ServicoToLayOut(ok, NomeServico);
    // An unknown service name gives an empty schema name.
    return ok ? SchemaNFeToStr(LayOutToSchema(layout)) : QString();
}

QString TFiscalNFe::GetNomeModeloDFe()
{
    return ModeloDFToPrefixo(Configuracoes().Geral().ModeloDF());
}

QString TFiscalNFe::GetNameSpaceURI()
{
    return NamespaceNFe();
}

void TFiscalNFe::EnviarEmail(const QString &sPara, const QString &sAssunto, const QStringList &sMensagem,
                             const QStringList &sCC, const QStringList &Anexos, QIODevice *StreamAnexo,
                             const QString &NomeAnexo, const QStringList &sReplyTo)
{
    const TStatusDuranteChamada status(*this, TStatusFiscalNFe::stNFeEmail, TStatusFiscalNFe::stIdle);
    TFiscalDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, StreamAnexo, NomeAnexo, sReplyTo);
}

bool TFiscalNFe::EhAutorizacao(TfscVersaoDF AVersao, int AModelo, int AUF) const
{
    // Example: layout 3.10, model 65, state 13 gives false; the same with state 35 gives true; any
    // version below 3.1 gives false.
    const double versao = VersaoDFToDbl(AVersao);
    if (versao < 3.1)
        return false;
    if (AModelo == 65 && AVersao == TfscVersaoDF::ve310)
        return AUF != 13;
    return true;
}

QString TFiscalNFe::GerarNomeArqSchema(TLayOut ALayOut, double VersaoServico)
{
    const QString nome = GetNomeSchema(LayOutToServico(ALayOut));
    if (nome.isEmpty())
        return QString();
    // The version is copied because LocalizarSchema receives it by reference; the caller's value
    // is left unchanged.
    double versao = VersaoServico;
    return LocalizarSchema(nome, versao);
}

QString TFiscalNFe::GerarNomeArqSchemaEvento(TSchemaNFe ASchemaEventoNFe, double VersaoServico)
{
    // A service version of 0 yields no schema file.
    if (VersaoServico == 0)
        return QString();
    // The event packages keep their detail schemas in sub-folders of the
    // schema folder: the lookup finds them there.
    double versao = VersaoServico;
    return LocalizarSchema(SchemaEventoToStr(ASchemaEventoNFe), versao);
}

QString TFiscalNFe::LerVersaoDeParams(TLayOut LayOutServico)
{
    const TConfiguracoesNFe &conf = Configuracoes();
    const double versao = VersaoServico(GetNomeModeloDFe(), conf.WebServices().UF(), conf.WebServices().Ambiente,
                                        LayOutToServico(LayOutServico), VersaoDFToDbl(conf.Geral().VersaoDF()));
    return FormatarVersao(versao);
}

void TFiscalNFe::LerServicoDeParams(TLayOut LayOutServico, double &Versao, QString &URL, QString &Servico,
                                    QString &SoapAction)
{
    const TConfiguracoesNFe &conf = Configuracoes();
    QString uf = conf.WebServices().UF();
    // In SVC contingency, the contingency section replaces the configured state when the endpoint
    // is looked up.
    if (conf.Geral().FormaEmissao == TfscTipoEmissao::teSVCAN)
        uf = QStringLiteral("SVC-AN");
    else if (conf.Geral().FormaEmissao == TfscTipoEmissao::teSVCRS)
        uf = QStringLiteral("SVC-RS");
    Versao = VersaoDFToDbl(conf.Geral().VersaoDF());
    LerServicoDeParamsCompleto(GetNomeModeloDFe(), uf, conf.WebServices().Ambiente, LayOutToServico(LayOutServico),
                               Versao, URL, Servico, SoapAction);
}

bool TFiscalNFe::cStatConfirmada(int AValue)
{
    return EntreCodigos(AValue, {100, 110, 150, 301, 302, 303});
}

bool TFiscalNFe::cStatProcessado(int AValue)
{
    // The processed set is the confirmed set.
    return cStatConfirmada(AValue);
}

bool TFiscalNFe::cStatCancelado(int AValue)
{
    return EntreCodigos(AValue, {101, 151, 155});
}

bool TFiscalNFe::Consultar(const QString &AChave)
{
    TChamada chamada(*this);
    // With no loaded invoices and no key, GerarException is called with an error text.
    if (NotasFiscais().Count() == 0 && AChave.isEmpty())
        GerarException(QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica ou Chave Informada!"));
    TNFeConsulta &consulta = WebServices().ServicoConsulta();
    // A key given clears the loaded invoices, and only that key is queried.
    if (!AChave.isEmpty()) {
        NotasFiscais().Clear();
        consulta.SetchNFe(AChave);
        consulta.Executar(chamada);
        return true;
    }
    // Each loaded invoice is queried in list order. The query results are not checked, and true is
    // returned.
    for (int i = 0; i < NotasFiscais().Count(); ++i) {
        consulta.SetchNFe(NotasFiscais()[i].NumID());
        consulta.Executar(chamada);
    }
    return true;
}

void TFiscalNFe::RecusarReenvioDeAutorizadas()
{
    for (int i = 0; i < NotasFiscais().Count(); ++i) {
        const TProcNFe &protocolo = NotasFiscais()[i].NFe().procNFe;
        // Only status 100 or 150 counts as authorized. The first such invoice is logged and
        // raises, before any signing.
        if (protocolo.cStat != 100 && protocolo.cStat != 150)
            continue;
        const QString texto = QStringLiteral("A NF-e %1 (chave %2) já está autorizada (protocolo %3) e não pode ser "
                                             "enviada novamente.")
                                  .arg(QString::number(NotasFiscais()[i].NFe().ide.nNF), NotasFiscais()[i].NumID(),
                                       protocolo.nProt);
        bool tratado = false;
        FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
        // A resend would clear the protocol the invoice holds: never go on.
        throw EFiscalNFeException(texto);
    }
}

bool TFiscalNFe::Enviar(int ALote, bool Imprimir, bool Sincrono, bool Zipado, TDocumentosNaoConfirmados *NaoConfirmados)
{
    return Enviar(QString::number(ALote), Imprimir, Sincrono, Zipado, NaoConfirmados);
}

bool TFiscalNFe::Enviar(const QString &ALote, bool Imprimir, bool Sincrono, bool Zipado,
                        TDocumentosNaoConfirmados *NaoConfirmados)
{
    TChamada chamada(*this);
    m_naoConfirmadas.clear();
    WebServices().NaoConfirmadas.clear();
    // The list reaches the caller also when the send raises.
    auto entregar = [&] {
        m_naoConfirmadas = WebServices().NaoConfirmadas;
        if (NaoConfirmados)
            *NaoConfirmados = m_naoConfirmadas;
    };
    try {
        const bool resultado = ExecutarEnvio(chamada, ALote, Imprimir, Sincrono, Zipado);
        entregar();
        return resultado;
    } catch (...) {
        entregar();
        // The original exception is rethrown after the list is handed over.
        throw;
    }
}

bool TFiscalNFe::ExecutarEnvio(const TChamada &Chamada, const QString &ALote, bool Imprimir, bool Sincrono,
                               bool Zipado)
{
    const int quantidade = NotasFiscais().Count();
    if (quantidade == 0)
        GerarException(QStringLiteral("ERRO: Nenhuma NF-e adicionada ao Lote"));
    if (quantidade > kMaximoNotasPorLote)
        GerarException(QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. "
                                      "Quantidade atual: ")
                       + QString::number(quantidade));
    // This runs before signing, so a refused batch leaves every invoice unchanged.
    RecusarReenvioDeAutorizadas();
    WebServices().ServicoEnvio().Clear();
    WebServices().ServicoRetorno().Clear();
    NotasFiscais().Assinar();
    NotasFiscais().Validar();
    const bool resultado = WebServices().Envia(Chamada, ALote, Sincrono, Zipado);
    // Printing happens only after the send, only with a printout attached and Imprimir set, and
    // only for confirmed invoices.
    if (m_danfe && Imprimir) {
        for (int i = 0; i < NotasFiscais().Count(); ++i) {
            if (NotasFiscais()[i].Confirmada())
                m_danfe->ImprimirDANFE(&NotasFiscais()[i].NFe());
        }
    }
    return resultado;
}

bool TFiscalNFe::EnviarEvento(int idLote, TDocumentosNaoConfirmados *NaoRegistrados)
{
    TChamada chamada(*this);
    m_naoConfirmadas.clear();
    WebServices().ServicoEvento().NaoRegistrados.clear();
    auto entregar = [&] {
        m_naoConfirmadas = WebServices().ServicoEvento().NaoRegistrados;
        if (NaoRegistrados)
            *NaoRegistrados = m_naoConfirmadas;
    };
    try {
        const bool resultado = ExecutarEnvioEvento(chamada, idLote);
        entregar();
        return resultado;
    } catch (...) {
        entregar();
        throw;
    }
}

bool TFiscalNFe::ExecutarEnvioEvento(const TChamada &Chamada, int idLote)
{
    const int quantidade = EventoNFe().Evento.Count();
    if (quantidade == 0)
        GerarException(QStringLiteral("ERRO: Nenhum Evento adicionado ao Lote"));
    if (quantidade > kMaximoEventosPorLote)
        GerarException(QStringLiteral("ERRO: Conjunto de Eventos transmitidos (máximo de 20) excedido. "
                                      "Quantidade atual: ")
                       + QString::number(quantidade));
    TNFeEnvEvento &servico = WebServices().ServicoEvento();
    servico.idLote = idLote;
    // Every event is completed from configuration and loaded invoices before the request is built.
    for (int i = 0; i < quantidade; ++i)
        PrepararEvento(Chamada, i);
    const bool resultado = servico.Executar(Chamada);
    // A false result from the event service becomes an error with the service's message.
    if (!resultado)
        GerarException(servico.Mensagem);
    return resultado;
}

void TFiscalNFe::PrepararEvento(const TChamada &Chamada, int Indice)
{
    TInfEvento &evento = EventoNFe().Evento[Indice].InfEvento;
    // A zero sequence becomes 1.
    if (evento.nSeqEvento == 0)
        evento.nSeqEvento = 1;
    // The environment always comes from the configuration, overwriting any value set on the event.
    evento.tpAmb = Configuracoes().WebServices().Ambiente;
    if (NotasFiscais().Count() == 0)
        return;

    // With no key on the event, the first loaded invoice supplies the data. With a key, a loaded
    // invoice with that key must exist.
    NotaFiscal *nota = &NotasFiscais()[0];
    const QString chave = SomenteNumeros(evento.chNFe);
    if (!chave.isEmpty()) {
        nota = nullptr;
        for (int i = 0; i < NotasFiscais().Count() && !nota; ++i) {
            if (NotasFiscais()[i].NumID() == chave)
                nota = &NotasFiscais()[i];
        }
        if (!nota) {
            GerarException(QStringLiteral("Não existe NFe com a chave [") + chave + QStringLiteral("] carregada"));
            return;
        }
    }
    // The issuer's document and the invoice key are used only when the event leaves them blank.
    if (evento.CNPJ.trimmed().isEmpty())
        evento.CNPJ = nota->NFe().emit.CNPJCPF;
    if (chave.isEmpty())
        evento.chNFe = nota->NumID();
    // Only a cancellation with no protocol goes on. It takes the invoice's protocol, and if that
    // is empty too, it queries the service by key.
    if (evento.tpEvento != TfscTpEvento::teCancelamento || !evento.detEvento.nProt.trimmed().isEmpty())
        return;
    evento.detEvento.nProt = nota->NFe().procNFe.nProt;
    if (!evento.detEvento.nProt.isEmpty())
        return;
    TNFeConsulta &consulta = WebServices().ServicoConsulta();
    consulta.SetchNFe(evento.chNFe);
    if (!consulta.Executar(Chamada))
        GerarException(consulta.Mensagem);
    evento.detEvento.nProt = consulta.nProt;
}
