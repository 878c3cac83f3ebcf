#pragma once

#include <QString>

#include <optional>

class QPushButton;
class QWidget;

// A certificate the user chose for the NF-e: its serial number, the
// holder's name and CNPJ (digits, as the certificate holds them).
struct CertificadoEscolhido {
    QString NumeroSerie;
    QString RazaoSocial;
    QString CNPJ;
};

// The certificate choice of the settings and series windows: the fiscal
// layer's certificate picker ("Certificado(s) Digital(is) disponível(is)",
// the strategy the issuing of invoices uses), then the holder's data read
// from the chosen certificate. nullopt when nothing was chosen, and when the
// chosen certificate cannot be read (said with the fiscal layer's message),
// so that a cancelled choice changes nothing.
std::optional<CertificadoEscolhido> EscolherCertificado();

// The "..." button beside a certificate's serial number that opens the
// choice: named btnCertificado, as narrow as its text allows.
QPushButton *BotaoCertificado(QWidget *pai);
