#include "forms/registrations/EscolhaCertificado.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"
#include "platform/ui/DialogService.h"

std::optional<CertificadoEscolhido> EscolherCertificado()
{
    try {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(cryCapicom);
        CertificadoEscolhido escolhido;
        escolhido.NumeroSerie = ssl.SelecionarCertificado();
        if (escolhido.NumeroSerie.isEmpty())
            return std::nullopt;
        escolhido.RazaoSocial = ssl.ObterRazaoSocialCertificado();
        escolhido.CNPJ = ssl.ObterCNPJCertificado();
        return escolhido;
    } catch (const EFiscalDFeException &erro) {
        Dialogs().Warning(erro.message());
        return std::nullopt;
    }
}
