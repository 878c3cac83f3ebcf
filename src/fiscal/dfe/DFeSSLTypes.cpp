/*
 * Maps each fixed preset of the security facade to its triple of crypto, HTTP and XML-signature
 * strategies and back, and gives the printable names of digest and TLS-version values.
 */
#include "fiscal/dfe/DFeSSLTypes.h"

#include <array>
#include <utility>

namespace {

// Five presets, searched linearly in this order; libCustom has no row, so it has no triple, and
// any combination not listed maps back to it.
const std::array<std::pair<TSSLLib, TSSLLibTrio>, 5> kPresets{{
    {libOpenSSL, {cryOpenSSL, httpOpenSSL, xsXmlSec}},
    {libNone, {cryNone, httpNone, xsNone}},
    {libCapicom, {cryCapicom, httpWinINet, xsMsXmlCapicom}},
    {libCapicomDelphiSoap, {cryCapicom, httpIndy, xsMsXmlCapicom}},
    {libWinCrypt, {cryWinCrypt, httpWinHttp, xsLibXml2}},
}};

} // namespace

bool TrioDoPresetSSLLib(TSSLLib preset, TSSLLibTrio &trio)
{
    for (const auto &[lib, valores] : kPresets) {
        if (lib == preset) {
            trio = valores;
            return true;
        }
    }
    return false;
}

TSSLLib PresetDoTrioSSL(const TSSLLibTrio &trio)
{
    for (const auto &[lib, valores] : kPresets) {
        if (valores.crypt == trio.crypt && valores.http == trio.http && valores.xmlSign == trio.xmlSign)
            return lib;
    }
    // Example: {cryCapicom, httpIndy, xsMsXmlCapicom} matches libCapicomDelphiSoap; with
    // httpWinHttp in place of httpIndy no row matches and the result is libCustom.
    return libCustom;
}

QString NomeSSLDgst(TSSLDgst digest)
{
    static const char *const nomes[] = {"dgstMD2", "dgstMD4", "dgstMD5", "dgstRMD160",
                                        "dgstSHA", "dgstSHA1", "dgstSHA256", "dgstSHA512"};
    // The array follows the enum's order, so the ordinal indexes it directly.
    return QString::fromLatin1(nomes[digest]);
}

QString NomeSSLType(TSSLType tipo)
{
    static const char *const nomes[] = {"LT_all", "LT_SSLv2", "LT_SSLv3", "LT_TLSv1",
                                        "LT_TLSv1_1", "LT_TLSv1_2", "LT_SSHv2"};
    return QString::fromLatin1(nomes[tipo]);
}
