#include "platform/net/CurlSupport.h"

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
