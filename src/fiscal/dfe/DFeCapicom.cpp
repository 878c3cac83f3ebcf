/*
 * Adds certificate loading and an interactive picker on top of TDFeWinCrypt. Loading accepts only
 * a serial number or a PFX file taken from the shared TDFeSSL settings, and rejects in-memory PFX
 * data. After that check, the actual loading is delegated to the base class.
 */
#include "fiscal/dfe/DFeCapicom.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"

TDFeCapicom::TDFeCapicom(TDFeSSL &ssl) : TDFeWinCrypt(ssl) {}

void TDFeCapicom::CarregarCertificado()
{
    // DadosPFX decides which error is raised only when both the serial and the file are missing.
    if (m_ssl.NumeroSerie().isEmpty() && m_ssl.ArquivoPFX().isEmpty()) {
        if (m_ssl.DadosPFX().isEmpty())
            throw EFiscalDFeException(QStringLiteral("Número de Série do Certificado Digital não especificado !"));
        throw EFiscalDFeException(QStringLiteral("TDFeCapicom não suporta carga de Certificado por DadosPFX.\n"
                                                 "Utilize \"NumeroSerie\" ou \"ArquivoPFX\""));
    }
    TDFeWinCrypt::CarregarCertificado();
}

QString TDFeCapicom::SelecionarCertificado()
{
    // The current certificate is released before the picker is shown, so cancelling leaves no
    // certificate loaded.
    DescarregarCertificado();
    const QString serie = MostrarSeletor(QStringLiteral("Certificado(s) Digital(is) disponível(is)"),
                                         QStringLiteral("Selecione o Certificado Digital para uso no aplicativo"));
    if (serie.isEmpty())
        return QString();
    // The chosen serial is stored in the settings first so that the check in CarregarCertificado
    // passes.
    m_ssl.SetNumeroSerie(serie);
    CarregarCertificado();
    return m_dados.NumeroSerie;
}
