#include "fiscal/dfe/DFeHttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

void IniciarCurl()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        DFeCrypt::IniciarOpenSSL();
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

// WinHTTP/WinINet codes the fiscal layer reports.
enum CodigoWindows {
    kTimeOut = 12002,
    kUrlInvalida = 12005,
    kProtocoloDesconhecido = 12006,
    kNomeNaoResolvido = 12007,
    kCancelado = 12017,
    kDataCertificadoInvalida = 12037,
    kNomeCertificadoInvalido = 12038,
    kConexaoFalhou = 12029,
    kConexaoEncerrada = 12030,
    kConexaoRedefinida = 12031,
    kRaizNaoConfiavel = 12045,
    kCanalSeguro = 12157,
    kErroCertificadoServidor = 12175,
    kCertificadoClienteSemChave = 12185,
    kRespostaGrandeDemais = 12184,
};

const char *const kTextoRespostaGrandeDemais = "A resposta do servidor excede o tamanho máximo aceito";

// Seconds a connection stays open without use: less than the shortest idle
// time after which common web servers close theirs (5 s), so that a
// connection the server is about to close is not taken for a request.
constexpr long kOciosidadeMaximaConexaoS = 4;

int CodigoDaVerificacao(long resultado)
{
    switch (resultado) {
    case X509_V_OK: // the chain was trusted, so the host name is what did not match
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return kNomeCertificadoInvalido;
    case X509_V_ERR_CERT_HAS_EXPIRED:
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return kDataCertificadoInvalida;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return kRaizNaoConfiavel;
    default:
        return kErroCertificadoServidor;
    }
}

int CodigoWindows(CURLcode codigo, long verificacao, const char *erro)
{
    switch (codigo) {
    case CURLE_OPERATION_TIMEDOUT:
        return kTimeOut;
    case CURLE_URL_MALFORMAT:
        return kUrlInvalida;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return kProtocoloDesconhecido;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return kNomeNaoResolvido;
    case CURLE_COULDNT_CONNECT:
        return kConexaoFalhou;
    case CURLE_PEER_FAILED_VERIFICATION:
        // The host name is checked by the client after the chain.
        if (std::strstr(erro, "host name") || std::strstr(erro, "subject name"))
            return kNomeCertificadoInvalido;
        return CodigoDaVerificacao(verificacao);
    case CURLE_SSL_CERTPROBLEM:
        return kCertificadoClienteSemChave;
    case CURLE_GOT_NOTHING:
        return kConexaoEncerrada;
    case CURLE_RECV_ERROR:
        // Under TLS 1.3 a refused client certificate arrives as an alert after
        // the handshake, while reading the answer.
        return std::strstr(erro, "alert") ? kCanalSeguro : kConexaoRedefinida;
    case CURLE_SEND_ERROR:
        return kConexaoRedefinida;
    case CURLE_ABORTED_BY_CALLBACK:
        return kCancelado;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
        return kCanalSeguro;
    default:
        return kConexaoFalhou;
    }
}

// `conectado`: the connection (new or kept) had been established.
DFeHttpEtapa EtapaDaFalha(CURLcode codigo, CURL *easy, bool conectado)
{
    switch (codigo) {
    case CURLE_ABORTED_BY_CALLBACK:
        return DFeHttpEtapa::Abortado;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return DFeHttpEtapa::Conexao;
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
        return DFeHttpEtapa::Recebimento;
    case CURLE_OPERATION_TIMEDOUT: {
        curl_off_t tls = 0;
        curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &tls);
        curl_off_t tcp = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &tcp);
        return (conectado || tls > 0 || tcp > 0) ? DFeHttpEtapa::Recebimento : DFeHttpEtapa::Conexao;
    }
    default:
        return DFeHttpEtapa::Envio;
    }
}

struct DadosTLS {
    const DFeHttpPedido *pedido;
    const DFeContextoCertificado *certificado; // the client certificate, or null
};

// A file's or folder's place and last change (ns since the epoch), or the
// place alone when it does not exist.
QString MarcaDeArquivo(const QString &Caminho)
{
    struct stat estado{};
    if (Caminho.isEmpty() || ::stat(QFile::encodeName(Caminho).constData(), &estado) != 0)
        return Caminho;
    return Caminho + QLatin1Char('@')
           + QString::number(qint64(estado.st_mtim.tv_sec) * 1000000000 + estado.st_mtim.tv_nsec);
}

// The system's trusted roots as OpenSSL finds them: the bundle and the
// folder that update-ca-certificates keeps (SSL_CERT_FILE and SSL_CERT_DIR
// name other places), with their last change, so that roots a shop adds
// while the program runs are seen by the next connection.
QString MarcaDasRaizesDoSistema()
{
    const char *arquivo = std::getenv(X509_get_default_cert_file_env());
    const char *pasta = std::getenv(X509_get_default_cert_dir_env());
    return MarcaDeArquivo(QFile::decodeName(arquivo ? arquivo : X509_get_default_cert_file())) + QLatin1Char('|')
           + MarcaDeArquivo(QFile::decodeName(pasta ? pasta : X509_get_default_cert_dir()));
}

// The trusted roots of the connections: the system's, and the further roots
// of a file when a request names one. Parsing the system's bundle costs tens
// of milliseconds, more than a whole call to a near server, so each store is
// built once per process (again when its files change) and shared by the
// connections; OpenSSL stores are safe to share between threads.
X509_STORE *RaizesConfiaveis(const QString &ArquivoCA)
{
    struct Loja {
        QString marca;
        X509_STORE *raizes = nullptr;
    };
    static std::mutex trava;
    static std::map<QString, Loja> lojas;
    const QString marca = MarcaDasRaizesDoSistema() + QLatin1Char('|') + MarcaDeArquivo(ArquivoCA);
    std::lock_guard<std::mutex> guarda(trava);
    Loja &loja = lojas[ArquivoCA];
    if (loja.raizes && loja.marca == marca)
        return loja.raizes;
    X509_STORE *raizes = X509_STORE_new();
    bool ok = raizes && X509_STORE_set_default_paths(raizes) == 1;
    if (ok && !ArquivoCA.isEmpty())
        ok = X509_STORE_load_file(raizes, QFile::encodeName(ArquivoCA).constData()) == 1;
    if (!ok) {
        X509_STORE_free(raizes);
        return nullptr;
    }
    X509_STORE_free(loja.raizes);
    loja = {marca, raizes};
    return raizes;
}

CURLcode ConfigurarTLS(CURL *, void *contextoSSL, void *usuario)
{
    auto *ctx = static_cast<SSL_CTX *>(contextoSSL);
    const DadosTLS &dados = *static_cast<DadosTLS *>(usuario);
    X509_STORE *raizes = RaizesConfiaveis(dados.pedido->arquivoCA);
    if (!raizes)
        return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set1_cert_store(ctx, raizes);
    // libcurl has OpenSSL free a connection's record buffers whenever they
    // empty, so every request and answer on a kept connection would allocate
    // them again; they are kept with the connection instead.
    SSL_CTX_clear_mode(ctx, SSL_MODE_RELEASE_BUFFERS);
    const DFeContextoCertificado *certificado = dados.certificado;
    if (certificado && certificado->certificado && certificado->chave) {
        if (SSL_CTX_use_certificate(ctx, certificado->certificado.get()) != 1
            || SSL_CTX_use_PrivateKey(ctx, certificado->chave.get()) != 1)
            return CURLE_SSL_CERTPROBLEM;
        if (const STACK_OF(X509) *cadeia = certificado->cadeia.get()) {
            for (int i = 0; i < sk_X509_num(cadeia); ++i)
                SSL_CTX_add1_chain_cert(ctx, sk_X509_value(cadeia, i));
        }
    }
    return CURLE_OK;
}

// The body as it arrives, refused (the transfer stops) once it would pass
// its bound.
struct Recepcao {
    QByteArray &corpo;
    qint64 limite;
    bool excedeu = false;
};

size_t Receber(char *dados, size_t tamanho, size_t quantidade, void *destino)
{
    auto &recepcao = *static_cast<Recepcao *>(destino);
    const size_t bytes = tamanho * quantidade;
    if (recepcao.corpo.size() + static_cast<qint64>(bytes) > recepcao.limite) {
        recepcao.excedeu = true;
        return 0;
    }
    recepcao.corpo.append(dados, static_cast<qsizetype>(bytes));
    return bytes;
}

QByteArray Resumo(std::initializer_list<QByteArrayView> partes)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QByteArrayView parte : partes) {
        hash.addData(QByteArray::number(parte.size()));
        hash.addData(parte);
    }
    return hash.result();
}

} // namespace

// The connections kept between requests (in the multi handle), closed when
// the identity of the requests changes.
//
// libcurl would send a request again, on a new connection, when a kept one
// ended before any answer came. The server may have processed it all the
// same (a batch of invoices, a cancellation), so that second send is refused
// and the call fails as a dropped connection does; the caller decides what
// to do. A kept connection that the server has closed in the meantime is
// seen before the request (its socket has something to read: the TLS
// close_notify or the end of the stream) and not used.
struct DFeHttpClient::Conexoes {
    // What a kept connection was made with; it serves only requests with the
    // same. The certificate is held, so its address stays its own.
    struct Identidade {
        DFeContextoCertificadoPtr certificado;
        // The roots it was checked against (see RaizesConfiaveis).
        QString raizes;
        TSSLType sslType = LT_all;
        QString proxy;
        QString proxyUser;
        QByteArray resumoProxyPass;

        bool operator==(const Identidade &) const = default;
    };

    static Identidade IdentidadeDe(const DFeHttpPedido &pedido, const DFeContextoCertificadoPtr &certificado)
    {
        Identidade identidade;
        identidade.certificado = certificado;
        identidade.raizes = MarcaDasRaizesDoSistema() + QLatin1Char('|') + MarcaDeArquivo(pedido.arquivoCA);
        identidade.sslType = pedido.sslType;
        identidade.proxy = pedido.proxyHost + QLatin1Char(':') + pedido.proxyPort;
        identidade.proxyUser = pedido.proxyUser;
        if (!pedido.proxyPass.isEmpty())
            identidade.resumoProxyPass = Resumo({pedido.proxyPass});
        return identidade;
    }

    CURLM *multi = nullptr;
    CURL *easy = nullptr;
    Identidade identidade;
    std::vector<curl_socket_t> sockets; // open sockets of the connections
    // The running request: connections it got to (new or kept), and
    // whether libcurl's second send of it was refused.
    int envios = 0;
    bool reenvioRecusado = false;
    char erro[CURL_ERROR_SIZE] = {0};
    // The certificate opened from PKCS#12 bytes, those bytes (shared with
    // the caller's) and the digest of their password (never kept in clear).
    DFeContextoCertificadoPtr certificadoPfx;
    QByteArray pfxAberto;
    QByteArray resumoSenhaPfx;

    ~Conexoes() { Fechar(); }

    void Fechar()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        easy = nullptr;
        multi = nullptr;
    }

    static curl_socket_t AbrirSocket(void *dados, curlsocktype, curl_sockaddr *endereco)
    {
        auto &conexoes = *static_cast<Conexoes *>(dados);
        if (conexoes.envios > 0) {
            conexoes.reenvioRecusado = true;
            return CURL_SOCKET_BAD;
        }
        const curl_socket_t s = ::socket(endereco->family, endereco->socktype, endereco->protocol);
        if (s != CURL_SOCKET_BAD)
            conexoes.sockets.push_back(s);
        return s;
    }

    static int FecharSocket(void *dados, curl_socket_t s)
    {
        std::erase(static_cast<Conexoes *>(dados)->sockets, s);
        return ::close(s);
    }

    // Called once a connection is ready for the request.
    static int ContarEnvio(void *dados, char *, char *, int, int)
    {
        auto &conexoes = *static_cast<Conexoes *>(dados);
        if (++conexoes.envios == 1)
            return CURL_PREREQFUNC_OK;
        conexoes.reenvioRecusado = true;
        return CURL_PREREQFUNC_ABORT;
    }

    // True when the server closed a kept connection (or sent something no
    // request asked for).
    bool AlgumaEncerradaPeloServidor() const
    {
        for (const curl_socket_t s : sockets) {
            pollfd leitura{s, POLLIN, 0};
            if (poll(&leitura, 1, 0) != 0)
                return true;
        }
        return false;
    }

    // Keeps the connections when they were made with the same settings and
    // are all still open, else closes them.
    void Preparar(Identidade nova)
    {
        if (!(nova == identidade) || AlgumaEncerradaPeloServidor()) {
            Fechar();
            identidade = std::move(nova);
        }
        envios = 0;
        reenvioRecusado = false;
        if (!multi)
            multi = curl_multi_init();
        if (!easy)
            easy = curl_easy_init();
    }

    DFeContextoCertificadoPtr AbrirPfx(const QByteArray &pfx, const QByteArray &senha)
    {
        const QByteArray resumoSenha = Resumo({senha});
        if (certificadoPfx && pfx == pfxAberto && resumoSenha == resumoSenhaPfx)
            return certificadoPfx;
        certificadoPfx.reset();
        pfxAberto.clear();
        resumoSenhaPfx.clear();
        auto contexto = std::make_shared<DFeContextoCertificado>();
        if (DFeCrypt::LerPFX(pfx, senha, *contexto) != DFeCrypt::ResultadoPFX::Ok)
            return nullptr;
        certificadoPfx = std::move(contexto);
        pfxAberto = pfx;
        resumoSenhaPfx = resumoSenha;
        return certificadoPfx;
    }
};

QString DescricaoErroWindows(int codigo)
{
    // The texts the system gives for the codes the fiscal layer reports.
    static const std::map<int, const char *> textos{
        {kTimeOut, "TimeOut de Requisição"},
        {kUrlInvalida, "A URL é inválida"},
        {kProtocoloDesconhecido, "O protocolo da URL não pôde ser reconhecido"},
        {kNomeNaoResolvido, "O nome do servidor não pode ser resolvido"},
        {kCancelado, "A operação foi cancelada"},
        {kConexaoFalhou, "Conexão com o Servidor falhou"},
        {kConexaoEncerrada, "A conexão com o servidor foi redefinida ou encerrada, ou um protocolo SSL incompatível "
                            "foi encontrado"},
        {kConexaoRedefinida, "A conexão com o servidor foi redefinida"},
        {kDataCertificadoInvalida, "A data do certificado SSL recebido do servidor é inválida. O certificado expirou"},
        {kNomeCertificadoInvalido, "O nome comum do certificado SSL (campo do nome do host) está incorreto"},
        {kRaizNaoConfiavel, "Certificado raiz não é confiável pelo provedor de confiança"},
        {12057, "Revogação do Certificado não pode ser verificada porque o servidor de revogação está offline"},
        {kCanalSeguro, "Erro relacionado ao Canal Seguro"},
        {kErroCertificadoServidor, "Um ou mais erros foram encontrados no certificado Secure Sockets Layer (SSL) "
                                   "enviado pelo servidor"},
        {kRespostaGrandeDemais, kTextoRespostaGrandeDemais},
        {kCertificadoClienteSemChave, "O contexto para o certificado de cliente SSL não tem uma chave privada "
                                      "associada a ele. O certificado de cliente pode ter sido importado para o "
                                      "computador sem a chave privada"},
        {12186, "Falha ao obter a Chave Privada do Certificado para comunicação segura"},
    };
    const auto texto = textos.find(codigo);
    return texto == textos.end() ? QString() : QString::fromUtf8(texto->second);
}

DFeHttpClient::DFeHttpClient() : m_conexoes(std::make_unique<Conexoes>())
{
    IniciarCurl();
}

DFeHttpClient::~DFeHttpClient() = default;

DFeContextoCertificadoPtr DFeHttpClient::CertificadoDoPfx() const
{
    return m_conexoes->certificadoPfx;
}

void DFeHttpClient::Abortar()
{
    m_abortado = true;
    std::lock_guard<std::mutex> trava(m_trava);
    if (m_multi)
        curl_multi_wakeup(static_cast<CURLM *>(m_multi));
}

DFeHttpResposta DFeHttpClient::Executar(const DFeHttpPedido &pedido)
{
    DFeHttpResposta resposta;
    Conexoes &conexoes = *m_conexoes;
    DFeContextoCertificadoPtr certificado = pedido.certificado;
    if (!certificado && !pedido.pfx.isEmpty()) {
        certificado = conexoes.AbrirPfx(pedido.pfx, pedido.senhaPfx);
        if (!certificado) {
            resposta.codigoCurl = CURLE_SSL_CERTPROBLEM;
            resposta.codigoWindows = kCertificadoClienteSemChave;
            resposta.etapa = DFeHttpEtapa::Envio;
            resposta.erro = QStringLiteral("O certificado do cliente não pôde ser aberto (PKCS#12 inválido ou senha errada)");
            return resposta;
        }
    }
    conexoes.Preparar(Conexoes::IdentidadeDe(pedido, certificado));
    CURL *e = conexoes.easy;
    curl_easy_reset(e);
    char *erro = conexoes.erro;
    erro[0] = '\0';
    const QByteArray url = pedido.url.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, pedido.corpo.constData());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pedido.corpo.size()));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(e, CURLOPT_MAXAGE_CONN, kOciosidadeMaximaConexaoS);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, Conexoes::AbrirSocket);
    curl_easy_setopt(e, CURLOPT_OPENSOCKETDATA, &conexoes);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETFUNCTION, Conexoes::FecharSocket);
    curl_easy_setopt(e, CURLOPT_CLOSESOCKETDATA, &conexoes);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, Conexoes::ContarEnvio);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &conexoes);
    const qint64 limite = pedido.tamanhoMaximoResposta > 0 ? pedido.tamanhoMaximoResposta : kTamanhoMaximoPadrao;
    Recepcao recepcao{resposta.corpo, limite};
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Receber);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &recepcao);
    // A declared length above the bound is refused before the body comes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limite));
    if (!pedido.agente.isEmpty())
        curl_easy_setopt(e, CURLOPT_USERAGENT, pedido.agente.constData());

    curl_slist *cabecalhos = nullptr;
    for (const QByteArray &cabecalho : pedido.cabecalhos)
        cabecalhos = curl_slist_append(cabecalhos, cabecalho.constData());
    cabecalhos = curl_slist_append(cabecalhos, "Expect:");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> listaCabecalhos(cabecalhos, curl_slist_free_all);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, cabecalhos);

    // The server is always checked: its chain against the trusted roots and
    // its name against the URL's host.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // The roots come from the shared store (ConfigurarTLS), not from a
    // bundle curl would parse again for every connection.
    curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    long versao = CURL_SSLVERSION_TLSv1_2;
    if (pedido.sslType == LT_TLSv1_2)
        versao |= CURL_SSLVERSION_MAX_TLSv1_2;
    curl_easy_setopt(e, CURLOPT_SSLVERSION, versao);
    // A new connection makes a full handshake: no TLS session is resumed, so
    // none made under other settings can come back, and a server that does
    // not take resumptions well costs nothing.
    curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);

    // One deadline for the whole request: connection, sending and the
    // complete answer, however slowly it keeps coming.
    const long prazo = pedido.timeOutMs > 0 ? pedido.timeOutMs : kTimeOutPadraoMs;
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, prazo);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, prazo);

    const QByteArray proxy = pedido.proxyHost.isEmpty()
        ? QByteArray()
        : (pedido.proxyPort.isEmpty() || pedido.proxyPort == QLatin1String("0")
               ? pedido.proxyHost
               : pedido.proxyHost + QLatin1Char(':') + pedido.proxyPort)
              .toUtf8();
    const QByteArray proxyUser = pedido.proxyUser.trimmed().toUtf8();
    if (!proxy.isEmpty()) {
        curl_easy_setopt(e, CURLOPT_PROXY, proxy.constData());
        // Proxy credentials go to the proxy only, never to the server.
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(e, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(e, CURLOPT_PROXYPASSWORD, pedido.proxyPass.constData());
        }
    }

    DadosTLS dadosTLS{&pedido, certificado.get()};
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, ConfigurarTLS);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &dadosTLS);

    CURLM *multi = conexoes.multi;
    curl_multi_add_handle(multi, e);
    {
        std::lock_guard<std::mutex> trava(m_trava);
        m_multi = multi;
    }
    CURLcode resultado = CURLE_OK;
    int ativos = 1;
    while (true) {
        if (m_abortado) {
            resultado = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        if (curl_multi_perform(multi, &ativos) != CURLM_OK) {
            resultado = CURLE_SEND_ERROR;
            break;
        }
        if (ativos == 0) {
            int restantes = 0;
            while (CURLMsg *mensagem = curl_multi_info_read(multi, &restantes)) {
                if (mensagem->msg == CURLMSG_DONE)
                    resultado = mensagem->data.result;
            }
            break;
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    {
        std::lock_guard<std::mutex> trava(m_trava);
        m_multi = nullptr;
    }

    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    resposta.status = static_cast<int>(status);
    resposta.codigoCurl = resultado;
    if (resultado == CURLE_FILESIZE_EXCEEDED || (resultado == CURLE_WRITE_ERROR && recepcao.excedeu)) {
        resposta.corpo.clear();
        resposta.codigoWindows = kRespostaGrandeDemais;
        resposta.etapa = DFeHttpEtapa::Recebimento;
        resposta.erro = QStringLiteral("%1 de %2 bytes").arg(QString::fromUtf8(kTextoRespostaGrandeDemais)).arg(limite);
    } else if (resultado != CURLE_OK && conexoes.reenvioRecusado) {
        resposta.codigoWindows = kConexaoEncerrada;
        resposta.etapa = DFeHttpEtapa::Recebimento;
        resposta.erro = QStringLiteral("O servidor encerrou a conexão sem responder");
    } else if (resultado != CURLE_OK) {
        long verificacao = X509_V_OK;
        curl_easy_getinfo(e, CURLINFO_SSL_VERIFYRESULT, &verificacao);
        resposta.codigoWindows = CodigoWindows(resultado, verificacao, erro);
        resposta.etapa = EtapaDaFalha(resultado, e, conexoes.envios > 0);
        resposta.erro = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(resultado));
        if (resultado == CURLE_ABORTED_BY_CALLBACK)
            resposta.erro = QStringLiteral("Conexão foi abortada");
    }
    resposta.ok = resultado == CURLE_OK;
    // A finished request leaves its connection to the next; one cut short
    // closes it.
    curl_multi_remove_handle(multi, e);
    return resposta;
}
