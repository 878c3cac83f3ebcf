#pragma once

#include <memory>

typedef void CURL;

// What every libcurl client of this folder needs: the library set up once
// per process, and an easy handle freed with its owner.
struct CurlHandleDeleter {
    void operator()(CURL *handle) const;
};
using CurlHandle = std::unique_ptr<CURL, CurlHandleDeleter>;

// A new easy handle (the library set up on first use); null when libcurl
// cannot make one.
CurlHandle NewCurlHandle();
