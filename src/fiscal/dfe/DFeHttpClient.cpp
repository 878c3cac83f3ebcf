#include "fiscal/dfe/DFeHttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <map>
#include <mutex>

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
};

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

DFeHttpEtapa EtapaDaFalha(CURLcode codigo, CURL *easy)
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
        curl_off_t conectado = 0;
        curl_easy_getinfo(easy, CURLINFO_APPCONNECT_TIME_T, &conectado);
        curl_off_t tcp = 0;
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &tcp);
        return (conectado > 0 || tcp > 0) ? DFeHttpEtapa::Recebimento : DFeHttpEtapa::Conexao;
    }
    default:
        return DFeHttpEtapa::Envio;
    }
}

struct DadosTLS {
    const DFeHttpPedido *pedido;
};

// The trusted roots of the connections: the system's, and the further roots
// of a file when a request names one. Parsing the system's bundle costs tens
// of milliseconds, more than a whole call to a near server, so each store is
// built once per process (again when its file changes) and shared by the
// connections; OpenSSL stores are safe to share between threads.
X509_STORE *RaizesConfiaveis(const QString &ArquivoCA)
{
    struct Loja {
        QDateTime modificado;
        X509_STORE *raizes = nullptr;
    };
    static std::mutex trava;
    static std::map<QString, Loja> lojas;
    const QDateTime modificado = ArquivoCA.isEmpty() ? QDateTime() : QFileInfo(ArquivoCA).lastModified();
    std::lock_guard<std::mutex> guarda(trava);
    Loja &loja = lojas[ArquivoCA];
    if (loja.raizes && loja.modificado == modificado)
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
    loja = {modificado, raizes};
    return raizes;
}

CURLcode ConfigurarTLS(CURL *, void *contextoSSL, void *usuario)
{
    auto *ctx = static_cast<SSL_CTX *>(contextoSSL);
    const DFeHttpPedido &pedido = *static_cast<DadosTLS *>(usuario)->pedido;
    X509_STORE *raizes = RaizesConfiaveis(pedido.arquivoCA);
    if (!raizes)
        return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set1_cert_store(ctx, raizes);
    if (pedido.certificado && pedido.certificado->certificado && pedido.certificado->chave) {
        if (SSL_CTX_use_certificate(ctx, pedido.certificado->certificado.get()) != 1
            || SSL_CTX_use_PrivateKey(ctx, pedido.certificado->chave.get()) != 1)
            return CURLE_SSL_CERTPROBLEM;
        if (const STACK_OF(X509) *cadeia = pedido.certificado->cadeia.get()) {
            for (int i = 0; i < sk_X509_num(cadeia); ++i)
                SSL_CTX_add1_chain_cert(ctx, sk_X509_value(cadeia, i));
        }
    }
    return CURLE_OK;
}

size_t Receber(char *dados, size_t tamanho, size_t quantidade, void *destino)
{
    static_cast<QByteArray *>(destino)->append(dados, static_cast<qsizetype>(tamanho * quantidade));
    return tamanho * quantidade;
}

} // namespace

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
        {kCertificadoClienteSemChave, "O contexto para o certificado de cliente SSL não tem uma chave privada "
                                      "associada a ele. O certificado de cliente pode ter sido importado para o "
                                      "computador sem a chave privada"},
        {12186, "Falha ao obter a Chave Privada do Certificado para comunicação segura"},
    };
    const auto texto = textos.find(codigo);
    return texto == textos.end() ? QString() : QString::fromUtf8(texto->second);
}

DFeHttpClient::DFeHttpClient()
{
    IniciarCurl();
}

DFeHttpClient::~DFeHttpClient() = default;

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
    char erro[CURL_ERROR_SIZE] = {0};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
    CURL *e = easy.get();
    const QByteArray url = pedido.url.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, url.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, pedido.corpo.constData());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(pedido.corpo.size()));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, Receber);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &resposta.corpo);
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

    if (pedido.timeOutMs > 0) {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(pedido.timeOutMs));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(pedido.timeOutMs));
    } else {
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, 60000L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, 30L);
    }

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

    DadosTLS dadosTLS{&pedido};
    curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, ConfigurarTLS);
    curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &dadosTLS);
    if (!pedido.certificado && !pedido.pfx.isEmpty()) {
        curl_blob blob{const_cast<char *>(pedido.pfx.constData()), static_cast<size_t>(pedido.pfx.size()),
                       CURL_BLOB_COPY};
        curl_easy_setopt(e, CURLOPT_SSLCERT_BLOB, &blob);
        curl_easy_setopt(e, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(e, CURLOPT_KEYPASSWD, pedido.senhaPfx.constData());
    }

    CURLM *multi = curl_multi_init();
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
    if (resultado != CURLE_OK) {
        long verificacao = X509_V_OK;
        curl_easy_getinfo(e, CURLINFO_SSL_VERIFYRESULT, &verificacao);
        resposta.codigoWindows = CodigoWindows(resultado, verificacao, erro);
        resposta.etapa = EtapaDaFalha(resultado, e);
        resposta.erro = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(resultado));
        if (resultado == CURLE_ABORTED_BY_CALLBACK)
            resposta.erro = QStringLiteral("Conexão foi abortada");
    }
    resposta.ok = resultado == CURLE_OK;
    curl_multi_remove_handle(multi, e);
    curl_multi_cleanup(multi);
    return resposta;
}
