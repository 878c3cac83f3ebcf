#pragma once

#include <QString>
#include <QtGlobal>

// Choices of the security facade: which strategy fills each role, the TLS
// version and the digest of XML signatures. The value names are those the
// settings store (their ordinal goes to INI files), so their order is fixed.

enum TSSLLib { libNone, libOpenSSL, libCapicom, libCapicomDelphiSoap, libWinCrypt, libCustom };
enum TSSLCryptLib { cryNone, cryOpenSSL, cryCapicom, cryWinCrypt };
enum TSSLHttpLib { httpNone, httpWinINet, httpWinHttp, httpOpenSSL, httpIndy };
enum TSSLXmlSignLib { xsNone, xsXmlSec, xsMsXml, xsMsXmlCapicom, xsLibXml2 };
enum TSSLType { LT_all, LT_SSLv2, LT_SSLv3, LT_TLSv1, LT_TLSv1_1, LT_TLSv1_2, LT_SSHv2 };
enum TSSLDgst { dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512 };
enum TSSLStoreLocation { slMemory, slLocalMachine, slCurrentUser, slActiveDirectory, slSmartCard };

// Defaults of the bounds of a call: a setting of 0 or less takes them, so
// that no call runs without a deadline and no answer or document without a
// size limit. The download deadline serves the DF-e distribution, whose
// answers are large but keep coming.
constexpr int kTimeOutPadraoMs = 5000;
constexpr int kTimeOutDownloadPadraoMs = 60000;
constexpr qint64 kTamanhoMaximoPadrao = qint64(50) * 1024 * 1024;

// The three strategies that one preset stands for.
struct TSSLLibTrio {
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib xmlSign;
};

// The triple of a preset; libCustom has none and answers false.
bool TrioDoPresetSSLLib(TSSLLib preset, TSSLLibTrio &trio);
// The preset whose triple this is (checked in the order libOpenSSL, libNone,
// libCapicom, libCapicomDelphiSoap, libWinCrypt), else libCustom.
TSSLLib PresetDoTrioSSL(const TSSLLibTrio &trio);

// Value names as the settings and the messages write them.
QString NomeSSLDgst(TSSLDgst digest);
QString NomeSSLType(TSSLType tipo);
