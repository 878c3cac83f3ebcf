#include "platform/net/CurlSupport.h"

#include <QByteArray>
#include <QString>

#include <curl/curl.h>

#include <mutex>

void CurlHandleDeleter::operator()(CURL *handle) const
{
    curl_easy_cleanup(handle);
}

CurlHandle NewCurlHandle()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return CurlHandle(curl_easy_init());
}

void SetSecureTransfer(CURL *handle, const QString &caFile, int timeoutMs)
{
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // libcurl keeps its own copy of the path.
    const QByteArray ca = caFile.toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeoutMs));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
}
