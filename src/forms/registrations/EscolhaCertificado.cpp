/*
 * Lets the user pick a digital certificate through the fiscal layer's picker on the CAPICOM
 * library and reads the holder's name and CNPJ from it. It also builds the small button that opens
 * that choice.
 */
#include "forms/registrations/EscolhaCertificado.h"

#include "fiscal/dfe/DFeSSL.h"
#include "fiscal/dfe/EFiscalDFeException.h"
#include "platform/ui/DialogService.h"

#include <QPushButton>

std::optional<CertificadoEscolhido> EscolherCertificado()
{
    try {
        TDFeSSL ssl;
        ssl.SetSSLCryptLib(cryCapicom);
        CertificadoEscolhido escolhido;
        escolhido.NumeroSerie = ssl.SelecionarCertificado();
        // An empty serial number means the picker was closed without a choice, so the holder's
        // data is not read.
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

QPushButton *BotaoCertificado(QWidget *pai)
{
    auto *botao = new QPushButton(QStringLiteral("..."), pai);
    botao->setObjectName(QStringLiteral("btnCertificado"));
    botao->setToolTip(QStringLiteral("Selecionar o certificado digital"));
    // The width is the advance of four dots plus 16 pixels of margin.
    botao->setFixedWidth(botao->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return botao;
}
